// Accepting or refusing the library itself, or another module, by build
// stamp; a refusal is told to the user before it is returned.
#include <quorvanev6.h>

#include "win/handles.h"
#include "frame/ownversion.h"
#include "version/versioncheck_logic.h"

extern "C" int QVCALL QVGetVersion(DWORD dwRequired)
{
    const DWORD dwOwn = qv::OwnVersionInfo().wBuild;
    // Compared whole: bits 16 to 31 make a requirement larger than any stamp.
    if (dwRequired == 0 || dwRequired <= dwOwn)
        return static_cast<int>(dwOwn);
    QVUserMessage(nullptr, IDS_LIBRARY_TOO_OLD, qv::RequiredVersionText(dwRequired).c_str(), nullptr,
                  MB_ICONHAND);
    return 0;
}

extern "C" DWORD QVCALL QVGetVersionEx(LPCSTR pszModule, DWORD dwRequired)
{
    // Loading the module the caller names is the point of the call; every
    // load is balanced by one release, so a module that the process had
    // loaded before stays loaded.
    bool bLoaded = false;
    DWORD dwWord = 0;
    {
        qv::UniqueModule module(LoadLibraryA(pszModule));
        if (module) {
            bLoaded = true;
            dwWord = QVGetVersionWord(module.get());
        }
    }
    if (bLoaded && HIWORD(dwWord) >= dwRequired)
        return dwWord;
    // The same message whether the module is missing or too old.
    QVUserMessage(nullptr, IDS_MODULE_TOO_OLD, pszModule, nullptr, MB_OK);
    return 0;
}
