// A picture of a window as it stands on the screen, frame and caption
// included, saved as a device-independent bitmap file (.bmp).
#pragma once

#include <windows.h>

bool SaveWindowPicture(HWND hWnd, const char* pszPath);
