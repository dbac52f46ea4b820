// add_printer NAME PORT: gives a Wine prefix a printer that Wine's
// PostScript driver (wineps.drv) serves, whose port is a file: every job
// printed on it is written to PORT (a Windows path), as PostScript. The
// printer becomes the default one. ./run runs it once in each prefix it
// makes (tools/printer.sh); the printing tests print through it.
//
// Wine makes such printers itself only for the printers of a CUPS server.
// Without one, this does what it does for them, through the spooler's own
// calls: the driver is wineps.drv with a PostScript description (PPD) as
// its data file, the generic one that Wine's winspool.drv carries as its
// resource 1 of type PPDFILE (the one Wine falls back on), copied into the
// driver's folder by AddPrinterDriverEx; the printer's jobs are RAW
// PostScript, which the spooler's own print processor (winprint) copies to
// the port. A port that is a path is a file the spooler copies each job
// to when the job ends (EndDoc), replacing what it held.
//
// Exit code 0 when the printer is there (already, or added), 1 when not;
// it says why on its standard error.
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "win/handles.h"

namespace {

int Fail(const char* what)
{
    std::fprintf(stderr, "add_printer: %s failed (error %lu)\n", what, GetLastError());
    return 1;
}

// Wine's generic PostScript description, written to pszPath.
bool WriteGenericPpd(const char* pszPath)
{
    qv::UniqueModule spooler(LoadLibraryExA("winspool.drv", nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!spooler)
        return false;
    HRSRC hRes = FindResourceA(spooler.get(), MAKEINTRESOURCEA(1), "PPDFILE");
    HGLOBAL hData = hRes != nullptr ? LoadResource(spooler.get(), hRes) : nullptr;
    const char* pText = hData != nullptr ? static_cast<const char*>(LockResource(hData)) : nullptr;
    if (pText == nullptr)
        return false;
    DWORD cb = SizeofResource(spooler.get(), hRes);
    // The resource may hold nulls after the text.
    if (const void* pEnd = std::memchr(pText, 0, cb))
        cb = static_cast<DWORD>(static_cast<const char*>(pEnd) - pText);
    qv::UniqueFile file(CreateFileA(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD cbWritten = 0;
    return file && WriteFile(file.get(), pText, cb, &cbWritten, nullptr) &&
           cbWritten == cb;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: add_printer NAME PORT\n");
        return 2;
    }
    char* pszName = argv[1];
    char* pszPort = argv[2];

    qv::UniquePrinter existing;
    if (OpenPrinterA(pszName, existing.put(), nullptr))
        return SetDefaultPrinterA(pszName) ? 0 : Fail("SetDefaultPrinter");

    char szPpd[MAX_PATH];
    const DWORD cchTemp = GetTempPathA(MAX_PATH, szPpd);
    if (cchTemp == 0 || cchTemp + 16 > MAX_PATH)
        return Fail("GetTempPath");
    std::strcat(szPpd, "qv-generic.ppd");
    if (!WriteGenericPpd(szPpd))
        return Fail("reading Wine's PostScript description");

    // The driver is named after the printer, as Wine names the drivers of
    // the printers it makes: each has its own description.
    char szDriverFile[] = "wineps.drv", szRaw[] = "RAW", szWinPrint[] = "winprint";
    DRIVER_INFO_3A driver = {};
    driver.cVersion = 3;
    driver.pName = pszName;
    driver.pDriverPath = szDriverFile;
    driver.pDataFile = szPpd;
    driver.pConfigFile = szDriverFile;
    driver.pDefaultDataType = szRaw;
    const BOOL bDriver = AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                                             APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY);
    const DWORD dwDriverError = GetLastError();
    DeleteFileA(szPpd);
    if (!bDriver && dwDriverError != ERROR_PRINTER_DRIVER_ALREADY_INSTALLED) {
        SetLastError(dwDriverError);
        return Fail("AddPrinterDriverEx");
    }

    PRINTER_INFO_2A info = {};
    info.pPrinterName = pszName;
    info.pPortName = pszPort;
    info.pDriverName = pszName;
    info.pPrintProcessor = szWinPrint;
    info.pDatatype = szRaw;
    qv::UniquePrinter added(AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info)));
    if (!added)
        return Fail("AddPrinter");
    return SetDefaultPrinterA(pszName) ? 0 : Fail("SetDefaultPrinter");
}
