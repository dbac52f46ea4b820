// A module's version resource, read from its file for the length of one
// call and given back when the reader goes out of scope.
#pragma once

#include <windows.h>

#include <string_view>

#include "win/handles.h"

namespace qv {

class VersionBlock {
public:
    // Reads the version block of the module's file; a null handle names the
    // executable of the process.
    explicit VersionBlock(HMODULE hModule);

    VersionBlock(const VersionBlock&) = delete;
    VersionBlock& operator=(const VersionBlock&) = delete;

    // False when the file has no version resource, its path cannot be had,
    // memory for the block cannot be had or filled, or the block is damaged
    // so that the system's query would read or write outside it: a block
    // that cannot be read.
    bool IsRead() const { return m_bRead; }

    // The text of a key of the string block of language 0x0409 and code
    // page 0x04E4, whatever translations the module lists; empty when the
    // key is missing. It is bounded by the length that the system reports
    // and by the block's end, whatever terminator the value has or lacks.
    std::string_view Query(const char* pszKey) const;

private:
    // The members are made in this order, each from the one before; the
    // block is unlocked before it is freed.
    char m_path[MAX_PATH];
    DWORD m_dwHandle;
    DWORD m_dwSize;
    UniqueGlobal m_block;
    GlobalLockGuard m_lock;
    bool m_bRead;
};

}  // namespace qv
