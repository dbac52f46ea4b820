// A ".bak" copy of a document's file, made before the host saves over it.
#include <afxwin.h>
#include <quorvanev6.h>

#include <cstring>

#include "util/context/appname.h"
#include "util/files/backup_logic.h"

namespace {

bool IsReadOnly(const char* pszPath)
{
    const DWORD dwAttributes = GetFileAttributesA(pszPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// Copies the document's file to a new file beside the backup, which takes
// the backup's name only once it is whole: a copy cut short (a disk that
// fills up) leaves an earlier backup as it was, and nothing of its own.
bool CopyWhole(const char* pszPath, const char* pszBackup)
{
    char folder[MAX_PATH];
    lstrcpynA(folder, pszBackup, MAX_PATH);
    char* pSlash = std::strrchr(folder, '\\');
    if (char* pForward = std::strrchr(folder, '/'); pForward != nullptr && (pSlash == nullptr || pForward > pSlash))
        pSlash = pForward;
    if (pSlash == nullptr)
        lstrcpyA(folder, ".");
    else if (pSlash == folder || pSlash[-1] == ':')
        pSlash[1] = '\0';  // the root keeps its backslash
    else
        *pSlash = '\0';
    char temp[MAX_PATH];
    if (GetTempFileNameA(folder, "qvb", 0, temp) == 0)
        return false;
    bool bCopied = CopyFileA(pszPath, temp, FALSE) != FALSE;
    // The copy carries the document's attributes: the backup of a read-only
    // document would be read-only too, and refuse every later backup over
    // it once the document is writable again. The library's own backup is
    // left writable.
    if (bCopied && IsReadOnly(temp))
        SetFileAttributesA(temp, GetFileAttributesA(temp) & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    // A read-only file that was there before still refuses, as the system
    // refuses to replace it (Wine would replace it).
    if (bCopied && IsReadOnly(pszBackup))
        bCopied = false;
    if (bCopied)
        bCopied = MoveFileExA(temp, pszBackup, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    if (!bCopied)
        DeleteFileA(temp);
    return bCopied;
}

}  // namespace

extern "C" int QVCALL QVBackupFile(CDocument* pDocument)
{
    if (pDocument == nullptr)
        return 0;
    const CString& path = pDocument->m_strPathName;
    if (path.IsEmpty())
        return 0;  // never saved: there is nothing to back up
    char backup[MAX_PATH];
    bool bCopied = false;
    // A document that already has the extension ".bak" is its own backup:
    // copying it onto itself is never tried.
    if (qv::MakeBackupName(path, backup, sizeof backup) && lstrcmpiA(backup, path) != 0)
        bCopied = CopyWhole(path, backup);
    if (!bCopied)
        QVUserMessageEx(nullptr, IDS_BACKUP_FAILED, qv::AppName(), path, nullptr, MB_ICONHAND);
    return 0;
}
