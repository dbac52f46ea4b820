// A ".bak" copy of a document's file, made before the host saves over it.
#include <afxwin.h>
#include <quorvanev6.h>

#include "util/context/appname.h"
#include "util/files/backup_logic.h"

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
    // copying it onto itself could truncate it, so it is never tried.
    if (qv::MakeBackupName(path, backup, sizeof backup) && lstrcmpiA(backup, path) != 0)
        bCopied = CopyFileA(path, backup, FALSE) != FALSE;
    // The copy carries the document's attributes: the backup of a read-only
    // document would be read-only too, and refuse every later backup over
    // it once the document is writable again. The library's own backup is
    // left writable; a read-only file that was there before still refuses.
    if (bCopied) {
        const DWORD dwAttributes = GetFileAttributesA(backup);
        if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0)
            SetFileAttributesA(backup, dwAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    }
    if (!bCopied)
        QVUserMessageEx(nullptr, IDS_BACKUP_FAILED, qv::AppName(), path, nullptr, MB_ICONHAND);
    return 0;
}
