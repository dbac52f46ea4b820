// GetModuleFileNameA as the system answers it for a module whose path is
// as long as the buffer or longer: Windows XP fills the whole buffer and
// writes no terminator; later systems write as much as fits before a
// terminator and set ERROR_INSUFFICIENT_BUFFER. Both return the buffer's
// size. A path that fits is written whole with its terminator, and its
// length returned.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>

namespace qvtest {

enum class PathCut { kUnterminated, kTerminated };

inline DWORD WritePathAsTheSystem(const std::string& path, LPSTR pszBuffer, DWORD cchBuffer, PathCut cut)
{
    if (cchBuffer == 0)
        return 0;
    if (path.size() < cchBuffer) {
        std::memcpy(pszBuffer, path.c_str(), path.size() + 1);
        return static_cast<DWORD>(path.size());
    }
    if (cut == PathCut::kUnterminated) {
        std::memcpy(pszBuffer, path.data(), cchBuffer);
    } else {
        std::memcpy(pszBuffer, path.data(), cchBuffer - 1);
        pszBuffer[cchBuffer - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
    }
    return cchBuffer;
}

// The path a module would have if its file lay one folder deeper, in a
// folder whose name is so long that the path no longer fits MAX_PATH.
inline std::string PathTooLong(const std::string& path)
{
    const std::size_t slash = path.find_last_of('\\');
    const std::size_t at = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, at) + std::string(300, 'q') + "\\" + path.substr(at);
}

}  // namespace qvtest
