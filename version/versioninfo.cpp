// Version records and the version word of a loaded module.
#include "quorvanev6.h"

#include <cstddef>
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

// Tools that read records without the public header use the same layout.
static_assert(sizeof(qv::VersionRecord) == sizeof(QVVERSIONINFOEX), "one record layout");
static_assert(offsetof(qv::VersionRecord, szProductName) == offsetof(QVVERSIONINFOEX, szProductName), "");
static_assert(offsetof(qv::VersionRecord, szLegalCopyright) == offsetof(QVVERSIONINFOEX, szLegalCopyright), "");
static_assert(offsetof(qv::VersionRecord, szProductVersion) == offsetof(QVVERSIONINFOEX, szProductVersion), "");
static_assert(offsetof(qv::VersionRecord, wVersion) == offsetof(QVVERSIONINFOEX, wVersion), "");
static_assert(offsetof(qv::VersionRecord, wBuild) == offsetof(QVVERSIONINFOEX, wBuild), "");

extern "C" int QVCALL QVGetVersionInfoEx(HMODULE hModule, QVVERSIONINFOEX* pInfo)
{
    // One read: the texts and the numbers come from the same block, and a
    // failed read leaves the record as it was.
    qv::VersionBlock block(hModule);
    if (!block.IsRead())
        return 0;
    // The keys reach the reader as the literals they are, lengths known.
    qv::FillVersionRecord(*pInfo, [&block](const auto& key) { return block.Query(key); });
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
    return qv::VersionWordOf([&block](const auto& key) { return block.Query(key); });
}
