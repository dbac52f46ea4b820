// Files and archives: what a document's Serialize reads and writes.
//
//   CFileException     a file could not be opened, read or written; m_cause
//                      says why, m_lOsError is the system's error code
//   CFile              a file on disk, by its handle (CreateFileA)
//   CStdioFile         a text file read and written line by line, its line
//                      ends translated ("\n" stored as "\r\n")
//   CMemFile           a file in memory, growing as it is written: an
//                      archive into a block of memory and back
//   CArchiveException  the bytes of an archive are not what its reader
//                      expects; m_cause says how
//   CArchive           the typed, buffered reading (load) or writing
//                      (store) of a file: integers, CString, lines of text
//                      and objects of classes declared DECLARE_SERIAL
//
// An archive's layout is the familiar framework's: integers little-endian
// at their own size; a CString as its length (a byte, or 0xFF and a WORD,
// or 0xFF 0xFFFF and a DWORD) and its bytes; an object as the tag of its
// class, written out in full (schema and name) the first time the class
// appears and as a number after that, and then its Serialize's content; an
// object written a second time as the number of its first appearance, so
// that it is read back as the same object. Damaged bytes (a file that ends
// early, a string length past the end, a number that names no class or
// object) throw CArchiveException, never read outside the file or ask for
// more memory than the file holds.
#pragma once

#pragma push_macro("new")  // a source's #define new DEBUG_NEW, put aside (afxdiag.h)
#undef new

#include "afxcore.h"
#include "afxstr.h"

class CDocument;

class AFX_API CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, const char* pszFileName = nullptr);
    ~CFileException() override;

    // The cause of a system error code (GetLastError's).
    static int OsErrorToException(LONG lOsError);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

// Throws a new CFileException.
[[noreturn]] AFX_API void AfxThrowFileException(int cause, LONG lOsError = -1, const char* pszFileName = nullptr);

class AFX_API CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    // One access mode, one share mode, and any of the rest.
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,      // made, or emptied when it exists...
        modeNoTruncate = 0x2000,  // ...unless this is given too
        // A CStdioFile's kind: its line ends translated (text, the
        // default) or not. A CFile's bytes are always binary.
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile();
    // Opens as Open does, throwing CFileException when it cannot.
    CFile(const char* pszFileName, UINT nOpenFlags);
    // Adopts an open handle, which Close will close.
    explicit CFile(HANDLE hFile);
    ~CFile() override;

    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // False (and the cause in *pError) when the file cannot be opened.
    virtual BOOL Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    // Up to nCount bytes; fewer only at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    // All nCount bytes, or CFileException (diskFull, accessDenied...).
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual void Flush();
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    // Makes the file dwNewLen bytes long (cut, or grown with bytes the
    // system gives as zeros); the position stays where it was.
    virtual void SetLength(ULONGLONG dwNewLen);
    // Closes the file; CFileException when the system reports an error.
    virtual void Close();
    // Closes the file, quietly.
    virtual void Abort();

    const CString& GetFilePath() const { return m_strFileName; }

    HANDLE m_hFile;  // INVALID_HANDLE_VALUE while closed

protected:
    CString m_strFileName;
};

// A file of text, read and written a line at a time. In text mode (the
// default, or typeText) a "\n" written is stored as "\r\n", and read back
// "\r\n" and "\n" alike are one line end, "\n"; a "\r" without "\n" after
// it is text, and nothing else is changed (no end-of-file character). With
// typeBinary nothing is translated and a line ends at "\n", any "\r" before
// it kept in the line. Positions (Seek, GetPosition, GetLength) count the
// file's bytes as stored.
class AFX_API CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile();
    // Opens as Open does, throwing CFileException when it cannot.
    CStdioFile(const char* pszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    BOOL Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // The next line without its line end; FALSE at the end of the file
    // with nothing read (a last line without a line end is read first).
    virtual BOOL ReadString(CString& rString);
    // At most nMax - 1 characters of the next line, and its line end as
    // "\n" when it fits, then a terminating zero (as fgets reads); null at
    // the end of the file with nothing read. A line longer than the buffer
    // goes on at the next call.
    virtual char* ReadString(char* lpsz, UINT nMax);
    // The text as it is; each "\n" in it ends a line ("\r\n" in text
    // mode). CFileException when the disk takes it not all.
    virtual void WriteString(const char* lpsz);

    // Up to nCount bytes (translated in text mode, each "\r\n" one "\n").
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    void Close() override;
    void Abort() override;

private:
    struct ReadBuffer;
    // What was read ahead goes, the file's position brought back to the
    // first byte not yet given (before a write, a seek, a change of length).
    void DropReadAhead();
    // What is read ahead, made at the first read.
    ReadBuffer& Buffer();

    bool m_bText;
    ReadBuffer* m_pBuffer;  // null until the first read
};

// A file in memory. It grows as it is written, in steps of nGrowBytes, its
// block taken from the framework (or from a derived class's Alloc, Realloc
// and Free); a write past the end of a file that may not grow (nGrowBytes 0)
// throws CFileException diskFull, and memory that cannot be had throws
// CMemoryException. A position may be set past the end: a write there fills
// the gap with zeros. An archive over a CMemFile reads and writes memory as
// it would a disk file.
//
// A buffer of the caller's (the constructor with one, Attach) stays the
// caller's: the file never frees or reallocates it. With nGrowBytes 0 its
// nBufferSize bytes are the file, which cannot grow; with nGrowBytes above
// 0 the file starts empty, written into the buffer, and once it outgrows
// the buffer it moves to a block of its own (the buffer keeps what was
// written up to then). Detach gives the block the file uses at that moment
// to the caller: the caller's buffer, or the file's own block, which the
// caller then frees with free() (the C run-time of msvcrt.dll, which the
// framework and its hosts share) unless a derived class allocates otherwise.
class AFX_API CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Frees a block of the file's own.
    ~CMemFile() override;

    // The file becomes lpBuffer (see above); the block it had is freed when
    // it was the file's own.
    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // The block (null for a file that has none), now the caller's; the file
    // is left empty, without a block, growing by the same steps.
    BYTE* Detach();

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    // A memory file has nothing to flush.
    void Flush() override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    // Longer: zero-filled, the block growing (a file that may not grow
    // throws diskFull). Shorter: a position past the new end comes back to it.
    void SetLength(ULONGLONG dwNewLen) override;
    // Empties the file and frees a block of its own; a caller's buffer is
    // let go.
    void Close() override;
    void Abort() override;

protected:
    // Where the file's own blocks come from: malloc, realloc and free of
    // the C run-time by default. Null when there is no memory. A class that
    // overrides them closes the file in its own destructor: the base's
    // destructor no longer reaches the derived Free.
    virtual BYTE* Alloc(SIZE_T nBytes);
    virtual BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes);
    virtual void Free(BYTE* lpMem);

private:
    struct Memory;
    void ReleaseBlock();

    BYTE* m_lpBuffer;
    SIZE_T m_nFileSize;
    SIZE_T m_nBufferSize;
    SIZE_T m_nPosition;
    SIZE_T m_nGrowBytes;
    bool m_bOwned;  // the block is the file's own
};

class AFX_API CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none,
        genericException,  // the bytes are otherwise wrong
        readOnly,          // written to while loading
        endOfFile,         // the file ended before its content did
        writeOnly,         // read from while storing
        badIndex,          // a number that names no class or object read so far
        badClass,          // a class not registered, or not the kind asked for
        badSchema,         // a class stored with another schema
        // Not among the familiar causes: a document's file holds bytes
        // after what its Serialize read (CDocument::OnOpenDocument).
        trailingBytes,
    };

    explicit CArchiveException(int cause = none, const char* pszArchiveName = nullptr);
    ~CArchiveException() override;

    int m_cause;
    CString m_strFileName;
};

// Throws a new CArchiveException.
[[noreturn]] AFX_API void AfxThrowArchiveException(int cause, const char* pszArchiveName = nullptr);

class AFX_API CArchive {
public:
    enum Mode : UINT {
        store = 0,
        load = 1,
        // A storing archive destroyed without Close writes nothing more.
        bNoFlushOnDelete = 2,
    };

    // The archive reads or writes pFile from its position, through a buffer
    // of nBufSize bytes (the caller's lpBuf, or its own when null). The
    // file must outlive it.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    // A storing archive not closed writes what it holds, unless it was made
    // bNoFlushOnDelete or an exception is on its way through; any error of
    // that write is dropped.
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_bLoading; }
    BOOL IsStoring() const { return !m_bLoading; }
    BOOL IsBufferEmpty() const;
    CFile* GetFile() const { return m_pFile; }

    // Storing: writes what the buffer holds. Loading: nothing.
    void Flush();
    // Storing: writes what is left. Loading: leaves the file positioned
    // just behind what was read. The file stays open.
    void Close();
    // Ends the archive without writing what is left.
    void Abort();

    // Raw bytes: up to nMax (fewer only at the end), or all of them.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);

    // Lines of text. WriteString writes the text as it is (the caller adds
    // "\r\n"); ReadString reads up to the next "\n" and drops it with a "\r"
    // before it, FALSE at the end of the file with nothing read.
    void WriteString(const char* psz);
    BOOL ReadString(CString& rString);

    // The familiar count of the elements that follow: a WORD, or 0xFFFF
    // and a DWORD. A count read is the caller's to check before it
    // allocates for it (against what the file can hold): ReadCount with
    // the fewest bytes that each element takes in the archive throws
    // CArchiveException (endOfFile) for a count that a file of known
    // length cannot hold; from a source whose end is not known (a pipe)
    // any count passes, and its elements are best allocated as they
    // arrive (the collections of afxcoll.h and afxtempl.h do).
    void WriteCount(DWORD dwCount);
    DWORD ReadCount();
    DWORD ReadCount(UINT nMinBytesEach);

    // An object of a DECLARE_SERIAL class (or null). ReadObject gives a new
    // object, the caller's to delete, or the one read before when it was
    // written a second time; it must be a pClassRefRequested (badClass
    // otherwise), unless that is null.
    void WriteObject(const CObject* pOb);
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);

    // The schema the object being read was stored with, for the Serialize
    // of a VERSIONABLE_SCHEMA class; (UINT)-1 outside one.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    CArchive& operator<<(BYTE by);
    CArchive& operator<<(WORD w);
    CArchive& operator<<(LONG l);
    CArchive& operator<<(DWORD dw);
    CArchive& operator<<(int i);
    CArchive& operator<<(UINT u);
    CArchive& operator<<(short w);
    CArchive& operator<<(char ch);
    CArchive& operator<<(LONGLONG n);
    CArchive& operator<<(ULONGLONG n);
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator<<(const CString& string);  // its length, then its bytes
    CArchive& operator<<(const char* psz);        // as a CString
    CArchive& operator<<(const CObject* pOb) { WriteObject(pOb); return *this; }

    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(LONG& l);
    CArchive& operator>>(DWORD& dw);
    CArchive& operator>>(int& i);
    CArchive& operator>>(UINT& u);
    CArchive& operator>>(short& w);
    CArchive& operator>>(char& ch);
    CArchive& operator>>(LONGLONG& n);
    CArchive& operator>>(ULONGLONG& n);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);
    CArchive& operator>>(CString& string);
    // Any DECLARE_SERIAL class; a pointer to one of them has its own >>.
    CArchive& operator>>(CObject*& pOb) { pOb = ReadObject(nullptr); return *this; }

    // The document being read or written (set by its OnOpenDocument and
    // OnSaveDocument).
    CDocument* m_pDocument;

private:
    struct State;
    void MustLoad() const;
    void MustStore() const;

    CFile* m_pFile;
    bool m_bLoading;
    bool m_bNoFlushOnDelete;
    int m_nUncaught;
    UINT m_nObjectSchema;
    int m_nDepth;     // objects being read or written inside one another
    State* m_pState;  // null once closed
};

// Points, sizes and rectangles (CPoint, CSize, CRect, or the system's
// structures) as their LONGs in order, little-endian: x and y; cx and cy;
// left, top, right, bottom.
inline CArchive& operator<<(CArchive& ar, SIZE size) { return ar << size.cx << size.cy; }
inline CArchive& operator<<(CArchive& ar, POINT point) { return ar << point.x << point.y; }
inline CArchive& operator<<(CArchive& ar, const RECT& rect)
{
    return ar << rect.left << rect.top << rect.right << rect.bottom;
}
inline CArchive& operator>>(CArchive& ar, SIZE& size) { return ar >> size.cx >> size.cy; }
inline CArchive& operator>>(CArchive& ar, POINT& point) { return ar >> point.x >> point.y; }
inline CArchive& operator>>(CArchive& ar, RECT& rect)
{
    return ar >> rect.left >> rect.top >> rect.right >> rect.bottom;
}

#pragma pop_macro("new")
