// Version records and the version word of a loaded module.
#include "quorvanev6.h"

#include <cstring>

#include "version/versionblock.h"
#include "version/versioninfo_logic.h"

namespace {

// strncpy's contract, which the short record is defined by: at most n
// characters, the rest of the n bytes filled with zeros, and no terminator
// when the text has n characters or more.
void CopyPadded(char* pDest, const char* pszSource, size_t n)
{
    const size_t nLength = strnlen(pszSource, n);
    memcpy(pDest, pszSource, nLength);
    memset(pDest + nLength, 0, n - nLength);
}

}  // namespace

extern "C" int QVCALL QVGetVersionInfoEx(HMODULE hModule, QVVERSIONINFOEX* pInfo)
{
    // One read: the texts and the numbers come from the same block, and a
    // failed read leaves the record as it was.
    qv::VersionBlock block(hModule);
    if (!block.IsRead())
        return 0;
    // Each text is cut to its field, as lstrcpynA cuts it; the bytes of a
    // field behind its terminator keep what they held.
    qv::CopyValueText(pInfo->szInternalName, 16, block.Query("InternalName"));
    pInfo->szInternalName[16] = '\0';
    qv::CopyValueText(pInfo->szLegalCopyright, 64, block.Query("LegalCopyright"));
    qv::CopyValueText(pInfo->szProductName, 260, block.Query("ProductName"));
    const std::string_view productVersion = block.Query("ProductVersion");
    qv::CopyValueText(pInfo->szProductVersion, 16, productVersion);
    pInfo->szProductVersion[16] = '\0';
    // The numbers come from the whole "ProductVersion" text, not from the
    // copy cut to 15 characters.
    const DWORD dwWord = qv::VersionWordFromText(productVersion);
    pInfo->wVersion = LOWORD(dwWord);
    pInfo->wBuild = HIWORD(dwWord);
    return 1;
}

extern "C" int QVCALL QVGetVersionInfo(HMODULE hModule, QVVERSIONINFO* pInfo)
{
    QVVERSIONINFOEX info = {};
    if (!QVGetVersionInfoEx(hModule, &info))
        return 0;
    // Each field of the short record is one byte longer than n; the last
    // byte of the two short ones is set to 0, that of the others is never
    // written.
    CopyPadded(pInfo->szLegalCopyright, info.szLegalCopyright, 64);
    CopyPadded(pInfo->szProductName, info.szProductName, 260);
    CopyPadded(pInfo->szInternalName, info.szInternalName, 8);
    CopyPadded(pInfo->szProductVersion, info.szProductVersion, 8);
    pInfo->szInternalName[8] = '\0';
    pInfo->szProductVersion[8] = '\0';
    return 1;
}

extern "C" DWORD QVCALL QVGetVersionWord(HMODULE hModule)
{
    qv::VersionBlock block(hModule);
    if (!block.IsRead())
        return 0;
    return qv::VersionWordFromText(block.Query("ProductVersion"));
}
