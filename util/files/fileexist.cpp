// Whether a file can be opened for reading.
#include <quorvanev6.h>

#include "util/context/appname.h"
#include "win/handles.h"

extern "C" bool QVCALL QVFileExist(LPCSTR pszPath, bool bShowMessage)
{
    // Nothing is read: the open alone tells. A folder, a missing file, no
    // right to read and a file that another holds open for writing all
    // fail alike.
    qv::UniqueFile file(
        CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file)
        return true;
    if (bShowMessage)
        QVUserMessageEx(nullptr, IDS_FILE_NOT_FOUND, qv::AppName(), pszPath, nullptr, MB_ICONEXCLAMATION);
    return false;
}
