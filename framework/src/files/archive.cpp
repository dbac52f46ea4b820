// Archives: the typed reading and writing of a file, and the exception of
// bytes that are not what the reader expects. The bytes themselves are
// archive_logic's; this side gives them a CFile to come from and go to,
// the registered classes to make (serial.h), and the exceptions to throw.
#include "afxarch.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/src/files/archive_logic.h"
#include "framework/src/files/serial.h"

// Each call on a CArchive passes a check of its direction and then goes to a Reader or Writer held
// in its State, which exchanges raw bytes with the CFile through FileSource or FileSink. Objects
// go through WriteObject and ReadObject, which call the object's Serialize, and that may call back
// into the same archive. Both sides enter classes and objects into a map in the same order, so
// that a reference written by number finds the same thing when read. Close or Abort deletes the
// State, and a null State is the mark of a closed archive.
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// Turns a fault of the byte layer into a CArchiveException cause. The switch has no default, so a
// compiler can warn when a new Fault is added; the return after it serves generic and any value
// not listed.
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

// Lets a Reader draw its bytes from a CFile. The file is borrowed and must outlive the archive.
class FileSource : public afx_archive::Source {
public:
    explicit FileSource(CFile* pFile) : m_pFile(pFile) {}

    std::size_t Read(void* pBuf, std::size_t nCount) override
    {
        // Capped, so one call may give less than was asked for: a request of 0x50000000 bytes gets
        // at most 0x40000000, and the count returned says how many came.
        return m_pFile->Read(pBuf, static_cast<UINT>(std::min(nCount, kMaxChunk)));
    }

    // Gives the bytes between the file's position and its end. False means that the length cannot
    // be known, and nLeft is then left untouched.
    bool Remaining(std::uint64_t& nLeft) override
    {
        // A handle that is no disk file (a pipe, a console) has no length
        // to go by, even where the system gives one.
        if (m_pFile->m_hFile != INVALID_HANDLE_VALUE && GetFileType(m_pFile->m_hFile) != FILE_TYPE_DISK)
            return false;
        ULONGLONG nLength = 0;
        ULONGLONG nPosition = 0;
        // A file that cannot tell its length or position is treated like a pipe: the exception
        // ends here, and since it was thrown as a pointer it must be deleted here too.
        try {
            nLength = m_pFile->GetLength();
            nPosition = m_pFile->GetPosition();
        } catch (CException* e) {
            e->Delete();
            return false;
        }
        // Both values are unsigned, so a position beyond the end must not be subtracted: length
        // 100 and position 120 give 0, not a huge number.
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

// Lets a Writer put its bytes into a CFile, which is borrowed like the source's.
class FileSink : public afx_archive::Sink {
public:
    explicit FileSink(CFile* pFile) : m_pFile(pFile) {}

    void Write(const void* pBuf, std::size_t nCount) override
    {
        const auto* p = static_cast<const char*>(pBuf);
        // Unlike FileSource::Read, this has no count to return, so it loops until all is written:
        // 0x90000000 bytes go as 0x40000000, 0x40000000 and 0x10000000. A failure part way leaves
        // as the exception of CFile::Write.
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
    // The length must fit an int, with one place left for the terminating null.
    if (text.size() > static_cast<std::size_t>(INT_MAX) - 1)
        AfxThrowMemoryException();
    return CString(text.data(), static_cast<int>(text.size()));
}

// UTF-16 text of a string stored by a program of wide characters, in the
// user's code page.
CString FromUtf16(const std::string& bytes)
{
    // Two bytes make one unit, low byte first: 0x41 0x00 becomes 0x0041. An odd last byte is
    // dropped by the division, which also keeps the index 2 * i + 1 within the string.
    std::vector<wchar_t> wide(bytes.size() / 2);
    for (std::size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    if (wide.empty())
        return CString();
    // Checked before the cast below, so that the number of units fits an int with room to spare.
    if (wide.size() > static_cast<std::size_t>(INT_MAX) / 4)
        AfxThrowMemoryException();
    const int nWide = static_cast<int>(wide.size());
    // The first call, with no buffer, only measures; the second converts into a buffer of that
    // size. As the length is passed explicitly, nulls inside the text are converted like other
    // characters and no terminator is counted in nNeeded. A result of 0 leaves the text empty.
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

// --- CArchiveException ----------------------------------------------------

CArchiveException::CArchiveException(int cause, const char* pszArchiveName)
    : m_cause(cause), m_strFileName(pszArchiveName)
{
}

CArchiveException::~CArchiveException() = default;

// Throws a pointer to a heap object, so whoever catches it for good must call Delete on it. When
// there is no memory for the exception itself, a memory exception goes out in its place.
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

// --- CArchive -------------------------------------------------------------

struct CArchive::State {
    // Makes exactly one of reader and writer, by the archive's direction. MustLoad and MustStore
    // therefore have to come before any use of either, since the other optional is empty.
    State(CFile* pFile, bool bLoading, std::size_t nBufSize, void* pBuf) : source(pFile), sink(pFile)
    {
        if (bLoading)
            reader.emplace(source, nBufSize, pBuf);
        else
            writer.emplace(sink, nBufSize, pBuf);
    }

    // The source and sink stand before the reader and writer built on them: members are
    // constructed in order of declaration and destroyed in reverse, so they exist for as long as
    // those need them.
    FileSource source;
    FileSink sink;
    std::optional<afx_archive::Reader> reader;
    std::optional<afx_archive::Writer> writer;
    afx_archive::LoadMap loadMap;
    afx_archive::StoreMap storeMap;

    // The one body of every << and >> of a value of fixed size.
    template <typename T>
    static CArchive& Store(CArchive& ar, T value);
    template <typename T>
    static CArchive& Load(CArchive& ar, T& value);
};

namespace {

// Each object read inside the Serialize of another takes a few hundred
// bytes of stack: a damaged file that nests them without end fails instead
// of running the stack out (and so does writing such a chain).
constexpr int kMaxDepth = 1000;

// Counts one level of nesting for as long as it lives, so the count also falls when Serialize
// throws. The constructor throws before it increments, and a destructor does not run for an object
// whose constructor threw, so the count stays balanced. Depths 0 to 999 may enter; the next level
// fails.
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

// An archive stores unless the load bit is set. The count of exceptions in flight is kept so that
// the destructor can tell whether a new one is unwinding the archive. A buffer size of 0 or less
// means 4096 bytes.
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

// Closes an archive that was not closed by hand, but reports no failure, since a destructor must
// not throw; call Close to learn whether the last bytes were written. Made with 0 exceptions in
// flight and destroyed with 1, it skips the flush; made and destroyed with 1, as in cleanup code
// during unwinding, it still flushes.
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

// Must come before any use of the reader. A closed archive is reported first, as genericException,
// whatever its direction was.
void CArchive::MustLoad() const
{
    if (m_pState == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, m_pFile->GetFilePath());
    if (!m_bLoading)
        AfxThrowArchiveException(CArchiveException::writeOnly, m_pFile->GetFilePath());
}

// The counterpart for the writer: after it returns, the State exists and holds a writer.
void CArchive::MustStore() const
{
    if (m_pState == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, m_pFile->GetFilePath());
    if (m_bLoading)
        AfxThrowArchiveException(CArchiveException::readOnly, m_pFile->GetFilePath());
}

// When loading, empty means that no byte read ahead is still waiting; when storing, it is the
// writer's answer. A closed archive counts as empty.
BOOL CArchive::IsBufferEmpty() const
{
    if (m_pState == nullptr)
        return TRUE;
    return m_bLoading ? m_pState->reader->Buffered() == 0 : m_pState->writer->IsBufferEmpty();
}

// Does nothing on a loading or closed archive, where the other calls would throw.
void CArchive::Flush()
{
    if (m_pState != nullptr && !m_bLoading)
        m_pState->writer->Flush();
}

// Ends the archive but leaves the CFile open. A second call does nothing.
void CArchive::Close()
{
    if (m_pState == nullptr)
        return;
    if (!m_bLoading) {
        // Flushed before Abort, which would throw the buffered bytes away. If this throws, the
        // State is still there for the destructor to delete.
        m_pState->writer->Flush();
        Abort();
        return;
    }
    // What the buffer read ahead goes back, for whoever reads the file on.
    const std::size_t nAhead = m_pState->reader->Buffered();
    // The count above had to be taken first, because the reader goes here. With 4096 bytes
    // buffered and 100 used, the file then moves back by 3996. The cast to LONGLONG comes before
    // the minus sign because negating an unsigned count would give a large positive one.
    Abort();
    if (nAhead != 0)
        m_pFile->Seek(-static_cast<LONGLONG>(nAhead), CFile::current);
}

// Drops whatever is buffered, and the maps with it, without writing. Deleting a null State is
// harmless, so it may be called again.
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

// Writes the bare characters, with neither length nor terminator, so operator>> cannot read them
// back as a string. Null writes nothing, though the direction is still checked.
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
    // Assigned whether or not a line was read, so the caller's old text does not survive a FALSE.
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

DWORD CArchive::ReadCount(UINT nMinBytesEach)
{
    MustLoad();
    return m_pState->reader->Count(nMinBytesEach);
}

// The schema stored with the object whose Serialize is now running, or -1 outside of loading an
// object. Asking does not reset it, and nested objects restore it, so Serialize may ask at any
// point.
UINT CArchive::GetObjectSchema()
{
    return m_nObjectSchema;
}

// Writes a null mark, a reference to an object already stored, or a class followed by the object's
// content. Objects are recognised by address, so one that was written must stay alive while the
// archive is in use: another object at the same address would be taken for it.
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
    afx_internal::SerialClass reg;
    // Looked up before anything is written or numbered, so an unregistered class leaves the stream
    // and the map as they were.
    if (!afx_internal::FindSerialClass(pClass, reg))
        AfxThrowArchiveException(CArchiveException::badClass, m_pFile->GetFilePath());
    try {
        // The first object of a class adds the class and then itself to the map, a second one only
        // itself. ReadObject adds in this same order; changing one side alone would make later
        // references point to the wrong entry.
        if (const std::uint32_t nClass = map.Find(pClass)) {
            afx_archive::WriteClassRef(writer, nClass);
        } else {
            if (map.Add(pClass) == 0)
                AfxThrowArchiveException(CArchiveException::genericException, m_pFile->GetFilePath());
            // Only the low 16 bits of the schema are stored, so the VERSIONABLE_SCHEMA flag stays
            // out of the file. ReadObject compares the same 16 bits.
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
    // Serialize serves both directions and so is not const; the cast lets a const object be stored
    // through it.
    const_cast<CObject*>(pOb)->Serialize(*this);
    m_nObjectSchema = nOldSchema;
}

// Reads what WriteObject wrote. The result is null for a null mark, the earlier pointer for a
// reference, or a new object, so the same pointer can be returned more than once and must not be
// deleted once per call. With a class requested, anything not of that class or derived from it
// fails with badClass.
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
        // The object was handed out by an earlier read, so on a mismatch it is not deleted here.
        if (pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
            AfxThrowArchiveException(CArchiveException::badClass, name);
        return pOb;
    }
    case afx_archive::ObjectTag::newClass: {
        afx_internal::SerialClass reg;
        if (!afx_internal::FindSerialClass(tag.className.c_str(), reg))
            AfxThrowArchiveException(CArchiveException::badClass, name);
        // Without the versionable flag the schemas must be equal: a class registered with 3
        // refuses a stored 2. With the flag the 2 is accepted, and Serialize learns of it through
        // GetObjectSchema.
        if (!(reg.nSchema & VERSIONABLE_SCHEMA) && tag.wSchema != (reg.nSchema & 0xFFFF))
            AfxThrowArchiveException(CArchiveException::badSchema, name);
        pClass = reg.pClass;
        nSchema = tag.wSchema;
        try {
            // Entered before its first object, to keep the numbering in step with WriteObject.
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
    // Tested on the class, before an object exists, so nothing of the wrong kind is constructed.
    if (pClassRefRequested != nullptr && !pClass->IsDerivedFrom(pClassRefRequested))
        AfxThrowArchiveException(CArchiveException::badClass, name);
    DepthGuard depth(m_nDepth, name);
    CObject* pOb = pClass->CreateObject();
    if (pOb == nullptr)
        AfxThrowArchiveException(CArchiveException::badClass, name);
    std::uint32_t nEntry = 0;
    try {
        // Entered before its content is read, so that a reference inside Serialize back to this
        // object finds it, though it is then only partly read. Until it is in the map nobody else
        // knows the object, so both handlers delete it.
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
        // The State may be gone by now, if Serialize closed or aborted the archive. Forgetting the
        // entry comes before the delete, so the map does not keep a dangling pointer.
        if (m_pState != nullptr)
            m_pState->loadMap.Forget(nEntry);
        delete pOb;
        throw;
    }
    m_nObjectSchema = nOldSchema;
    return pOb;
}

// --- Values ---------------------------------------------------------------

// Integers at their own width, and floating point as its IEEE bits, all
// little-endian: each value's bits as the unsigned integer of its size.
namespace {

// Picks the unsigned type by size alone: short gives 16 bits, float 32, double 64. Sizes other
// than 1, 2, 4 and 8 fall to 64 bits, where the static_assert in Store and Load stops them.
template <typename T>
using BitsOf = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                                  std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                                     std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;

// Overloads select the width from the type of the bits, so Store needs no switch: 1.0f arrives
// here as 0x3F800000 and is written by U32.
void Put(afx_archive::Writer& writer, std::uint8_t n) { writer.U8(n); }
void Put(afx_archive::Writer& writer, std::uint16_t n) { writer.U16(n); }
void Put(afx_archive::Writer& writer, std::uint32_t n) { writer.U32(n); }
void Put(afx_archive::Writer& writer, std::uint64_t n) { writer.U64(n); }

void Take(afx_archive::Reader& reader, std::uint8_t& n) { n = reader.U8(); }
void Take(afx_archive::Reader& reader, std::uint16_t& n) { n = reader.U16(); }
void Take(afx_archive::Reader& reader, std::uint32_t& n) { n = reader.U32(); }
void Take(afx_archive::Reader& reader, std::uint64_t& n) { n = reader.U64(); }

}  // namespace

// Copies the bits with memcpy rather than converting the number, so a short of -2 goes out as
// 0xFFFE and a double keeps its exact pattern.
template <typename T>
CArchive& CArchive::State::Store(CArchive& ar, T value)
{
    static_assert(std::is_arithmetic<T>::value && sizeof(BitsOf<T>) == sizeof(T), "a value of fixed size");
    BitsOf<T> bits;
    std::memcpy(&bits, &value, sizeof bits);
    ar.MustStore();
    Put(*ar.m_pState->writer, bits);
    return ar;
}

// The value is assigned only after Take has returned, so a read that throws leaves the caller's
// variable unchanged.
template <typename T>
CArchive& CArchive::State::Load(CArchive& ar, T& value)
{
    static_assert(std::is_arithmetic<T>::value && sizeof(BitsOf<T>) == sizeof(T), "a value of fixed size");
    ar.MustLoad();
    BitsOf<T> bits;
    Take(*ar.m_pState->reader, bits);
    std::memcpy(&value, &bits, sizeof value);
    return ar;
}

// Only the bits are stored, with no mark of their type, so values must be read in the order and at
// the widths they were written. LONG, int, DWORD and UINT are distinct types of the same 4 bytes,
// hence an overload for each.
CArchive& CArchive::operator<<(BYTE by) { return State::Store(*this, by); }
CArchive& CArchive::operator<<(WORD w) { return State::Store(*this, w); }
CArchive& CArchive::operator<<(LONG l) { return State::Store(*this, l); }
CArchive& CArchive::operator<<(DWORD dw) { return State::Store(*this, dw); }
CArchive& CArchive::operator<<(int i) { return State::Store(*this, i); }
CArchive& CArchive::operator<<(UINT u) { return State::Store(*this, u); }
CArchive& CArchive::operator<<(short w) { return State::Store(*this, w); }
CArchive& CArchive::operator<<(char ch) { return State::Store(*this, ch); }
CArchive& CArchive::operator<<(LONGLONG n) { return State::Store(*this, n); }
CArchive& CArchive::operator<<(ULONGLONG n) { return State::Store(*this, n); }
CArchive& CArchive::operator<<(float f) { return State::Store(*this, f); }
CArchive& CArchive::operator<<(double d) { return State::Store(*this, d); }

CArchive& CArchive::operator>>(BYTE& by) { return State::Load(*this, by); }
CArchive& CArchive::operator>>(WORD& w) { return State::Load(*this, w); }
CArchive& CArchive::operator>>(LONG& l) { return State::Load(*this, l); }
CArchive& CArchive::operator>>(DWORD& dw) { return State::Load(*this, dw); }
CArchive& CArchive::operator>>(int& i) { return State::Load(*this, i); }
CArchive& CArchive::operator>>(UINT& u) { return State::Load(*this, u); }
CArchive& CArchive::operator>>(short& w) { return State::Load(*this, w); }
CArchive& CArchive::operator>>(char& ch) { return State::Load(*this, ch); }
CArchive& CArchive::operator>>(LONGLONG& n) { return State::Load(*this, n); }
CArchive& CArchive::operator>>(ULONGLONG& n) { return State::Load(*this, n); }
CArchive& CArchive::operator>>(float& f) { return State::Load(*this, f); }
CArchive& CArchive::operator>>(double& d) { return State::Load(*this, d); }

// --- Strings --------------------------------------------------------------

CArchive& CArchive::operator<<(const char* psz)
{
    MustStore();
    // Null is stored as an empty string and reads back as one; the difference is lost.
    const char* p = psz != nullptr ? psz : "";
    m_pState->writer->String(p, std::strlen(p));
    return *this;
}

CArchive& CArchive::operator<<(const CString& string)
{
    MustStore();
    // The length comes from the CString, so a null character inside it does not cut the text short
    // as strlen would.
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
    // The reader reports through bWide whether the bytes are UTF-16 and need converting. The
    // target changes only here, once the whole text has been read.
    string = bWide ? FromUtf16(text) : ToCString(text);
    return *this;
}
