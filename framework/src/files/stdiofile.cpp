// Text files: CFile's handle, read ahead through stdiofile_logic's reader
// so that lines are found without a call of the system per byte. Writes go
// straight to the file, so that nothing is left unwritten behind a close, a
// seek or an exception.
#include "afxarch.h"

#include <climits>
#include <cstring>
#include <new>
#include <string>

#include "framework/src/files/stdiofile_logic.h"

// Reads text or binary files through a read-ahead buffer, which leaves the system's file position
// ahead of what the caller has been given. Whatever depends on the real position must allow for
// that: Write, Seek and SetLength call DropReadAhead first, and GetPosition subtracts the bytes
// still held. The buffer is made at the first read and keeps the mode it was made with.
IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {

// The reader's bytes: the file's, through CFile (whose errors throw).
class FileSource : public afx_text::Source {
public:
    explicit FileSource(CStdioFile& file) : m_file(file) {}
    std::size_t Read(void* pBuf, std::size_t nCount) override
    {
        // Named as CFile's on purpose: the CStdioFile::Read goes through the reader, which would
        // call back here without end.
        return m_file.CFile::Read(pBuf, static_cast<UINT>(nCount));
    }

private:
    CStdioFile& m_file;
};

}  // namespace

struct CStdioFile::ReadBuffer {
    explicit ReadBuffer(bool bText) : reader(4096, bText) {}
    afx_text::Reader reader;
};

CStdioFile::CStdioFile() : m_bText(true), m_pBuffer(nullptr) {}

CStdioFile::CStdioFile(const char* pszFileName, UINT nOpenFlags) : CStdioFile()
{
    CFileException e;
    if (!Open(pszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    delete m_pBuffer;
}

BOOL CStdioFile::Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError)
{
    Abort();
    // The reader's text or binary mode is fixed when it is built, so a file opened anew needs a
    // new one.
    delete m_pBuffer;
    m_pBuffer = nullptr;
    m_bText = (nOpenFlags & typeBinary) == 0;
    // The two mode flags are taken out because the translation is done in this class, not by
    // CFile.
    return CFile::Open(pszFileName, nOpenFlags & ~static_cast<UINT>(typeText | typeBinary), pError);
}

CStdioFile::ReadBuffer& CStdioFile::Buffer()
{
    if (m_pBuffer == nullptr) {
        try {
            m_pBuffer = new ReadBuffer(m_bText);
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        }
    }
    return *m_pBuffer;
}

void CStdioFile::DropReadAhead()
{
    if (m_pBuffer == nullptr)
        return;
    // Taken before Drop, which sets it to 0. If 4096 bytes were read and 100 of them given, 3996
    // are ahead, and the file goes back by that many to 100.
    const std::size_t nAhead = m_pBuffer->reader.Ahead();
    m_pBuffer->reader.Drop();
    if (nAhead != 0 && m_hFile != INVALID_HANDLE_VALUE)
        CFile::Seek(-static_cast<LONGLONG>(nAhead), current);
}

BOOL CStdioFile::ReadString(CString& rString)
{
    std::string line;
    bool bAny = false;
    FileSource source(*this);
    try {
        bAny = Buffer().reader.ReadLine(source, line);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    if (line.size() >= static_cast<std::size_t>(INT_MAX))
        AfxThrowMemoryException();
    rString = CString(line.data(), static_cast<int>(line.size()));
    // An empty line gives TRUE with an empty string; FALSE comes only at the end with nothing
    // read.
    return bAny ? TRUE : FALSE;
}

char* CStdioFile::ReadString(char* lpsz, UINT nMax)
{
    if (lpsz == nullptr || nMax == 0)
        return nullptr;
    FileSource source(*this);
    bool bAny = false;
    // One character less than nMax, to keep room for the terminating zero.
    const std::size_t nGot = Buffer().reader.ReadLine(source, lpsz, nMax - 1, bAny);
    lpsz[nGot] = '\0';
    return bAny ? lpsz : nullptr;
}

void CStdioFile::WriteString(const char* lpsz)
{
    if (lpsz != nullptr)
        Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    FileSource source(*this);
    return static_cast<UINT>(Buffer().reader.Read(source, static_cast<char*>(lpBuf), nCount));
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    // Without this the bytes would land behind the read-ahead, not where the caller's reading
    // stopped.
    DropReadAhead();
    if (!m_bText) {
        CFile::Write(lpBuf, nCount);
        return;
    }
    std::string stored;
    try {
        stored = afx_text::TranslateWrite(static_cast<const char*>(lpBuf), nCount);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    // The stored size can exceed nCount: "a\nb" is 3 characters but 4 bytes in the file.
    CFile::Write(stored.data(), static_cast<UINT>(stored.size()));
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // Also makes a seek from the current position count from the caller's position rather than the
    // buffer's end.
    DropReadAhead();
    return CFile::Seek(lOff, nFrom);
}

ULONGLONG CStdioFile::GetPosition() const
{
    const ULONGLONG nPosition = CFile::GetPosition();
    // Counts bytes as stored, so a "\r\n" given as one character moves it by 2.
    return m_pBuffer != nullptr ? nPosition - m_pBuffer->reader.Ahead() : nPosition;
}

void CStdioFile::SetLength(ULONGLONG dwNewLen)
{
    DropReadAhead();
    CFile::SetLength(dwNewLen);
}

void CStdioFile::Close()
{
    // No seek back as in DropReadAhead, since the handle is being given up.
    if (m_pBuffer != nullptr)
        m_pBuffer->reader.Drop();
    CFile::Close();
}

void CStdioFile::Abort()
{
    if (m_pBuffer != nullptr)
        m_pBuffer->reader.Drop();
    CFile::Abort();
}
