#include "version/versionblock.h"

#include <cstring>

#include "version/versionblock_logic.h"
#include "version/versioninfo_logic.h"

namespace qv {

namespace {

// A module's file path, for the length of the reader's construction; empty
// when the handle names no module or the path does not fit the buffer. A
// path as long as the buffer or longer is cut: Windows XP then fills the
// whole buffer and leaves it without a terminator, later systems terminate
// it at the buffer's end; both return the buffer's size. The cut path names
// another file or none, and the unterminated one runs on past the buffer.
struct ModulePath {
    explicit ModulePath(HMODULE hModule)
    {
        const DWORD cch = GetModuleFileNameA(hModule, sz, MAX_PATH);
        if (cch == 0 || cch >= MAX_PATH)
            sz[0] = '\0';
    }
    char sz[MAX_PATH];
};

// The size of the version resource of the file, 0 when it has none or
// there is no path.
DWORD VersionSize(const char* pszPath, DWORD* pdwHandle)
{
    *pdwHandle = 0;
    if (pszPath[0] == '\0')
        return 0;
    return GetFileVersionInfoSizeA(pszPath, pdwHandle);
}

}  // namespace

// The path of a module lives until the end of the reading constructor,
// which is all the time the reader needs it.
VersionBlock::VersionBlock(HMODULE hModule) : VersionBlock(ModulePath(hModule).sz)
{
}

VersionBlock::VersionBlock(const char* pszPath, ModuleFormat format)
    : m_dwHandle(0),
      m_dwSize(VersionSize(pszPath, &m_dwHandle)),
      m_block(m_dwSize != 0 ? GlobalAlloc(GMEM_MOVEABLE, m_dwSize) : nullptr),
      m_lock(m_block.get()),
      m_bFilled(m_lock.get() != nullptr &&
                GetFileVersionInfoA(pszPath, m_dwHandle, m_dwSize, m_lock.get()) != FALSE),
      m_pszDamage(m_bFilled ? VersionBlockDamage(m_lock.get(), m_dwSize, format) : nullptr),
      m_bRead(m_bFilled && m_pszDamage == nullptr)
{
}

bool VersionBlock::QueryValue(const char* pszSubBlock, std::string_view* pValue) const
{
    *pValue = {};
    if (!m_bRead)
        return false;
    void* pAnswer = nullptr;
    UINT cbAnswer = 0;
    if (!VerQueryValueA(m_lock.get(), pszSubBlock, &pAnswer, &cbAnswer) || pAnswer == nullptr)
        return false;
    *pValue = BoundedValue(m_lock.get(), m_dwSize, pAnswer, cbAnswer);
    return true;
}

std::string_view VersionBlock::Query(std::string_view key) const
{
    // The prefix and the key, cut to the 260 characters of the query's
    // buffer; made here rather than by the system's string calls, which
    // cost as much as the query itself under some systems.
    char query[MAX_PATH];
    std::size_t n = sizeof kRecordStringPath - 1;
    std::memcpy(query, kRecordStringPath, n);
    for (std::size_t i = 0; i < key.size() && n < MAX_PATH - 1; ++i)
        query[n++] = key[i];
    query[n] = '\0';
    return QueryText(query);
}

std::string_view VersionBlock::QueryText(const char* pszPath) const
{
    std::string_view value;
    if (!QueryValue(pszPath, &value))
        return {};
    return ValueText(value.data(), value.size());
}

}  // namespace qv
