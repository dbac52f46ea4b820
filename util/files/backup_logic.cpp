#include "util/files/backup_logic.h"

#include <cstring>

namespace qv {

bool MakeBackupName(const char* pszPath, char* pszBackup, std::size_t cbBackup)
{
    static const char kExtension[] = ".bak";
    const char* component = pszPath;
    for (const char* p = pszPath; *p != '\0'; ++p)
        if (*p == '\\' || *p == '/')
            component = p + 1;
    const char* dot = std::strrchr(component, '.');
    const std::size_t nStem = dot != nullptr ? static_cast<std::size_t>(dot - pszPath) : std::strlen(pszPath);
    if (nStem + sizeof kExtension > cbBackup)
        return false;
    std::memcpy(pszBackup, pszPath, nStem);
    std::memcpy(pszBackup + nStem, kExtension, sizeof kExtension);
    return true;
}

}  // namespace qv
