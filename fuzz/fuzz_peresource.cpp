// Any bytes as a module file, and mutants of two small sound modules (a PE
// one and an NE one, each with a version resource): finding the version
// resource reads nothing outside the file, a resource found lies whole
// inside it, as does every resource marked whole, and the block found is
// read by the library's rules without leaving its buffer.
//
// The input's first byte picks the case: 0 the input itself is the file;
// 1 the PE module, 2 the NE module, each changed by the rest of the input,
// three bytes a change (an offset of two bytes, taken modulo the module's
// size, and the byte written there); with bit 2 set the module is also
// cut short at the offset of the input's last two bytes. Mutants of a sound
// module reach the headers' and directories' rules that random bytes of
// the 512 the fuzzer writes seldom reach.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "version/peresource_logic.h"
#include "version/versionblock_logic.h"
#include "version/versioninfo_logic.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::size_t at, std::uint32_t value)
{
    if (b.size() < at + 2)
        b.resize(at + 2);
    b[at] = static_cast<std::uint8_t>(value);
    b[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(Bytes& b, std::size_t at, std::uint32_t value)
{
    Put16(b, at, value & 0xFFFF);
    Put16(b, at + 2, value >> 16);
}

void Pad4(Bytes& b)
{
    b.resize((b.size() + 3) / 4 * 4);
}

// One node of a version block: in the 32-bit layout a UTF-16 key and
// wType, in the 16-bit one an 8-bit key. A text value counts characters
// (32-bit) or bytes (16-bit), with its terminator; a text node with
// children (a table) has no value.
struct Node {
    std::string key;
    bool text;
    std::string value;
    std::vector<Node> children;
};

Bytes Encode(const Node& node, bool wide)
{
    Bytes b(wide ? 6 : 4, 0);
    for (const char c : node.key) {
        b.push_back(static_cast<std::uint8_t>(c));
        if (wide)
            b.push_back(0);
    }
    b.push_back(0);
    if (wide)
        b.push_back(0);
    Pad4(b);
    const bool hasText = node.text && node.children.empty();
    std::size_t valueLength = node.value.size();
    for (const char c : node.value) {
        b.push_back(static_cast<std::uint8_t>(c));
        if (wide && node.text)
            b.push_back(0);
    }
    if (hasText) {
        b.push_back(0);
        if (wide)
            b.push_back(0);
        ++valueLength;
    }
    for (const Node& child : node.children) {
        Pad4(b);
        const Bytes encoded = Encode(child, wide);
        b.insert(b.end(), encoded.begin(), encoded.end());
    }
    Put16(b, 0, static_cast<std::uint32_t>(b.size()));
    Put16(b, 2, static_cast<std::uint32_t>(wide && node.text ? valueLength : node.value.size() + hasText));
    if (wide)
        Put16(b, 4, node.text ? 1 : 0);
    return b;
}

Bytes Block(bool wide)
{
    std::string fixed(52, '\0');
    const std::uint8_t head[] = {0xBD, 0x04, 0xEF, 0xFE, 0, 0, 1, 0, 0x4B, 0x00, 0x06, 0x00, 0x16, 0, 0xD7, 0x07};
    for (std::size_t i = 0; i < sizeof head; ++i)
        fixed[i] = static_cast<char>(head[i]);
    const Node root{"VS_VERSION_INFO", false, fixed, {
        {"StringFileInfo", true, "", {
            {"040904E4", true, "", {
                {"InternalName", true, "fuzz", {}},
                {"ProductVersion", true, "6.75.2007.22", {}},
            }},
        }},
        {"VarFileInfo", true, "", {{"Translation", false, std::string("\x09\x04\xE4\x04", 4), {}}}},
    }};
    return Encode(root, wide);
}

// A PE module of one section, .rsrc, whose resource directory holds type
// 16, name 1, language 0409, and the block.
Bytes PeModule()
{
    Bytes b(0x200, 0);
    Put16(b, 0, 0x5A4D);
    Put32(b, 0x3C, 0x40);
    Put32(b, 0x40, 0x00004550);
    Put16(b, 0x44, 0x14C);
    Put16(b, 0x46, 1);       // sections
    Put16(b, 0x54, 0xE0);    // optional header's size
    Put16(b, 0x58, 0x10B);
    Put32(b, 0x58 + 32, 0x1000);  // section alignment
    Put32(b, 0x58 + 36, 0x200);   // file alignment
    Put32(b, 0x58 + 56, 0x2000);  // size of image
    Put32(b, 0x58 + 60, 0x200);   // size of headers
    Put32(b, 0x58 + 92, 16);
    const std::size_t table = 0x58 + 0xE0;
    const std::uint8_t name[] = {'.', 'r', 's', 'r', 'c'};
    for (std::size_t i = 0; i < sizeof name; ++i)
        b[table + i] = name[i];

    Bytes rsrc;
    auto directory = [&rsrc](std::uint32_t id, std::uint32_t target) {
        const std::size_t at = rsrc.size();
        Put16(rsrc, at + 14, 1);
        Put32(rsrc, at + 16, id);
        Put32(rsrc, at + 20, target);
    };
    directory(16, 0x80000018);
    directory(1, 0x80000030);
    directory(0x409, 0x48);
    const Bytes block = Block(true);
    Put32(rsrc, 0x48, 0x1000 + 0x58);
    Put32(rsrc, 0x4C, static_cast<std::uint32_t>(block.size()));
    rsrc.resize(0x58);
    rsrc.insert(rsrc.end(), block.begin(), block.end());
    const std::uint32_t size = static_cast<std::uint32_t>(rsrc.size());
    Put32(b, 0x58 + 96 + 16, 0x1000);
    Put32(b, 0x58 + 96 + 20, size);
    Put32(b, table + 8, size);
    Put32(b, table + 12, 0x1000);
    Put32(b, table + 16, (size + 0x1FF) / 0x200 * 0x200);
    Put32(b, table + 20, 0x200);
    Put32(b, table + 36, 0x40000040);
    rsrc.resize((size + 0x1FF) / 0x200 * 0x200);
    b.insert(b.end(), rsrc.begin(), rsrc.end());
    return b;
}

// An NE module whose resource table holds type 0x8010, name 0x8001, and
// its resident names behind the table.
Bytes NeModule()
{
    Bytes b(0x80, 0);
    Put16(b, 0, 0x5A4D);
    Put32(b, 0x3C, 0x40);
    Put16(b, 0x40, 0x454E);
    const std::size_t table = 0x40;  // from the NE header
    Put16(b, 0x40 + 0x24, table);
    Put16(b, 0x40 + 0x26, table + 2 + 8 + 12 + 2);
    const Bytes block = Block(false);
    const std::size_t at = 0x40 + table;
    Put16(b, at, 0);  // shift
    Put16(b, at + 2, 0x8010);
    Put16(b, at + 4, 1);
    Put16(b, at + 10, 0x100);
    Put16(b, at + 12, static_cast<std::uint32_t>(block.size()));
    Put16(b, at + 16, 0x8001);
    b.resize(0x100, 0);
    b.insert(b.end(), block.begin(), block.end());
    return b;
}

// The same bytes read a page at a time, as the version tool reads a file;
// pages of a few bytes, so that the reader's few pages are let go and read
// again in every module.
class Paged : public qv::FileBytes {
public:
    Paged(const std::uint8_t* p, std::size_t n, std::size_t cbPage) : FileBytes(n, cbPage), m_p(p) {}

private:
    bool ReadAt(std::size_t offset, std::size_t count, std::uint8_t* pOut) override
    {
        if (offset > Size() || count > Size() - offset)
            std::abort();
        std::copy(m_p + offset, m_p + offset + count, pOut);
        return true;
    }
    const std::uint8_t* m_p;
};

void Check(const std::uint8_t* data, std::size_t size)
{
    const qv::VersionResourceLocation location = qv::LocateVersionResource(data, size);
    // Read a page at a time, the answer is the same.
    Paged paged(data, size, 1 + size % 61);
    const qv::VersionResourceLocation pages = qv::LocateVersionResource(paged);
    if (paged.Failed() || pages.status != location.status || pages.problem != location.problem ||
        pages.format != location.format || pages.chosen != location.chosen ||
        pages.resources.size() != location.resources.size())
        std::abort();
    for (std::size_t i = 0; i < pages.resources.size(); ++i) {
        const qv::VersionResource& a = pages.resources[i];
        const qv::VersionResource& b = location.resources[i];
        if (a.language != b.language || a.offset != b.offset || a.size != b.size || a.whole != b.whole ||
            a.inImage != b.inImage)
            std::abort();
    }
    for (const qv::VersionResource& resource : location.resources) {
        if (resource.whole && (resource.offset > size || resource.size > size - resource.offset))
            std::abort();
    }
    if (location.status != qv::VersionResourceLocation::Status::Found)
        return;
    if (location.chosen >= location.resources.size() || !location.resources[location.chosen].whole)
        std::abort();
    const qv::VersionResource& resource = location.resources[location.chosen];
    qv::VersionBuffer buffer(data + resource.offset, resource.size, location.format);
    if (qv::VersionBlockDamage(buffer.Data(), buffer.Size(), location.format) == nullptr) {
        qv::VersionRecord record = {};
        qv::FillVersionRecord(record, [&buffer](const char* pszKey) { return buffer.Query(pszKey); });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || (data[0] & 3) == 0) {
        Check(data + (size != 0), size - (size != 0));
        return 0;
    }
    static const Bytes pe = PeModule();
    static const Bytes ne = NeModule();
    Bytes module = (data[0] & 3) == 2 ? ne : pe;
    // The sound module itself must be found: a template that the reader
    // refuses would leave every mutant unread.
    static const bool sound = [] {
        for (const Bytes* m : {&pe, &ne}) {
            if (qv::LocateVersionResource(m->data(), m->size()).status != qv::VersionResourceLocation::Status::Found)
                return false;
        }
        return true;
    }();
    if (!sound)
        std::abort();
    std::size_t end = size;
    if ((data[0] & 4) != 0 && size >= 3) {
        module.resize((data[size - 2] | data[size - 1] << 8) % (module.size() + 1));
        end -= 2;
    }
    for (std::size_t i = 1; i + 3 <= end && !module.empty(); i += 3)
        module[(data[i] | data[i + 1] << 8) % module.size()] = data[i + 2];
    // Its own copy, just as long, so that the sanitizer sees every read
    // past its end.
    const std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[module.size()]);
    std::copy(module.begin(), module.end(), copy.get());
    Check(copy.get(), module.size());
    return 0;
}
