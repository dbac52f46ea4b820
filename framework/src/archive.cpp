// Files, archives and the registration of serializable classes. The bytes
// themselves are archive_logic's; this side gives them a CFile to come
// from and go to, the classes to make, and the exceptions to throw.
#include "afxarch.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "framework/src/archive_logic.h"

IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// The classes of every module that registered them, for as long as the
// module is loaded. Never destroyed: a module unloaded at the process's end
// may still unregister after the framework's own statics are gone.
struct Registered {
    const CRuntimeClass* pClass;
    UINT nSchema;
    const AFX_CLASSINIT* pInit;
};

struct Registry {
    std::mutex lock;
    std::vector<Registered> classes;
};

Registry& TheRegistry()
{
    static Registry* s_pRegistry = new Registry;
    return *s_pRegistry;
}

bool FindByName(const char* pszName, Registered& found)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    for (const Registered& r : registry.classes)
        if (std::strcmp(r.pClass->m_lpszClassName, pszName) == 0) {
            found = r;
            return true;
        }
    return false;
}

bool FindByClass(const CRuntimeClass* pClass, Registered& found)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    for (const Registered& r : registry.classes)
        if (r.pClass == pClass) {
            found = r;
            return true;
        }
    return false;
}

int ArchiveCause(afx_archive::Fault fault)
{
    switch (fault) {
    case afx_archive::Fault::endOfFile:
        return CArchiveException::endOfFile;
    case afx_archive::Fault::badIndex:
        return CArchiveException::badIndex;
    case afx_archive::Fault::badClass:
        return CArchiveException::badClass;
    case afx_archive::Fault::badSchema:
        return CArchiveException::badSchema;
    case afx_archive::Fault::generic:
        break;
    }
    return CArchiveException::genericException;
}

// A CFile takes and gives at most a UINT's worth at a time.
constexpr std::size_t kMaxChunk = 0x40000000;

class FileSource : public afx_archive::Source {
public:
    explicit FileSource(CFile* pFile) : m_pFile(pFile) {}

    std::size_t Read(void* pBuf, std::size_t nCount) override
    {
        return m_pFile->Read(pBuf, static_cast<UINT>(std::min(nCount, kMaxChunk)));
    }

    bool Remaining(std::uint64_t& nLeft) override
    {
        // A handle that is no disk file (a pipe, a console) has no length
        // to go by, even where the system gives one.
        if (m_pFile->m_hFile != INVALID_HANDLE_VALUE && GetFileType(m_pFile->m_hFile) != FILE_TYPE_DISK)
            return false;
        ULONGLONG nLength = 0;
        ULONGLONG nPosition = 0;
        try {
            nLength = m_pFile->GetLength();
            nPosition = m_pFile->GetPosition();
        } catch (CException* e) {
            e->Delete();
            return false;
        }
        nLeft = nLength > nPosition ? nLength - nPosition : 0;
        return true;
    }

    void Fail(afx_archive::Fault fault) override
    {
        AfxThrowArchiveException(ArchiveCause(fault), m_pFile->GetFilePath());
    }

private:
    CFile* m_pFile;
};

class FileSink : public afx_archive::Sink {
public:
    explicit FileSink(CFile* pFile) : m_pFile(pFile) {}

    void Write(const void* pBuf, std::size_t nCount) override
    {
        const auto* p = static_cast<const char*>(pBuf);
        while (nCount != 0) {
            const std::size_t n = std::min(nCount, kMaxChunk);
            m_pFile->Write(p, static_cast<UINT>(n));
            p += n;
            nCount -= n;
        }
    }

private:
    CFile* m_pFile;
};

CString ToCString(const std::string& text)
{
    if (text.size() > static_cast<std::size_t>(INT_MAX) - 1)
        AfxThrowMemoryException();
    return CString(text.data(), static_cast<int>(text.size()));
}

// UTF-16 text of a string stored by a program of wide characters, in the
// user's code page.
CString FromUtf16(const std::string& bytes)
{
    std::vector<wchar_t> wide(bytes.size() / 2);
    for (std::size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    if (wide.empty())
        return CString();
    if (wide.size() > static_cast<std::size_t>(INT_MAX) / 4)
        AfxThrowMemoryException();
    const int nWide = static_cast<int>(wide.size());
    const int nNeeded = WideCharToMultiByte(CP_ACP, 0, wide.data(), nWide, nullptr, 0, nullptr, nullptr);
    CString text;
    if (nNeeded > 0) {
        char* p = text.GetBuffer(nNeeded);
        WideCharToMultiByte(CP_ACP, 0, wide.data(), nWide, p, nNeeded, nullptr, nullptr);
        text.ReleaseBuffer(nNeeded);
    }
    return text;
}

}  // namespace

// --- Registration ---------------------------------------------------------

AFX_CLASSINIT::AFX_CLASSINIT(const CRuntimeClass* pClass, UINT nSchema) : m_pClass(pClass)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    try {
        registry.classes.push_back({pClass, nSchema, this});
    } catch (const std::bad_alloc&) {
        // At a module's start nothing can take an exception: the class
        // stays unregistered, and archives refuse it (badClass).
    }
}

AFX_CLASSINIT::~AFX_CLASSINIT()
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    for (auto it = registry.classes.begin(); it != registry.classes.end(); ++it)
        if (it->pInit == this) {
            registry.classes.erase(it);
            break;
        }
}

void CObject::Serialize(CArchive&) {}

bool CObject::IsSerializable() const
{
    Registered found;
    return FindByClass(GetRuntimeClass(), found);
}

// --- Exceptions -----------------------------------------------------------

CFileException::CFileException(int cause, LONG lOsError, const char* pszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(pszFileName)
{
}

CFileException::~CFileException() = default;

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

CArchiveException::CArchiveException(int cause, const char* pszArchiveName)
    : m_cause(cause), m_strFileName(pszArchiveName)
{
}

CArchiveException::~CArchiveException() = default;

void AfxThrowArchiveException(int cause, const char* pszArchiveName)
{
    CArchiveException* e;
    try {
        e = new CArchiveException(cause, pszArchiveName);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    throw e;
}

// --- CFile ----------------------------------------------------------------

namespace {

[[noreturn]] void ThrowLastError(const CString& fileName)
{
    const LONG lError = static_cast<LONG>(GetLastError());
    AfxThrowFileException(CFileException::OsErrorToException(lError), lError, fileName);
}

}  // namespace

CFile::CFile() : m_hFile(INVALID_HANDLE_VALUE) {}

CFile::CFile(const char* pszFileName, UINT nOpenFlags) : m_hFile(INVALID_HANDLE_VALUE)
{
    CFileException e;
    if (!Open(pszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::CFile(HANDLE hFile) : m_hFile(hFile) {}

CFile::~CFile()
{
    Abort();
}

BOOL CFile::Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError)
{
    Abort();
    m_strFileName = pszFileName;
    DWORD dwAccess = GENERIC_READ;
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
    if (nOpenFlags & modeCreate)
        dwCreation = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, (nOpenFlags & modeNoInherit) ? FALSE : TRUE};
    HANDLE h = CreateFileA(pszFileName, dwAccess, dwShare, &sa, dwCreation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (pError != nullptr) {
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
    if (m_hFile != INVALID_HANDLE_VALUE && !FlushFileBuffers(m_hFile))
        ThrowLastError(m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LARGE_INTEGER distance;
    distance.QuadPart = lOff;
    LARGE_INTEGER position;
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

void CFile::Close()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    HANDLE h = m_hFile;
    m_hFile = INVALID_HANDLE_VALUE;
    if (!CloseHandle(h))
        ThrowLastError(m_strFileName);
}

void CFile::Abort()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
}

// --- CArchive -------------------------------------------------------------

struct CArchive::State {
    State(CFile* pFile, bool bLoading, std::size_t nBufSize, void* pBuf) : source(pFile), sink(pFile)
    {
        if (bLoading)
            reader.emplace(source, nBufSize, pBuf);
        else
            writer.emplace(sink, nBufSize, pBuf);
    }

    FileSource source;
    FileSink sink;
    std::optional<afx_archive::Reader> reader;
    std::optional<afx_archive::Writer> writer;
    afx_archive::LoadMap loadMap;
    afx_archive::StoreMap storeMap;
};

namespace {

// Each object read inside the Serialize of another takes a few hundred
// bytes of stack: a damaged file that nests them without end fails instead
// of running the stack out (and so does writing such a chain).
constexpr int kMaxDepth = 1000;

class DepthGuard {
public:
    DepthGuard(int& rnDepth, const CString& name) : m_rnDepth(rnDepth)
    {
        if (m_rnDepth >= kMaxDepth)
            AfxThrowArchiveException(CArchiveException::genericException, name);
        ++m_rnDepth;
    }
    ~DepthGuard() { --m_rnDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_rnDepth;
};

}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pDocument(nullptr),
      m_pFile(pFile),
      m_bLoading((nMode & load) != 0),
      m_bNoFlushOnDelete((nMode & bNoFlushOnDelete) != 0),
      m_nUncaught(std::uncaught_exceptions()),
      m_nObjectSchema(static_cast<UINT>(-1)),
      m_nDepth(0),
      m_pState(nullptr)
{
    try {
        m_pState = new State(pFile, m_bLoading, nBufSize > 0 ? static_cast<std::size_t>(nBufSize) : 4096, lpBuf);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

CArchive::~CArchive()
{
    if (m_pState == nullptr)
        return;
    // Half an archive is worse than none: what an exception interrupted is
    // not written out on its way through.
    if (!m_bLoading && !m_bNoFlushOnDelete && std::uncaught_exceptions() <= m_nUncaught) {
        try {
            m_pState->writer->Flush();
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
    }
    delete m_pState;
}

void CArchive::MustLoad() const
{
    if (m_pState == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, m_pFile->GetFilePath());
    if (!m_bLoading)
        AfxThrowArchiveException(CArchiveException::writeOnly, m_pFile->GetFilePath());
}

void CArchive::MustStore() const
{
    if (m_pState == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, m_pFile->GetFilePath());
    if (m_bLoading)
        AfxThrowArchiveException(CArchiveException::readOnly, m_pFile->GetFilePath());
}

BOOL CArchive::IsBufferEmpty() const
{
    if (m_pState == nullptr)
        return TRUE;
    return m_bLoading ? m_pState->reader->Buffered() == 0 : m_pState->writer->IsBufferEmpty();
}

void CArchive::Flush()
{
    if (m_pState != nullptr && !m_bLoading)
        m_pState->writer->Flush();
}

void CArchive::Close()
{
    if (m_pState == nullptr)
        return;
    if (!m_bLoading) {
        m_pState->writer->Flush();
        Abort();
        return;
    }
    // What the buffer read ahead goes back, for whoever reads the file on.
    const std::size_t nAhead = m_pState->reader->Buffered();
    Abort();
    if (nAhead != 0)
        m_pFile->Seek(-static_cast<LONGLONG>(nAhead), CFile::current);
}

void CArchive::Abort()
{
    delete m_pState;
    m_pState = nullptr;
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    MustLoad();
    return static_cast<UINT>(m_pState->reader->ReadSome(lpBuf, nMax));
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    MustStore();
    m_pState->writer->Write(lpBuf, nMax);
}

void CArchive::WriteString(const char* psz)
{
    MustStore();
    if (psz != nullptr)
        m_pState->writer->Write(psz, std::strlen(psz));
}

BOOL CArchive::ReadString(CString& rString)
{
    MustLoad();
    std::string line;
    bool bRead;
    try {
        bRead = m_pState->reader->Line(line);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    rString = ToCString(line);
    return bRead ? TRUE : FALSE;
}

void CArchive::WriteCount(DWORD dwCount)
{
    MustStore();
    m_pState->writer->Count(dwCount);
}

DWORD CArchive::ReadCount()
{
    MustLoad();
    return m_pState->reader->Count();
}

UINT CArchive::GetObjectSchema()
{
    return m_nObjectSchema;
}

void CArchive::WriteObject(const CObject* pOb)
{
    MustStore();
    afx_archive::Writer& writer = *m_pState->writer;
    afx_archive::StoreMap& map = m_pState->storeMap;
    if (pOb == nullptr) {
        afx_archive::WriteNull(writer);
        return;
    }
    if (const std::uint32_t nEntry = map.Find(pOb)) {
        afx_archive::WriteObjectRef(writer, nEntry);
        return;
    }
    const CRuntimeClass* pClass = pOb->GetRuntimeClass();
    Registered reg;
    if (!FindByClass(pClass, reg))
        AfxThrowArchiveException(CArchiveException::badClass, m_pFile->GetFilePath());
    try {
        if (const std::uint32_t nClass = map.Find(pClass)) {
            afx_archive::WriteClassRef(writer, nClass);
        } else {
            if (map.Add(pClass) == 0)
                AfxThrowArchiveException(CArchiveException::genericException, m_pFile->GetFilePath());
            afx_archive::WriteNewClass(writer, static_cast<std::uint16_t>(reg.nSchema), pClass->m_lpszClassName);
        }
        // Numbered before its content, so that an object that leads back to
        // itself is written as a reference.
        if (map.Add(pOb) == 0)
            AfxThrowArchiveException(CArchiveException::genericException, m_pFile->GetFilePath());
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    DepthGuard depth(m_nDepth, m_pFile->GetFilePath());
    const UINT nOldSchema = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    const_cast<CObject*>(pOb)->Serialize(*this);
    m_nObjectSchema = nOldSchema;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    MustLoad();
    afx_archive::Reader& reader = *m_pState->reader;
    afx_archive::LoadMap& map = m_pState->loadMap;
    const CString& name = m_pFile->GetFilePath();
    afx_archive::ObjectTag tag;
    try {
        tag = map.ReadTag(reader);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    const CRuntimeClass* pClass = nullptr;
    UINT nSchema = 0;
    switch (tag.kind) {
    case afx_archive::ObjectTag::null:
        return nullptr;
    case afx_archive::ObjectTag::object: {
        CObject* pOb = static_cast<CObject*>(const_cast<void*>(tag.p));
        if (pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
            AfxThrowArchiveException(CArchiveException::badClass, name);
        return pOb;
    }
    case afx_archive::ObjectTag::newClass: {
        Registered reg;
        if (!FindByName(tag.className.c_str(), reg))
            AfxThrowArchiveException(CArchiveException::badClass, name);
        if (!(reg.nSchema & VERSIONABLE_SCHEMA) && tag.wSchema != (reg.nSchema & 0xFFFF))
            AfxThrowArchiveException(CArchiveException::badSchema, name);
        pClass = reg.pClass;
        nSchema = tag.wSchema;
        try {
            map.AddClass(reader, pClass, nSchema);
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        }
        break;
    }
    case afx_archive::ObjectTag::knownClass:
        pClass = static_cast<const CRuntimeClass*>(tag.p);
        nSchema = tag.nSchema;
        break;
    }
    if (pClassRefRequested != nullptr && !pClass->IsDerivedFrom(pClassRefRequested))
        AfxThrowArchiveException(CArchiveException::badClass, name);
    DepthGuard depth(m_nDepth, name);
    CObject* pOb = pClass->CreateObject();
    if (pOb == nullptr)
        AfxThrowArchiveException(CArchiveException::badClass, name);
    std::uint32_t nEntry = 0;
    try {
        nEntry = map.AddObject(reader, pOb);
    } catch (const std::bad_alloc&) {
        delete pOb;
        AfxThrowMemoryException();
    } catch (...) {
        delete pOb;
        throw;
    }
    // An object whose reading fails is deleted; what it read before is its
    // own (its destructor ends it), and a later reference to it fails.
    const UINT nOldSchema = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        m_nObjectSchema = nOldSchema;
        if (m_pState != nullptr)
            m_pState->loadMap.Forget(nEntry);
        delete pOb;
        throw;
    }
    m_nObjectSchema = nOldSchema;
    return pOb;
}

// --- Integers -------------------------------------------------------------

CArchive& CArchive::operator<<(BYTE by)
{
    MustStore();
    m_pState->writer->U8(by);
    return *this;
}

CArchive& CArchive::operator<<(WORD w)
{
    MustStore();
    m_pState->writer->U16(w);
    return *this;
}

CArchive& CArchive::operator<<(LONG l)
{
    MustStore();
    m_pState->writer->U32(static_cast<std::uint32_t>(l));
    return *this;
}

CArchive& CArchive::operator<<(DWORD dw)
{
    MustStore();
    m_pState->writer->U32(dw);
    return *this;
}

CArchive& CArchive::operator<<(int i)
{
    MustStore();
    m_pState->writer->U32(static_cast<std::uint32_t>(i));
    return *this;
}

CArchive& CArchive::operator<<(UINT u)
{
    MustStore();
    m_pState->writer->U32(u);
    return *this;
}

CArchive& CArchive::operator<<(short w)
{
    MustStore();
    m_pState->writer->U16(static_cast<std::uint16_t>(w));
    return *this;
}

CArchive& CArchive::operator<<(char ch)
{
    MustStore();
    m_pState->writer->U8(static_cast<std::uint8_t>(ch));
    return *this;
}

CArchive& CArchive::operator<<(LONGLONG n)
{
    MustStore();
    m_pState->writer->U64(static_cast<std::uint64_t>(n));
    return *this;
}

CArchive& CArchive::operator<<(ULONGLONG n)
{
    MustStore();
    m_pState->writer->U64(n);
    return *this;
}

// Floating point as its IEEE bits, little-endian like the rest.
CArchive& CArchive::operator<<(float f)
{
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof f, "a float is 32 bits");
    std::memcpy(&bits, &f, sizeof bits);
    MustStore();
    m_pState->writer->U32(bits);
    return *this;
}

CArchive& CArchive::operator<<(double d)
{
    std::uint64_t bits;
    static_assert(sizeof bits == sizeof d, "a double is 64 bits");
    std::memcpy(&bits, &d, sizeof bits);
    MustStore();
    m_pState->writer->U64(bits);
    return *this;
}

CArchive& CArchive::operator<<(const char* psz)
{
    MustStore();
    const char* p = psz != nullptr ? psz : "";
    m_pState->writer->String(p, std::strlen(p));
    return *this;
}

CArchive& CArchive::operator>>(BYTE& by)
{
    MustLoad();
    by = m_pState->reader->U8();
    return *this;
}

CArchive& CArchive::operator>>(WORD& w)
{
    MustLoad();
    w = m_pState->reader->U16();
    return *this;
}

CArchive& CArchive::operator>>(LONG& l)
{
    MustLoad();
    l = static_cast<LONG>(m_pState->reader->U32());
    return *this;
}

CArchive& CArchive::operator>>(DWORD& dw)
{
    MustLoad();
    dw = m_pState->reader->U32();
    return *this;
}

CArchive& CArchive::operator>>(int& i)
{
    MustLoad();
    i = static_cast<int>(m_pState->reader->U32());
    return *this;
}

CArchive& CArchive::operator>>(UINT& u)
{
    MustLoad();
    u = m_pState->reader->U32();
    return *this;
}

CArchive& CArchive::operator>>(short& w)
{
    MustLoad();
    w = static_cast<short>(m_pState->reader->U16());
    return *this;
}

CArchive& CArchive::operator>>(char& ch)
{
    MustLoad();
    ch = static_cast<char>(m_pState->reader->U8());
    return *this;
}

CArchive& CArchive::operator>>(LONGLONG& n)
{
    MustLoad();
    n = static_cast<LONGLONG>(m_pState->reader->U64());
    return *this;
}

CArchive& CArchive::operator>>(ULONGLONG& n)
{
    MustLoad();
    n = m_pState->reader->U64();
    return *this;
}

CArchive& CArchive::operator>>(float& f)
{
    MustLoad();
    const std::uint32_t bits = m_pState->reader->U32();
    std::memcpy(&f, &bits, sizeof f);
    return *this;
}

CArchive& CArchive::operator>>(double& d)
{
    MustLoad();
    const std::uint64_t bits = m_pState->reader->U64();
    std::memcpy(&d, &bits, sizeof d);
    return *this;
}

CArchive& CArchive::operator<<(const CString& string)
{
    MustStore();
    m_pState->writer->String(string, static_cast<std::size_t>(string.GetLength()));
    return *this;
}

CArchive& CArchive::operator>>(CString& string)
{
    MustLoad();
    bool bWide = false;
    std::string text;
    try {
        text = m_pState->reader->String(bWide);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    string = bWide ? FromUtf16(text) : ToCString(text);
    return *this;
}
