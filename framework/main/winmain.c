/* The program's entry of a host application: the C run-time of a
   Windows-subsystem program calls WinMain, which hands over to the
   framework (afxapp.h says how a host links it). */
#include <windows.h>

int WINAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
