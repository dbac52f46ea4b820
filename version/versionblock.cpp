#include "version/versionblock.h"

#include "version/versionblock_logic.h"
#include "version/versioninfo_logic.h"

namespace qv {

namespace {

// The size of the version resource of the module's file, 0 when it has
// none or the module's path cannot be had.
DWORD PathAndSize(HMODULE hModule, char (&path)[MAX_PATH], DWORD* pdwHandle)
{
    *pdwHandle = 0;
    if (GetModuleFileNameA(hModule, path, MAX_PATH) == 0)
        return 0;
    return GetFileVersionInfoSizeA(path, pdwHandle);
}

}  // namespace

VersionBlock::VersionBlock(HMODULE hModule)
    : m_dwHandle(0),
      m_dwSize(PathAndSize(hModule, m_path, &m_dwHandle)),
      m_block(m_dwSize != 0 ? GlobalAlloc(GMEM_MOVEABLE, m_dwSize) : nullptr),
      m_lock(m_block.get()),
      m_bRead(m_lock.get() != nullptr &&
              GetFileVersionInfoA(m_path, m_dwHandle, m_dwSize, m_lock.get()) != FALSE &&
              VersionBlockIsSound(m_lock.get(), m_dwSize))
{
}

std::string_view VersionBlock::Query(const char* pszKey) const
{
    if (!m_bRead)
        return {};
    static const char kPrefix[] = "\\StringFileInfo\\040904E4\\";
    char query[MAX_PATH];
    lstrcpynA(query, kPrefix, MAX_PATH);
    const int nPrefix = lstrlenA(query);
    lstrcpynA(query + nPrefix, pszKey, MAX_PATH - nPrefix);
    void* pValue = nullptr;
    UINT cchValue = 0;
    if (!VerQueryValueA(m_lock.get(), query, &pValue, &cchValue) || pValue == nullptr)
        return {};
    // The answer points into the block that was read; a damaged block can
    // give a length that runs past its end.
    const char* const pBegin = static_cast<const char*>(m_lock.get());
    const char* const pEnd = pBegin + m_dwSize;
    const char* const p = static_cast<const char*>(pValue);
    if (p < pBegin || p >= pEnd)
        return {};
    const size_t cchRoom = static_cast<size_t>(pEnd - p);
    return ValueText(p, cchValue < cchRoom ? cchValue : cchRoom);
}

}  // namespace qv
