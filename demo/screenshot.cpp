#include "demo/screenshot.h"

#include <vector>

namespace {

// Owners for the handles a picture takes.
struct ScreenDc {
    HDC h = GetDC(nullptr);
    ~ScreenDc()
    {
        if (h != nullptr)
            ReleaseDC(nullptr, h);
    }
};

struct MemoryDc {
    HDC h;
    explicit MemoryDc(HDC hdc) : h(CreateCompatibleDC(hdc)) {}
    ~MemoryDc()
    {
        if (h != nullptr)
            DeleteDC(h);
    }
};

struct Bitmap {
    HBITMAP h;
    Bitmap(HDC hdc, int cx, int cy) : h(CreateCompatibleBitmap(hdc, cx, cy)) {}
    ~Bitmap()
    {
        if (h != nullptr)
            DeleteObject(h);
    }
};

struct Selection {
    HDC hdc;
    HGDIOBJ hOld;
    Selection(HDC h, HGDIOBJ obj) : hdc(h), hOld(SelectObject(h, obj)) {}
    ~Selection() { SelectObject(hdc, hOld); }
};

struct File {
    HANDLE h;
    explicit File(const char* pszPath)
        : h(CreateFileA(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~File()
    {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
};

}  // namespace

bool SaveWindowPicture(HWND hWnd, const char* pszPath)
{
    RECT rc;
    if (!GetWindowRect(hWnd, &rc))
        return false;
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    ScreenDc screen;
    MemoryDc memory(screen.h);
    Bitmap bitmap(screen.h, cx, cy);
    if (screen.h == nullptr || memory.h == nullptr || bitmap.h == nullptr)
        return false;
    {
        Selection selection(memory.h, bitmap.h);
        BitBlt(memory.h, 0, 0, cx, cy, screen.h, rc.left, rc.top, SRCCOPY);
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
    if (!GetDIBits(memory.h, bitmap.h, 0, static_cast<UINT>(cy), bits.data(),
                   reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS))
        return false;

    BITMAPFILEHEADER bfh = {};
    bfh.bfType = 0x4D42;  // "BM"
    bfh.bfOffBits = sizeof bfh + sizeof bih;
    bfh.bfSize = bfh.bfOffBits + static_cast<DWORD>(bits.size());
    File file(pszPath);
    if (file.h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    return WriteFile(file.h, &bfh, sizeof bfh, &written, nullptr) &&
           WriteFile(file.h, &bih, sizeof bih, &written, nullptr) &&
           WriteFile(file.h, bits.data(), static_cast<DWORD>(bits.size()), &written, nullptr);
}
