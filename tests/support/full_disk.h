// A disk that fills up part way, as one module's WriteFile sees it: what
// fits in the room left is written, then the system refuses the rest with
// ERROR_DISK_FULL. One at a time per process.
#pragma once

#include <windows.h>

#include "tests/support/import_patch.h"

namespace qvtest {

class FullDisk {
public:
    // `module`'s WriteFile finds `nRoom` bytes left, for the object's life.
    FullDisk(HMODULE module, DWORD nRoom);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool IsPatched() const { return m_patch.IsPatched(); }

private:
    static BOOL WINAPI WriteUntilFull(HANDLE hFile, LPCVOID pBuffer, DWORD nBytes, LPDWORD pnWritten,
                                      LPOVERLAPPED pOverlapped);

    DWORD m_nRoom;
    ImportPatch m_patch;
};

}  // namespace qvtest
