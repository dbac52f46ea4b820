// Measures the library against the least that could do its work, side by
// side in one process: each round times both sides in turn, and the median
// of the rounds' ratios is reported, so that a slow moment of the machine
// weighs on both sides alike.
//
//   qvbench.exe [SHIPPED_LIBRARY [EMPTY_DLL]]
//
// The library and the empty DLL default to the stripped builds beside the
// build's bin folder (..\ship\).
#include <afxwin.h>
#include <quorvanev6.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "win/handles.h"
#include "bench/clock.h"

namespace {

// A host of the library is an application of the framework, which is
// therefore loaded before the library and stays loaded.
CWinApp theApp("Quorvane Benchmark");

// The library's functions, found in the module loaded below.
decltype(&QVGetVersionWord) pQVGetVersionWord;
decltype(&QVGetVersionInfoEx) pQVGetVersionInfoEx;
decltype(&QVFormatBytes) pQVFormatBytes;
decltype(&QVPaletteSize) pQVPaletteSize;

template <typename F>
bool Find(HMODULE hModule, const char* pszName, F& pfn)
{
    pfn = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(hModule, pszName)));
    return pfn != nullptr;
}

using qvbench::Now;

// Keeps a result alive, so that the compiler cannot drop the work.
volatile DWORD g_sink;

struct Side {
    const char* name;
    void (*run)();
};

// Runs both sides nCalls times per round over nRounds rounds, alternating
// which goes first, and prints the median ratio with the aim (0: none).
void Compare(const char* title, Side library, Side bare, int nRounds, int nCalls, double aim)
{
    std::vector<double> ratios;
    double libraryTotal = 0, bareTotal = 0;
    for (int round = 0; round < nRounds; ++round) {
        double t[2];
        for (int k = 0; k < 2; ++k) {
            const bool bLibrary = (k == 0) == (round % 2 == 0);
            const Side& side = bLibrary ? library : bare;
            const double start = Now();
            for (int i = 0; i < nCalls; ++i)
                side.run();
            t[bLibrary ? 0 : 1] = Now() - start;
        }
        libraryTotal += t[0];
        bareTotal += t[1];
        if (t[1] > 0)
            ratios.push_back(t[0] / t[1]);
    }
    std::sort(ratios.begin(), ratios.end());
    const double median = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    const int nTotal = nRounds * nCalls;
    std::printf("%-44s %6.3f", title, median);
    if (aim > 0)
        std::printf("  (aim at most %.2f: %s)", aim, median <= aim ? "met" : "NOT MET");
    std::printf("\n    %s %.2f us, %s %.2f us per call, %d rounds of %d\n", library.name,
                1e6 * libraryTotal / nTotal, bare.name, 1e6 * bareTotal / nTotal, nRounds, nCalls);
}

// --- the version word and record ---------------------------------------

HMODULE g_hTarget;  // the module whose version is read

// What QVGetVersionWord does with Windows, and no more: the path, the size,
// a locked block, the read and one query.
DWORD BareVersionRead(QVVERSIONINFOEX* pInfo)
{
    char path[MAX_PATH];
    if (GetModuleFileNameA(g_hTarget, path, MAX_PATH) == 0)
        return 0;
    DWORD dwHandle = 0;
    const DWORD dwSize = GetFileVersionInfoSizeA(path, &dwHandle);
    if (dwSize == 0)
        return 0;
    qv::UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, dwSize));
    qv::GlobalLockGuard lock(block.get());
    if (lock.get() == nullptr || !GetFileVersionInfoA(path, dwHandle, dwSize, lock.get()))
        return 0;
    void* pValue = nullptr;
    UINT cch = 0;
    if (!VerQueryValueA(lock.get(), "\\StringFileInfo\\040904E4\\ProductVersion", &pValue, &cch))
        return 0;
    if (pInfo != nullptr) {
        // The record's other three texts, as the library queries them.
        static const char* const kKeys[] = {"\\StringFileInfo\\040904E4\\InternalName",
                                            "\\StringFileInfo\\040904E4\\LegalCopyright",
                                            "\\StringFileInfo\\040904E4\\ProductName"};
        for (const char* key : kKeys)
            VerQueryValueA(lock.get(), key, &pValue, &cch);
    }
    return cch;
}

void LibraryWord()
{
    g_sink = pQVGetVersionWord(g_hTarget);
}

void BareWord()
{
    g_sink = BareVersionRead(nullptr);
}

void LibraryRecord()
{
    QVVERSIONINFOEX info;
    g_sink = static_cast<DWORD>(pQVGetVersionInfoEx(g_hTarget, &info)) + info.wBuild;
}

void BareRecord()
{
    QVVERSIONINFOEX info;
    g_sink = BareVersionRead(&info);
}

// --- loading -------------------------------------------------------------

std::string g_libraryPath;
std::string g_emptyPath;

void LoadLibraryOnce()
{
    qv::UniqueModule module(LoadLibraryA(g_libraryPath.c_str()));
    g_sink = module ? 1 : 0;
}

void LoadEmptyOnce()
{
    qv::UniqueModule module(LoadLibraryA(g_emptyPath.c_str()));
    g_sink = module ? 1 : 0;
}

// --- byte sizes and colour tables ----------------------------------------

DWORD g_dwCount = 1;

void LibraryBytes()
{
    char text[16];
    g_dwCount = g_dwCount * 1664525u + 1013904223u;
    g_sink = static_cast<DWORD>(pQVFormatBytes(g_dwCount, "B", text));
}

// The same text made by the plainest means at hand.
void PlainBytes()
{
    char text[16];
    g_dwCount = g_dwCount * 1664525u + 1013904223u;
    const DWORD n = g_dwCount;
    const DWORD divisor = n > 0x4000000u ? 0x100000u : n > 0x10000u ? 0x400u : 1u;
    const char letter = n > 0x4000000u ? 'M' : n > 0x10000u ? 'K' : ' ';
    g_sink = static_cast<DWORD>(wsprintfA(text, "%lu %c%s", n / divisor, letter, "B"));
}

BITMAPINFOHEADER g_header = {sizeof(BITMAPINFOHEADER), 1, 1, 1, 8, BI_RGB, 0, 0, 0, 0, 0};

void LibraryPaletteSize()
{
    g_header.biClrUsed = (g_header.biClrUsed + 1) & 0xFF;
    g_sink = pQVPaletteSize(&g_header);
}

void PlainPaletteSize()
{
    g_header.biClrUsed = (g_header.biClrUsed + 1) & 0xFF;
    const volatile BITMAPINFOHEADER* p = &g_header;
    const DWORD nColours = p->biClrUsed != 0 ? (p->biClrUsed & 0xFFFF)
                           : p->biBitCount == 1 ? 2 : p->biBitCount == 4 ? 16 : p->biBitCount == 8 ? 256 : 0;
    g_sink = nColours * 4;
}

std::string Beside(const char* pszRelative)
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of('\\') + 1) + pszRelative;
}

}  // namespace

int main(int argc, char** argv)
{
    g_libraryPath = argc > 1 ? argv[1] : Beside("..\\ship\\quorvanev6.dll");
    g_emptyPath = argc > 2 ? argv[2] : Beside("..\\ship\\qvempty.dll");

    std::printf("Median ratio of the library's time to the bare work's, side by side:\n");
    // Loading first, while nothing else holds the library: each load then
    // runs its entry, registration and own-record read.
    Compare("load and unload: library / empty DLL", {"library", LoadLibraryOnce}, {"empty DLL", LoadEmptyOnce},
            41, 20, 1.10);

    qv::UniqueModule library(LoadLibraryA(g_libraryPath.c_str()));
    if (!library) {
        std::printf("cannot load %s\n", g_libraryPath.c_str());
        return 1;
    }
    g_hTarget = library.get();
    if (!Find(g_hTarget, "QVGetVersionWord", pQVGetVersionWord) ||
        !Find(g_hTarget, "QVGetVersionInfoEx", pQVGetVersionInfoEx) ||
        !Find(g_hTarget, "QVFormatBytes", pQVFormatBytes) || !Find(g_hTarget, "QVPaletteSize", pQVPaletteSize)) {
        std::printf("%s lacks an export\n", g_libraryPath.c_str());
        return 1;
    }
    Compare("QVGetVersionWord / its Windows calls", {"library", LibraryWord}, {"bare", BareWord}, 41, 50, 0);
    Compare("QVGetVersionInfoEx / one bare read", {"library", LibraryRecord}, {"bare", BareRecord}, 41, 50, 1.10);
    Compare("QVFormatBytes / wsprintfA", {"library", LibraryBytes}, {"plain", PlainBytes}, 41, 20000, 0);
    Compare("QVPaletteSize / inline code", {"library", LibraryPaletteSize}, {"plain", PlainPaletteSize}, 41,
            200000, 0);
    return 0;
}
