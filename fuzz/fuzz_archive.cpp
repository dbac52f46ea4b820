// Any bytes as an archive: read as a run of integers, strings, lines,
// counts and objects of two classes (one holding another object), they
// fail with a fault or read back, never read outside the input, never make
// a string longer than the input, never pass a count of elements that the
// input cannot hold (where its size is known), and every object tag names
// an object that was made. With the first byte's top bit set, the rest is written as
// strings and counts instead, and must read back as written.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/src/files/archive_logic.h"

namespace {

struct FuzzFault {
    afx_archive::Fault fault;
};

class BytesSource : public afx_archive::Source {
public:
    BytesSource(const std::uint8_t* p, std::size_t n, bool bKnown) : m_p(p), m_n(n), m_bKnown(bKnown) {}

    std::size_t Read(void* pBuf, std::size_t nCount) override
    {
        // A source of unknown size reads short now and then, as a pipe does.
        std::size_t n = std::min(nCount, m_n - m_pos);
        if (!m_bKnown)
            n = std::min(n, 1 + m_pos % 13);
        std::memcpy(pBuf, m_p + m_pos, n);
        m_pos += n;
        return n;
    }
    bool Remaining(std::uint64_t& nLeft) override
    {
        nLeft = m_n - m_pos;
        return m_bKnown;
    }
    void Fail(afx_archive::Fault fault) override { throw FuzzFault{fault}; }

private:
    const std::uint8_t* m_p;
    std::size_t m_n;
    std::size_t m_pos = 0;
    bool m_bKnown;
};

class VectorSink : public afx_archive::Sink {
public:
    void Write(const void* pBuf, std::size_t nCount) override
    {
        const auto* p = static_cast<const std::uint8_t*>(pBuf);
        bytes.insert(bytes.end(), p, p + nCount);
    }
    std::vector<std::uint8_t> bytes;
};

// The two classes: "Pair" (schema 1) holds a string and another object,
// "Word" (schema 2) a number.
struct FakeClass {
    const char* name;
    std::uint16_t wSchema;
};
const FakeClass kClasses[] = {{"Pair", 1}, {"Word", 2}};

struct FakeObject {
    const FakeClass* pClass;
};

class Decoder {
public:
    Decoder(afx_archive::Reader& reader, std::size_t nInput) : m_reader(reader), m_nInput(nInput) {}

    void Object(int nDepth)
    {
        if (nDepth > 64)
            return;
        const afx_archive::ObjectTag tag = m_map.ReadTag(m_reader);
        const FakeClass* pClass = nullptr;
        switch (tag.kind) {
        case afx_archive::ObjectTag::null:
            return;
        case afx_archive::ObjectTag::object:
            Made(tag.p);
            return;
        case afx_archive::ObjectTag::newClass:
            if (tag.className.empty() || tag.className.size() > afx_archive::kMaxClassName)
                std::abort();
            for (const FakeClass& c : kClasses)
                if (tag.className == c.name)
                    pClass = &c;
            if (pClass == nullptr)
                m_reader.Fail(afx_archive::Fault::badClass);
            if (pClass->wSchema != tag.wSchema)
                m_reader.Fail(afx_archive::Fault::badSchema);
            m_map.AddClass(m_reader, pClass, tag.wSchema);
            break;
        case afx_archive::ObjectTag::knownClass:
            pClass = static_cast<const FakeClass*>(tag.p);
            if (pClass != &kClasses[0] && pClass != &kClasses[1])
                std::abort();  // a class entry that is no class
            break;
        }
        m_objects.push_back(std::make_unique<FakeObject>(FakeObject{pClass}));
        m_map.AddObject(m_reader, m_objects.back().get());
        if (pClass == &kClasses[0]) {
            String();
            Object(nDepth + 1);
        } else {
            m_reader.U32();
        }
    }

    void String()
    {
        bool bWide = false;
        const std::string text = m_reader.String(bWide);
        if (text.size() > m_nInput)
            std::abort();  // more than the input held
    }

    void Run()
    {
        for (;;) {
            std::uint8_t op;
            if (m_reader.ReadSome(&op, 1) == 0)
                return;
            switch (op % 8) {
            case 0:
                m_reader.U16();
                break;
            case 1:
                m_reader.U64();
                break;
            case 2:
                String();
                break;
            case 3: {
                std::string line;
                m_reader.Line(line);
                if (line.size() > m_nInput || line.find('\n') != std::string::npos)
                    std::abort();
                break;
            }
            case 4:
                m_reader.Count();
                break;
            case 7: {
                // A count of elements of so many bytes each: passed only
                // when the bytes left can hold them, where that is known.
                const std::size_t nMinBytes = 1 + op / 8 % 8;
                const std::uint32_t nCount = m_reader.Count(nMinBytes);
                std::uint64_t nLeft = 0;
                if (m_reader.Remaining(nLeft) && static_cast<std::uint64_t>(nCount) * nMinBytes > nLeft)
                    std::abort();
                break;
            }
            default:
                Object(0);
                break;
            }
        }
    }

private:
    void Made(const void* p) const
    {
        for (const auto& o : m_objects)
            if (o.get() == p)
                return;
        std::abort();  // a tag that names no object made
    }

    afx_archive::Reader& m_reader;
    std::size_t m_nInput;
    afx_archive::LoadMap m_map;
    std::vector<std::unique_ptr<FakeObject>> m_objects;
};

void RoundTrip(const std::uint8_t* data, std::size_t size, std::size_t nBufSize)
{
    // The input cut into strings at each zero byte, each repeated by the
    // byte after it so that every length prefix is reached.
    std::vector<std::string> strings;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i)
        if (i == size || data[i] == 0) {
            std::string s(reinterpret_cast<const char*>(data + start), i - start);
            const std::size_t nRepeat = i + 1 < size ? data[i + 1] * 64u : 1;
            std::string repeated;
            for (std::size_t r = 0; r < nRepeat && repeated.size() < 0x10100; ++r)
                repeated += s;
            strings.push_back(repeated);
            start = i + 1;
        }
    VectorSink sink;
    {
        afx_archive::Writer writer(sink, nBufSize, nullptr);
        for (const std::string& s : strings) {
            writer.Count(static_cast<std::uint32_t>(s.size() * 7));
            writer.String(s.data(), s.size());
        }
        writer.Flush();
    }
    BytesSource source(sink.bytes.data(), sink.bytes.size(), (size & 1) != 0);
    afx_archive::Reader reader(source, nBufSize, nullptr);
    for (const std::string& s : strings) {
        bool bWide = true;
        if (reader.Count() != static_cast<std::uint32_t>(s.size() * 7) || reader.String(bWide) != s || bWide)
            std::abort();
    }
    std::uint8_t extra;
    if (reader.ReadSome(&extra, 1) != 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t nBufSize = 1 + (data[0] & 0x3F) * 7;
    if (data[0] & 0x80) {
        RoundTrip(data + 1, size - 1, nBufSize);
        return 0;
    }
    BytesSource source(data + 1, size - 1, (data[0] & 0x40) != 0);
    afx_archive::Reader reader(source, nBufSize, nullptr);
    Decoder decoder(reader, size - 1);
    try {
        decoder.Run();
    } catch (const FuzzFault&) {
    }
    return 0;
}
