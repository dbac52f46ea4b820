// The bytes of an archive: the buffered reading and writing under CArchive,
// the length prefixes of its strings, the lines of ReadString, and the tags
// by which it writes each class once and each object once. Pure: compiles
// without Windows, so that the decoding of damaged files is fuzzed natively.
//
// The layout is the familiar framework's, so that files move between
// programs built on either:
//
//   string   its length as a byte; 0xFF then a WORD when it is 255 or more;
//            0xFF 0xFFFF then a DWORD when it is 0xFFFE or more (a DWORD of
//            0xFFFFFFFF is followed by a 64-bit length); then the bytes.
//            0xFF 0xFFFE marks UTF-16 text: the length again, then as many
//            16-bit units.
//   object   a WORD tag: 0 for null; 0xFFFF for the first object of a class,
//            followed by the class's schema (WORD), the length of its name
//            (WORD) and the name, then the object; 0x8000 | n for another
//            object of the class read as entry n, then the object; n alone
//            for the object read as entry n, written again. 0x7FFF is
//            followed by a DWORD for an entry of 0x7FFF or more (its top
//            bit set for a class). Classes and objects are numbered
//            together from 1, in the order they first appear.
//
// Every length and entry number is checked against what has been read: a
// length past the end of the source, or a number naming no entry of its
// kind, fails with its fault before anything is allocated for it, so that
// a damaged file can neither crash the reader nor make it ask for
// gigabytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace afx_archive {

// What went wrong in the bytes (CArchiveException's causes).
enum class Fault { generic, endOfFile, badIndex, badClass, badSchema };

constexpr std::uint16_t kNullTag = 0;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000;
constexpr std::uint32_t kMaxEntries = 0x7FFFFFFE;
// A class name longer than this is not one a program declared.
constexpr std::size_t kMaxClassName = 255;

// Where the bytes come from: 0 only at the end.
class Source {
public:
    virtual ~Source() = default;
    virtual std::size_t Read(void* pBuf, std::size_t nCount) = 0;
    // How many bytes are left behind what was read, when that is known.
    virtual bool Remaining(std::uint64_t& nLeft) = 0;
    // Raises the fault; must not return (the framework throws its
    // exception, the fuzzer a C++ one).
    virtual void Fail(Fault fault) = 0;
};

// Where the bytes go.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void Write(const void* pBuf, std::size_t nCount) = 0;
};

class Reader {
public:
    // pBuf (nBufSize bytes) is the caller's, or null for the reader's own.
    Reader(Source& source, std::size_t nBufSize, void* pBuf);
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Up to nCount bytes; fewer only at the end.
    std::size_t ReadSome(void* pBuf, std::size_t nCount);
    // Exactly nCount bytes, or the fault endOfFile.
    void ReadExact(void* pBuf, std::size_t nCount);
    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::uint64_t U64();

    // A length-prefixed string. A UTF-16 one comes back as its bytes, with
    // bWide set.
    std::string String(bool& bWide);
    // The next line without its "\n" or "\r\n"; false at the end with
    // nothing read.
    bool Line(std::string& line);
    // The familiar count: a WORD, or 0xFFFF then a DWORD. With the fewest
    // bytes each counted element takes, a count that a source of known
    // size cannot hold fails with endOfFile.
    std::uint32_t Count();
    std::uint32_t Count(std::size_t nMinBytesEach);

    // Bytes taken from the source but not yet read (given back on close).
    std::size_t Buffered() const { return m_nEnd - m_nPos; }
    // Bytes left, counting the buffered ones, when the source knows.
    bool Remaining(std::uint64_t& nLeft);

    [[noreturn]] void Fail(Fault fault) const;

private:
    bool Fill();
    std::size_t StringLength();

    Source& m_source;
    std::vector<unsigned char> m_own;
    unsigned char* m_pBuf;
    std::size_t m_nSize;
    std::size_t m_nPos = 0;
    std::size_t m_nEnd = 0;
};

class Writer {
public:
    Writer(Sink& sink, std::size_t nBufSize, void* pBuf);
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Write(const void* pBuf, std::size_t nCount);
    void U8(std::uint8_t n) { Write(&n, 1); }
    void U16(std::uint16_t n);
    void U32(std::uint32_t n);
    void U64(std::uint64_t n);
    void String(const char* pch, std::size_t nLength);
    void Count(std::uint32_t n);
    // Hands the buffered bytes to the sink; none is handed an empty write.
    void Flush();
    bool IsBufferEmpty() const { return m_nPos == 0; }

private:
    Sink& m_sink;
    std::vector<unsigned char> m_own;
    unsigned char* m_pBuf;
    std::size_t m_nSize;
    std::size_t m_nPos = 0;
};

// What an object tag read from an archive names.
struct ObjectTag {
    enum Kind { null, newClass, knownClass, object } kind = null;
    // newClass: the class as stored, for the caller to find and add.
    std::uint16_t wSchema = 0;
    std::string className;
    // knownClass: the class entry's; object: the object entry's.
    const void* p = nullptr;
    unsigned nSchema = 0;
};

// The classes and objects of a loading archive, by entry number.
class LoadMap {
public:
    LoadMap();
    // The tag at the reader's position: entry numbers are checked against
    // the map (badIndex for one past it or of the other kind), a class
    // name for its length (badClass when empty or too long).
    ObjectTag ReadTag(Reader& reader) const;
    // Each new class, then each new object, in the order read; entry
    // numbers past kMaxEntries fail with generic.
    void AddClass(Reader& reader, const void* pClass, unsigned nSchema);
    std::uint32_t AddObject(Reader& reader, const void* pObject);
    // An object whose reading failed: later tags naming it fail.
    void Forget(std::uint32_t nEntry);

private:
    struct Entry {
        bool bClass;
        const void* p;
        unsigned nSchema;
    };
    std::vector<Entry> m_entries;
};

// The classes and objects of a storing archive, by address.
class StoreMap {
public:
    // 0 when not yet written.
    std::uint32_t Find(const void* p) const;
    // The next entry number for p; 0 once kMaxEntries are taken.
    std::uint32_t Add(const void* p);

private:
    std::unordered_map<const void*, std::uint32_t> m_entries;
    std::uint32_t m_nNext = 1;
};

void WriteNull(Writer& writer);
void WriteObjectRef(Writer& writer, std::uint32_t nEntry);
void WriteClassRef(Writer& writer, std::uint32_t nEntry);
void WriteNewClass(Writer& writer, std::uint16_t wSchema, const char* pszName);

}  // namespace afx_archive
