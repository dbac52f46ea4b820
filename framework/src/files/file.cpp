// Files on disk, by their handles, and the exception of what the system
// refused: a file that could not be opened, read, written or closed.
#include "afxarch.h"

#include <new>

IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CFile, CObject)

CFileException::CFileException(int cause, LONG lOsError, const char* pszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(pszFileName)
{
}

CFileException::~CFileException() = default;

// Several system errors share one cause, so the exact code survives only in m_lOsError. An
// existing file counts as accessDenied, and a code not listed becomes genericException.
int CFileException::OsErrorToException(LONG lOsError)
{
    switch (static_cast<DWORD>(lOsError)) {
    case NO_ERROR:
        return none;
    case ERROR_FILE_NOT_FOUND:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_DIRECTORY:
    case ERROR_FILENAME_EXCED_RANGE:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
        return invalidFile;
    case ERROR_CURRENT_DIRECTORY:
        return removeCurrentDir;
    case ERROR_CANNOT_MAKE:
        return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
        return badSeek;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY:
        return hardIO;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
        return lockViolation;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    default:
        return genericException;
    }
}

// The exception is thrown as a pointer to a heap object, so handlers must catch CFileException*.
// If there is no memory for it, the memory exception is thrown instead.
void AfxThrowFileException(int cause, LONG lOsError, const char* pszFileName)
{
    CFileException* e;
    try {
        e = new CFileException(cause, lOsError, pszFileName);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    throw e;
}

namespace {

[[noreturn]] void ThrowLastError(const CString& fileName)
{
    // The error code is taken before anything else, since a later system call may overwrite it.
    // Callers must likewise come here straight from the call that failed.
    const LONG lError = static_cast<LONG>(GetLastError());
    AfxThrowFileException(CFileException::OsErrorToException(lError), lError, fileName);
}

}  // namespace

CFile::CFile() : m_hFile(INVALID_HANDLE_VALUE) {}

CFile::CFile(const char* pszFileName, UINT nOpenFlags) : m_hFile(INVALID_HANDLE_VALUE)
{
    // Open fills this local object, and a heap copy of its fields is thrown, because e is gone
    // once the constructor is left. The destructor does not run after such a throw, but a failed
    // Open leaves no handle to close.
    CFileException e;
    if (!Open(pszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

// The object takes the handle over: the destructor closes it unless Close or Abort has done so
// before.
CFile::CFile(HANDLE hFile) : m_hFile(hFile) {}

CFile::~CFile()
{
    // Close can throw, which a destructor must not do, so the handle goes through Abort, which
    // ignores a failure.
    Abort();
}

BOOL CFile::Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError)
{
    // The file held before is closed first, so when the new one cannot be opened the object is
    // left with none.
    Abort();
    m_strFileName = pszFileName;
    DWORD dwAccess = GENERIC_READ;
    // Access is a value in the two lowest bits, not separate flags, so it is masked and compared
    // whole. What matches neither case opens for reading.
    switch (nOpenFlags & 3) {
    case modeWrite:
        dwAccess = GENERIC_WRITE;
        break;
    case modeReadWrite:
        dwAccess = GENERIC_READ | GENERIC_WRITE;
        break;
    default:
        break;
    }
    DWORD dwShare = 0;
    switch (nOpenFlags & 0x70) {
    case shareDenyWrite:
        dwShare = FILE_SHARE_READ;
        break;
    case shareDenyRead:
        dwShare = FILE_SHARE_WRITE;
        break;
    case shareDenyNone:
        dwShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
        break;
    default:
        break;  // compatible and exclusive: the file is this one's alone
    }
    DWORD dwCreation = OPEN_EXISTING;
    // modeNoTruncate counts only together with modeCreate: it keeps the contents of an existing
    // file, where modeCreate alone empties it. Without modeCreate the file must already exist.
    if (nOpenFlags & modeCreate)
        dwCreation = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    // Child processes can inherit the handle unless modeNoInherit is given.
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, (nOpenFlags & modeNoInherit) ? FALSE : TRUE};
    HANDLE h = CreateFileA(pszFileName, dwAccess, dwShare, &sa, dwCreation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (pError != nullptr) {
            // The code is saved before the name is assigned, as that could disturb the last error.
            // With no pError the caller learns only that the open failed.
            pError->m_lOsError = static_cast<LONG>(GetLastError());
            pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
            pError->m_strFileName = pszFileName;
        }
        return FALSE;
    }
    m_hFile = h;
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    DWORD nRead = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &nRead, nullptr)) {
        // The write end of a pipe closed: its end, not an error.
        if (GetLastError() == ERROR_BROKEN_PIPE)
            return 0;
        ThrowLastError(m_strFileName);
    }
    // This may be less than was asked for, and 0 at the end of the file; neither is an error here.
    return nRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    DWORD nWritten = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &nWritten, nullptr))
        ThrowLastError(m_strFileName);
    // A disk file takes all of it or reports an error, except when full.
    if (nWritten != nCount)
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

void CFile::Flush()
{
    // With no file open there is nothing to flush, and the call does nothing.
    if (m_hFile != INVALID_HANDLE_VALUE && !FlushFileBuffers(m_hFile))
        ThrowLastError(m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LARGE_INTEGER distance;
    distance.QuadPart = lOff;
    LARGE_INTEGER position;
    // A value of nFrom that is neither current nor end counts from the beginning.
    const DWORD dwMethod = nFrom == current ? FILE_CURRENT : nFrom == end ? FILE_END : FILE_BEGIN;
    if (!SetFilePointerEx(m_hFile, distance, &position, dwMethod))
        ThrowLastError(m_strFileName);
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER zero;
    zero.QuadPart = 0;
    LARGE_INTEGER position;
    // A move by 0 from the current place changes nothing and reports where the pointer is.
    if (!SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT))
        ThrowLastError(m_strFileName);
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_hFile, &size))
        ThrowLastError(m_strFileName);
    return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // The end of a file is set at its pointer: the pointer goes there and
    // comes back.
    const ULONGLONG nPosition = GetPosition();
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    const BOOL bSet = SetEndOfFile(m_hFile);
    // The error is kept before the pointer is moved back, as that Seek may replace it. The result
    // is tested only afterwards, so the old position is restored even when the length could not be
    // set. Cutting a file to 100 bytes from position 500 leaves the pointer at 500, past the new
    // end.
    const DWORD dwError = GetLastError();
    Seek(static_cast<LONGLONG>(nPosition), begin);
    if (!bSet)
        AfxThrowFileException(CFileException::OsErrorToException(static_cast<LONG>(dwError)),
                              static_cast<LONG>(dwError), m_strFileName);
}

void CFile::Close()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    HANDLE h = m_hFile;
    // The member is cleared before the handle is closed, so that if the close fails and throws,
    // the destructor does not close the same handle again. A second Close returns at once.
    m_hFile = INVALID_HANDLE_VALUE;
    if (!CloseHandle(h))
        ThrowLastError(m_strFileName);
}

void CFile::Abort()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    // The result is dropped, so this never throws, which the destructor and Open rely on.
    CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
}
