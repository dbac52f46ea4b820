// A module's version resource, read from its file for the length of one
// call and given back when the reader goes out of scope.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <string_view>

#include "version/versionblock_logic.h"
#include "version/versioninfo_logic.h"
#include "win/handles.h"

namespace qv {

class VersionBlock {
public:
    // Reads the version block of the module's file; a null handle names the
    // executable of the process.
    explicit VersionBlock(HMODULE hModule);

    // Reads the version block of a file by its path. The system maps the
    // file as data to find the resource: none of the module's code runs.
    // The format is the module's, which decides how much of the buffer the
    // resource fills (a loaded module is always a PE one).
    explicit VersionBlock(const char* pszPath, ModuleFormat format = ModuleFormat::Pe);

    VersionBlock(const VersionBlock&) = delete;
    VersionBlock& operator=(const VersionBlock&) = delete;

    // False when the file has no version resource, its path cannot be had
    // (the handle names no module, or the path is longer than 259 characters),
    // memory for the block cannot be had or filled, or the block is damaged
    // so that the system's query would read or write outside it, or read
    // what the resource did not fill: a block that cannot be read.
    bool IsRead() const { return m_bRead; }

    // Why a block that the system read is refused (VersionBlockDamage), or
    // nullptr when it was read, or none was.
    const char* Damage() const { return m_pszDamage; }

    // The text of a key of the string block of language 0x0409 and code
    // page 0x04E4, whatever translations the module lists; empty when the
    // key is missing. It is bounded by the length that the system reports
    // and by the block's end, whatever terminator the value has or lacks.
    std::string_view Query(std::string_view key) const;

    // The same for a key given as a literal: its length is known where it
    // is asked for, so that the query's path is made with no measuring.
    template <std::size_t N>
    std::string_view Query(const char (&key)[N]) const
    {
        constexpr std::size_t nPrefix = sizeof kRecordStringPath - 1;
        static_assert(nPrefix + N <= MAX_PATH, "the query's buffer holds the path");
        char query[nPrefix + N];
        std::memcpy(query, kRecordStringPath, nPrefix);
        std::memcpy(query + nPrefix, key, N);
        query[nPrefix + N - 1] = '\0';
        return QueryText(query);
    }

    // The bytes of any value of the block as the system's ANSI query gives
    // them ("\" the fixed part, "\VarFileInfo\Translation"), bounded by the
    // length it reports and by the block's end; false when there is no such
    // value.
    bool QueryValue(const char* pszSubBlock, std::string_view* pValue) const;

    // The block as the system filled it, and the size that it asked for.
    const void* Data() const { return m_bRead ? m_lock.get() : nullptr; }
    DWORD Size() const { return m_bRead ? m_dwSize : 0; }

private:
    // The text of the value at a path of the record's string block.
    std::string_view QueryText(const char* pszPath) const;

    // The members are made in this order, each from the one before; the
    // block is unlocked before it is freed.
    DWORD m_dwHandle;
    DWORD m_dwSize;
    UniqueGlobal m_block;
    GlobalLockGuard m_lock;
    bool m_bFilled;
    const char* m_pszDamage;
    bool m_bRead;
};

}  // namespace qv
