#include "tests/support/full_disk.h"

#include <algorithm>

namespace qvtest {

namespace {

FullDisk* g_pDisk = nullptr;
ImportPatch* g_pPatch = nullptr;

}  // namespace

FullDisk::FullDisk(HMODULE module, DWORD nRoom)
    : m_nRoom(nRoom), m_patch(module, "kernel32.dll", "WriteFile", reinterpret_cast<const void*>(&WriteUntilFull))
{
    g_pDisk = this;
    g_pPatch = &m_patch;
}

FullDisk::~FullDisk()
{
    g_pDisk = nullptr;
    g_pPatch = nullptr;
}

BOOL WINAPI FullDisk::WriteUntilFull(HANDLE hFile, LPCVOID pBuffer, DWORD nBytes, LPDWORD pnWritten,
                                     LPOVERLAPPED pOverlapped)
{
    const DWORD nFits = std::min(nBytes, g_pDisk->m_nRoom);
    DWORD nWritten = 0;
    if (nFits > 0 && !g_pPatch->Original<decltype(&WriteFile)>()(hFile, pBuffer, nFits, &nWritten, pOverlapped))
        return FALSE;
    g_pDisk->m_nRoom -= nWritten;
    if (pnWritten != nullptr)
        *pnWritten = nWritten;
    if (nWritten == nBytes)
        return TRUE;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

}  // namespace qvtest
