#include "demo/screenshot.h"

#include <vector>

#include "win/handles.h"

bool SaveWindowPicture(HWND hWnd, const char* pszPath)
{
    RECT rc;
    if (!GetWindowRect(hWnd, &rc))
        return false;
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    qv::ScreenDC screen;
    if (screen.get() == nullptr)
        return false;
    qv::UniqueMemoryDC memory(CreateCompatibleDC(screen.get()));
    qv::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), cx, cy));
    if (!memory || !bitmap)
        return false;
    {
        // GetDIBits wants the bitmap out of every device context.
        qv::SelectedObject selection(memory.get(), bitmap.get());
        if (!selection)
            return false;
        BitBlt(memory.get(), 0, 0, cx, cy, screen.get(), rc.left, rc.top, SRCCOPY);
    }

    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof bih;
    bih.biWidth = cx;
    bih.biHeight = cy;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = BI_RGB;
    const DWORD cbRow = (static_cast<DWORD>(cx) * 3 + 3) & ~3u;
    std::vector<BYTE> bits(cbRow * static_cast<DWORD>(cy));
    if (!GetDIBits(memory.get(), bitmap.get(), 0, static_cast<UINT>(cy), bits.data(),
                   reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS))
        return false;

    BITMAPFILEHEADER bfh = {};
    bfh.bfType = 0x4D42;  // "BM"
    bfh.bfOffBits = sizeof bfh + sizeof bih;
    bfh.bfSize = bfh.bfOffBits + static_cast<DWORD>(bits.size());
    qv::UniqueFile file(
        CreateFileA(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    DWORD written = 0;
    return WriteFile(file.get(), &bfh, sizeof bfh, &written, nullptr) &&
           WriteFile(file.get(), &bih, sizeof bih, &written, nullptr) &&
           WriteFile(file.get(), bits.data(), static_cast<DWORD>(bits.size()), &written, nullptr);
}
