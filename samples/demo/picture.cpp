/*
 * Copies a window's rectangle from the screen into a memory bitmap, has it converted to 24-bit
 * rows, and writes the headers and rows to a file. Small owner structs hold the handles, so an
 * early return releases whatever was taken by then. They go in reverse order of declaration:
 * bitmap, memory context, screen context.
 */
#include "picture.h"

#include <vector>

namespace {

// Owners of what the picture takes from the system, released on every path.
struct ScreenDC {
    HDC hdc = ::GetDC(nullptr);
    ~ScreenDC()
    {
        if (hdc != nullptr)
            ::ReleaseDC(nullptr, hdc);
    }
};

struct MemoryDC {
    HDC hdc;
    explicit MemoryDC(HDC hdcScreen) : hdc(::CreateCompatibleDC(hdcScreen)) {}
    ~MemoryDC()
    {
        if (hdc != nullptr)
            ::DeleteDC(hdc);
    }
};

struct Bitmap {
    HBITMAP hBitmap;
    explicit Bitmap(HBITMAP h) : hBitmap(h) {}
    ~Bitmap()
    {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
    }
};

// Puts the old object back at the end of its scope, since a bitmap still selected into a context
// cannot be deleted.
struct Selection {
    HDC hdc;
    HGDIOBJ hOld;
    Selection(HDC h, HGDIOBJ hObject) : hdc(h), hOld(::SelectObject(h, hObject)) {}
    ~Selection()
    {
        if (hOld != nullptr && hOld != HGDI_ERROR)
            ::SelectObject(hdc, hOld);
    }
};

struct File {
    HANDLE h;
    explicit File(const char* pszPath)
        : h(::CreateFileA(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~File()
    {
        if (h != INVALID_HANDLE_VALUE)
            ::CloseHandle(h);
    }
};

}  // namespace

bool SaveWindowPicture(HWND hWnd, const char* pszPath)
{
    RECT rc;
    if (!::GetWindowRect(hWnd, &rc))
        return false;
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    ScreenDC screen;
    if (screen.hdc == nullptr)
        return false;
    MemoryDC memory(screen.hdc);
    // Made from the screen's context: a new memory context holds a monochrome bitmap, and one
    // compatible with it would lose the colors.
    Bitmap bitmap(::CreateCompatibleBitmap(screen.hdc, cx, cy));
    if (memory.hdc == nullptr || bitmap.hBitmap == nullptr)
        return false;
    {
        // GetDIBits wants the bitmap out of every device context.
        Selection selection(memory.hdc, bitmap.hBitmap);
        if (selection.hOld == nullptr || selection.hOld == HGDI_ERROR)
            return false;
        ::BitBlt(memory.hdc, 0, 0, cx, cy, screen.hdc, rc.left, rc.top, SRCCOPY);
    }

    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof bih;
    bih.biWidth = cx;
    // A positive height asks for the rows bottom up.
    bih.biHeight = cy;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = BI_RGB;
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15, and (15 + 3) & ~3 gives
    // 16.
    const DWORD cbRow = (static_cast<DWORD>(cx) * 3 + 3) & ~3u;
    std::vector<BYTE> bits(cbRow * static_cast<DWORD>(cy));
    if (!::GetDIBits(memory.hdc, bitmap.hBitmap, 0, static_cast<UINT>(cy), bits.data(),
                     reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS))
        return false;

    BITMAPFILEHEADER bfh = {};
    bfh.bfType = 0x4D42;  // "BM"
    bfh.bfOffBits = sizeof bfh + sizeof bih;
    bfh.bfSize = bfh.bfOffBits + static_cast<DWORD>(bits.size());
    // Opened only once the pixels are read, so a failed capture leaves an earlier picture of that
    // name as it was.
    File file(pszPath);
    if (file.h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    return ::WriteFile(file.h, &bfh, sizeof bfh, &written, nullptr) &&
           ::WriteFile(file.h, &bih, sizeof bih, &written, nullptr) &&
           ::WriteFile(file.h, bits.data(), static_cast<DWORD>(bits.size()), &written, nullptr);
}
