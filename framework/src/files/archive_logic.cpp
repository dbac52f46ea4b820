/*
 * Turns raw bytes into archive values and back, in little-endian order, and numbers the classes
 * and objects met on the way. Reader draws on its Source through one buffer, and its decoding
 * calls end in ReadExact, so running out of bytes surfaces as a fault from the source. Writer
 * mirrors it, passing bytes to its Sink when the buffer is full or Flush is called; nothing here
 * flushes on destruction, so the owner must do so. LoadMap and StoreMap each hand out numbers from
 * 1, and these agree only if both sides add classes and objects in the same order.
 */
#include "framework/src/files/archive_logic.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace afx_archive {

namespace {

// A string is read in pieces of at most this, so that a length whose end
// is not known in advance grows the string only as far as bytes arrive.
constexpr std::size_t kPiece = 64 * 1024;
constexpr std::size_t kMinBuffer = 16;

// A length as a size; one no memory can hold becomes the largest, which no
// source has bytes for.
std::size_t ToSize(std::uint64_t n)
{
    // Narrowing and comparing back detects a value too wide for size_t: with 32 bits, 0x100000005
    // narrows to 5, so SIZE_MAX is returned instead of a wrongly short length.
    const auto nSize = static_cast<std::size_t>(n);
    return static_cast<std::uint64_t>(nSize) == n ? nSize : SIZE_MAX;
}

}  // namespace

Reader::Reader(Source& source, std::size_t nBufSize, void* pBuf)
    : m_source(source), m_pBuf(static_cast<unsigned char*>(pBuf)), m_nSize(nBufSize)
{
    // A caller's buffer under 16 bytes is left unused in favour of the reader's own. A null buffer
    // with size 4096 gives 4096 owned bytes; one of 8 bytes gives 16.
    if (m_pBuf == nullptr || m_nSize < kMinBuffer) {
        m_own.resize(std::max(m_nSize, kMinBuffer));
        m_pBuf = m_own.data();
        m_nSize = m_own.size();
    }
}

void Reader::Fail(Fault fault) const
{
    m_source.Fail(fault);
    std::abort();  // a source whose Fail returned
}

// Call this only when the buffer is used up, because it overwrites the buffer from the start. At
// the end of the source both positions are 0, so Buffered() gives 0.
bool Reader::Fill()
{
    m_nPos = 0;
    m_nEnd = m_source.Read(m_pBuf, m_nSize);
    return m_nEnd != 0;
}

std::size_t Reader::ReadSome(void* pBuf, std::size_t nCount)
{
    auto* pOut = static_cast<unsigned char*>(pBuf);
    std::size_t nDone = 0;
    while (nDone < nCount) {
        if (m_nPos == m_nEnd) {
            // A large read goes straight to the caller's memory.
            if (nCount - nDone >= m_nSize) {
                const std::size_t n = m_source.Read(pOut + nDone, nCount - nDone);
                nDone += n;
                // Only a read of 0 means the end; a short read just goes round the loop again for
                // the rest.
                if (n == 0)
                    break;
                continue;
            }
            if (!Fill())
                break;
        }
        // Buffered bytes go out first, which keeps the order. With 10 left in a 4096-byte buffer
        // and 5000 asked for, 10 are copied here and the other 4990 are read directly.
        const std::size_t n = std::min(nCount - nDone, m_nEnd - m_nPos);
        std::memcpy(pOut + nDone, m_pBuf + m_nPos, n);
        m_nPos += n;
        nDone += n;
    }
    return nDone;
}

void Reader::ReadExact(void* pBuf, std::size_t nCount)
{
    if (ReadSome(pBuf, nCount) != nCount)
        Fail(Fault::endOfFile);
}

// Little-endian, whatever the machine: the files are the same everywhere.
std::uint8_t Reader::U8()
{
    std::uint8_t n;
    ReadExact(&n, 1);
    return n;
}

std::uint16_t Reader::U16()
{
    unsigned char b[2];
    ReadExact(b, sizeof b);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::uint32_t Reader::U32()
{
    unsigned char b[4];
    ReadExact(b, sizeof b);
    // Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would
    // not fit a signed int.
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::uint64_t Reader::U64()
{
    // The low half is read in a statement of its own: two U32 calls in one expression could run in
    // either order.
    const std::uint64_t nLow = U32();
    return nLow | static_cast<std::uint64_t>(U32()) << 32;
}

bool Reader::Remaining(std::uint64_t& nLeft)
{
    if (!m_source.Remaining(nLeft))
        return false;
    // The source does not count what it has already handed over: 100 left there and 20 unread here
    // make 120.
    nLeft += Buffered();
    return true;
}

// Each all-ones value passes on to the next wider field, so FF 2C 01 is 300. String calls this
// after the UTF-16 mark, so a WORD of 0xFFFE here is a plain length.
std::size_t Reader::StringLength()
{
    std::uint64_t nLength = U8();
    if (nLength == 0xFF) {
        nLength = U16();
        if (nLength == 0xFFFF) {
            nLength = U32();
            if (nLength == 0xFFFFFFFF)
                nLength = U64();
        }
    }
    return ToSize(nLength);
}

std::string Reader::String(bool& bWide)
{
    bWide = false;
    // The UTF-16 mark is 0xFF 0xFFFE, which no length takes.
    unsigned char b = U8();
    std::size_t nLength = 0;
    if (b == 0xFF) {
        const std::uint16_t w = U16();
        if (w == 0xFFFE) {
            bWide = true;
            nLength = StringLength();
        } else if (w == 0xFFFF) {
            std::uint64_t n = U32();
            if (n == 0xFFFFFFFF)
                n = U64();
            nLength = ToSize(n);
        } else {
            nLength = w;
        }
    } else {
        nLength = b;
    }
    std::size_t nBytes = nLength;
    if (bWide) {
        // Doubling a larger length would wrap round to a small byte count. The SIZE_MAX from
        // ToSize is caught here too.
        if (nLength > SIZE_MAX / 2)
            Fail(Fault::endOfFile);
        nBytes = nLength * 2;
    }
    // A length past the end of a source of known size fails at once; one
    // whose end is unknown fails once the bytes run out, having grown the
    // string no further than they went.
    // The source is asked only for a string longer than the buffer holds.
    std::uint64_t nLeft = Buffered();
    // If both tests fail, nLeft is not looked at again and the length stays unproven.
    const bool bKnown = nBytes <= nLeft || Remaining(nLeft);
    if (bKnown && nBytes > nLeft)
        Fail(Fault::endOfFile);
    std::string text;
    // The full size is reserved only when the bytes are known to be there or fit one piece.
    if (bKnown || nBytes <= kPiece)
        text.reserve(nBytes);
    while (text.size() < nBytes) {
        const std::size_t nOld = text.size();
        // With an unknown end, 150000 bytes arrive as 65536, 65536 and 18928, each piece read
        // before the string grows again.
        const std::size_t n = std::min(kPiece, nBytes - nOld);
        text.resize(nOld + n);
        ReadExact(&text[nOld], n);
    }
    return text;
}

bool Reader::Line(std::string& line)
{
    line.clear();
    bool bAny = false;
    for (;;) {
        // A last line without a newline still returns true; the call after it returns false.
        if (m_nPos == m_nEnd && !Fill())
            return bAny;
        bAny = true;
        const unsigned char* pStart = m_pBuf + m_nPos;
        const void* pNewLine = std::memchr(pStart, '\n', m_nEnd - m_nPos);
        if (pNewLine == nullptr) {
            line.append(reinterpret_cast<const char*>(pStart), m_nEnd - m_nPos);
            m_nPos = m_nEnd;
            continue;
        }
        const std::size_t n = static_cast<std::size_t>(static_cast<const unsigned char*>(pNewLine) - pStart);
        line.append(reinterpret_cast<const char*>(pStart), n);
        m_nPos += n + 1;
        // The '\r' is looked for in the joined line, not in the buffer, so a "\r\n" split between
        // two fills is still removed whole. A '\r' at the end of the source with no '\n' after it
        // stays.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    }
}

std::uint32_t Reader::Count()
{
    const std::uint16_t w = U16();
    return w != 0xFFFF ? w : U32();
}

std::uint32_t Reader::Count(std::size_t nMinBytesEach)
{
    const std::uint32_t nCount = Count();
    // The source is asked only for a count that the buffer cannot hold.
    const std::uint64_t nNeeded = static_cast<std::uint64_t>(nCount) * nMinBytesEach;
    std::uint64_t nLeft = Buffered();
    // nNeeded is a 64-bit product, so 0x40000000 elements of 4 bytes do not wrap to 0. If the
    // source cannot tell its size, the count is returned unchecked.
    if (nNeeded > nLeft && Remaining(nLeft) && nNeeded > nLeft)
        Fail(Fault::endOfFile);
    return nCount;
}

Writer::Writer(Sink& sink, std::size_t nBufSize, void* pBuf)
    : m_sink(sink), m_pBuf(static_cast<unsigned char*>(pBuf)), m_nSize(nBufSize)
{
    if (m_pBuf == nullptr || m_nSize < kMinBuffer) {
        m_own.resize(std::max(m_nSize, kMinBuffer));
        m_pBuf = m_own.data();
        m_nSize = m_own.size();
    }
}

void Writer::Write(const void* pBuf, std::size_t nCount)
{
    const auto* pIn = static_cast<const unsigned char*>(pBuf);
    while (nCount != 0) {
        // A full buffer is flushed only when another byte needs room, so it may stay full after a
        // call returns.
        if (m_nPos == m_nSize)
            Flush();
        // Going straight to the sink is allowed only with an empty buffer, or these bytes would
        // overtake older ones. With 10 bytes in a 16-byte buffer, a write of 40 puts 6 in,
        // flushes, and sends 34 directly.
        if (m_nPos == 0 && nCount >= m_nSize) {
            m_sink.Write(pIn, nCount);
            return;
        }
        const std::size_t n = std::min(nCount, m_nSize - m_nPos);
        std::memcpy(m_pBuf + m_nPos, pIn, n);
        m_nPos += n;
        pIn += n;
        nCount -= n;
    }
}

void Writer::Flush()
{
    if (m_nPos == 0)
        return;
    // The bytes count as handed over even if the sink fails, so that a
    // second flush does not write them twice.
    const std::size_t n = m_nPos;
    m_nPos = 0;
    m_sink.Write(m_pBuf, n);
}

void Writer::U16(std::uint16_t n)
{
    const unsigned char b[2] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8)};
    Write(b, sizeof b);
}

void Writer::U32(std::uint32_t n)
{
    const unsigned char b[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                                static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
    Write(b, sizeof b);
}

void Writer::U64(std::uint64_t n)
{
    U32(static_cast<std::uint32_t>(n));
    U32(static_cast<std::uint32_t>(n >> 32));
}

void Writer::String(const char* pch, std::size_t nLength)
{
    // The limits keep lengths apart from the marks: 254 is the longest in one byte, and 255
    // becomes FF FF 00. 65534 must take the DWORD form, since as a WORD it would read back as the
    // UTF-16 mark.
    if (nLength < 0xFF) {
        U8(static_cast<std::uint8_t>(nLength));
    } else if (nLength < 0xFFFE) {
        U8(0xFF);
        U16(static_cast<std::uint16_t>(nLength));
    } else {
        U8(0xFF);
        U16(0xFFFF);
        if (static_cast<std::uint64_t>(nLength) < 0xFFFFFFFF) {
            U32(static_cast<std::uint32_t>(nLength));
        } else {
            U32(0xFFFFFFFF);
            U64(nLength);
        }
    }
    Write(pch, nLength);
}

void Writer::Count(std::uint32_t n)
{
    // 0xFFFF itself takes the long form, because as a WORD it announces the DWORD.
    if (n < 0xFFFF) {
        U16(static_cast<std::uint16_t>(n));
    } else {
        U16(0xFFFF);
        U32(n);
    }
}

// The placeholder makes an entry's index its number and the vector's size the next number to be
// given.
LoadMap::LoadMap()
{
    m_entries.push_back({false, nullptr, 0});  // entry 0: null
}

ObjectTag LoadMap::ReadTag(Reader& reader) const
{
    ObjectTag tag;
    const std::uint16_t w = reader.U16();
    // This test must come first: 0xFFFF also has the class bit set and would otherwise pass for
    // class entry 0x7FFF. The new class is only described here; the caller adds it with AddClass.
    if (w == kNewClassTag) {
        tag.kind = ObjectTag::newClass;
        tag.wSchema = reader.U16();
        const std::uint16_t nName = reader.U16();
        if (nName == 0 || nName > kMaxClassName)
            reader.Fail(Fault::badClass);
        tag.className.resize(nName);
        reader.ReadExact(&tag.className[0], nName);
        return tag;
    }
    bool bClass;
    std::uint32_t nEntry;
    if (w == kBigObjectTag) {
        const std::uint32_t n = reader.U32();
        bClass = (n & kBigClassTag) != 0;
        nEntry = n & ~kBigClassTag;
    } else {
        bClass = (w & kClassTag) != 0;
        // The class bit is taken off to leave the number: 0x8003 is class entry 3.
        nEntry = w & static_cast<std::uint16_t>(~kClassTag);
    }
    if (!bClass && nEntry == 0)
        return tag;  // null
    if (nEntry == 0 || nEntry >= m_entries.size())
        reader.Fail(Fault::badIndex);
    const Entry& entry = m_entries[nEntry];
    // A null pointer marks a forgotten entry, so a tag naming it fails like one of the wrong kind.
    if (entry.bClass != bClass || entry.p == nullptr)
        reader.Fail(Fault::badIndex);
    tag.kind = bClass ? ObjectTag::knownClass : ObjectTag::object;
    tag.p = entry.p;
    tag.nSchema = entry.nSchema;
    return tag;
}

void LoadMap::AddClass(Reader& reader, const void* pClass, unsigned nSchema)
{
    // The size is the number about to be given, so kMaxEntries itself is still handed out. That
    // keeps the top bit free for kBigClassTag.
    if (m_entries.size() > kMaxEntries)
        reader.Fail(Fault::generic);
    m_entries.push_back({true, pClass, nSchema});
}

std::uint32_t LoadMap::AddObject(Reader& reader, const void* pObject)
{
    if (m_entries.size() > kMaxEntries)
        reader.Fail(Fault::generic);
    m_entries.push_back({false, pObject, 0});
    return static_cast<std::uint32_t>(m_entries.size() - 1);
}

void LoadMap::Forget(std::uint32_t nEntry)
{
    // The slot is emptied, not erased, because erasing it would shift the number of every later
    // entry.
    if (nEntry < m_entries.size())
        m_entries[nEntry].p = nullptr;
}

std::uint32_t StoreMap::Find(const void* p) const
{
    const auto it = m_entries.find(p);
    return it != m_entries.end() ? it->second : 0;
}

// Add p only after Find has returned 0: emplace keeps the first number of a known address, while
// m_nNext would still move on.
std::uint32_t StoreMap::Add(const void* p)
{
    if (m_nNext > kMaxEntries)
        return 0;
    m_entries.emplace(p, m_nNext);
    return m_nNext++;
}

void WriteNull(Writer& writer)
{
    writer.U16(kNullTag);
}

void WriteObjectRef(Writer& writer, std::uint32_t nEntry)
{
    if (nEntry < kBigObjectTag) {
        writer.U16(static_cast<std::uint16_t>(nEntry));
    } else {
        writer.U16(kBigObjectTag);
        writer.U32(nEntry);
    }
}

void WriteClassRef(Writer& writer, std::uint32_t nEntry)
{
    // Entry 3 is written as 0x8003 and 0x7FFE is the last to fit. 0x7FFF with the class bit would
    // be 0xFFFF, the tag of a new class.
    if (nEntry < kBigObjectTag) {
        writer.U16(static_cast<std::uint16_t>(kClassTag | nEntry));
    } else {
        writer.U16(kBigObjectTag);
        writer.U32(kBigClassTag | nEntry);
    }
}

void WriteNewClass(Writer& writer, std::uint16_t wSchema, const char* pszName)
{
    // ReadTag refuses names over 255 bytes, so a name of 300 is stored as its first 255. An empty
    // name is written but refused on reading.
    const std::size_t nName = std::min(std::strlen(pszName), kMaxClassName);
    writer.U16(kNewClassTag);
    writer.U16(wSchema);
    writer.U16(static_cast<std::uint16_t>(nName));
    writer.Write(pszName, nName);
}

}  // namespace afx_archive
