#include "version/versionblock_logic.h"

#include <cstring>
#include <string>

#include "version/ansi1252_logic.h"
#include "version/versioninfo_logic.h"

namespace qv {

namespace {

// A search goes no deeper than a String entry: the root (0), StringFileInfo
// (1), a string table (2), its entries (3). Nothing that the library or the
// version tool asks for lies deeper.
constexpr int kDeepest = 3;

// The smallest root: a 16-bit node's header and a one-letter key.
constexpr std::size_t kSmallestRoot = 6;

const char kTooShort[] = "its version resource is too short for a version block";
const char kRootTooShort[] = "its version block is too short to hold its root";
const char kRootLong[] = "its version block is longer than its version resource";
const char kNoRoom[] = "its version block leaves no room for the copies of its texts";
const char kNodePast[] = "a node of its version block runs past the block";
const char kKeyPast[] = "a key of its version block runs past its node";
const char kNoType[] = "a node of its version block is neither a text nor bytes";
const char kValuePast[] = "a value of its version block runs past the block";
const char kEmptyNamed[] = "a node of its version block has a key but a length of 0";

std::uint16_t Word(const std::uint8_t* p, std::size_t offset)
{
    return static_cast<std::uint16_t>(p[offset] | p[offset + 1] << 8);
}

// The next 4-byte boundary from a node's start.
std::size_t Align(std::size_t node, std::size_t offset)
{
    return node + ((offset - node + 3) & ~static_cast<std::size_t>(3));
}

// The sizes of a node's header and of a character of its key in the two
// layouts. The damage rule is compiled for each layout, so that its walk
// over every key does not ask at every character which one it is in.
template <bool Wide>
struct Layout {
    static constexpr std::size_t kHeader = Wide ? 6 : 4;
    static constexpr std::size_t kChar = Wide ? 2 : 1;
};

// One node, read within the root's bytes [0, rootEnd).
struct Node {
    std::size_t offset = 0;
    std::size_t end = 0;  // offset + wLength
    std::uint16_t wLength = 0;
    std::uint16_t wValueLength = 0;
    std::uint16_t wType = 0;  // of a 32-bit node; 0 for a 16-bit one
    std::size_t key = 0;
    std::size_t keyChars = 0;
    std::size_t value = 0;
    std::size_t valueBytes = 0;
    std::size_t children = 0;

    // The system takes every type but 0 for a text, counted in UTF-16 units.
    bool IsText() const { return wType != 0; }
};

// Where the terminator of the key that starts at `at` lies, or `end` when
// none lies whole before end. Finding the keys' ends is most of the damage
// rule's work, and it runs on every block that the library reads.
template <bool Wide>
std::size_t KeyTerminator(const std::uint8_t* p, std::size_t at, std::size_t end);

template <>
std::size_t KeyTerminator<false>(const std::uint8_t* p, std::size_t at, std::size_t end)
{
    const void* pNul = std::memchr(p + at, 0, end - at);
    return pNul != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(pNul) - p) : end;
}

template <>
std::size_t KeyTerminator<true>(const std::uint8_t* p, std::size_t at, std::size_t end)
{
    // Two UTF-16 units at a time: a 32-bit word holds a unit of 0 in either
    // half exactly when subtracting 1 from each half sets a top bit that the
    // half itself does not have. Which half is told from the bytes, so that
    // the answer does not depend on the host's byte order.
    for (; end - at >= 4; at += 4) {
        std::uint32_t units;
        std::memcpy(&units, p + at, sizeof units);
        if (((units - 0x00010001u) & ~units & 0x80008000u) != 0)
            return Word(p, at) == 0 ? at : at + 2;
    }
    return end - at >= 2 && Word(p, at) == 0 ? at : end;
}

// Reads the node at offset: nullptr, or why its header, its length or its
// key with the terminator do not lie inside the root. A node may run past
// its parent. Made part of each level of the damage walk: called, with its
// node handed over in memory, it cost the walk more than the reading itself
// on 32-bit x86.
template <bool Wide>
[[gnu::always_inline]] inline const char* ReadNode(const std::uint8_t* p, std::size_t offset, std::size_t rootEnd,
                                                   Node* node)
{
    constexpr std::size_t header = Layout<Wide>::kHeader;
    constexpr std::size_t charSize = Layout<Wide>::kChar;
    if (offset > rootEnd || rootEnd - offset < header)
        return kNodePast;
    node->offset = offset;
    node->wLength = Word(p, offset);
    node->wValueLength = Word(p, offset + 2);
    node->wType = Wide ? Word(p, offset + 4) : 0;
    if (node->wLength < header || node->wLength > rootEnd - offset)
        return kNodePast;
    node->end = offset + node->wLength;
    node->key = offset + header;
    const std::size_t terminator = KeyTerminator<Wide>(p, node->key, node->end);
    if (terminator == node->end)
        return kKeyPast;
    node->keyChars = (terminator - node->key) / charSize;
    node->value = Align(offset, terminator + charSize);
    node->valueBytes = static_cast<std::size_t>(node->wValueLength) * (node->IsText() ? 2 : 1);
    node->children = Align(offset, node->value + node->valueBytes);
    return nullptr;
}

const char* ReadNode(const std::uint8_t* p, std::size_t offset, std::size_t rootEnd, bool wide, Node* node)
{
    return wide ? ReadNode<true>(p, offset, rootEnd, node) : ReadNode<false>(p, offset, rootEnd, node);
}

// The node at offset and what a search can reach below it, down to
// kDeepest.
template <bool Wide, int Depth>
const char* NodeDamage(const std::uint8_t* p, std::size_t offset, std::size_t rootEnd)
{
    Node node;
    if (const char* damage = ReadNode<Wide>(p, offset, rootEnd, &node))
        return damage;
    if (node.wType > 1)
        return kNoType;
    // A value may run past its node (a text counted in bytes runs into the
    // entry behind it), but not past the root.
    if (node.value > rootEnd || rootEnd - node.value < node.valueBytes)
        return kValuePast;
    if constexpr (Depth == kDeepest) {
        return nullptr;
    } else {
        for (std::size_t child = node.children; child < node.end;) {
            if (rootEnd - child < 2)
                return kNodePast;
            const std::size_t wLength = Word(p, child);
            // A search compares a child's key before it looks at the
            // length, and ends at a child of length 0: one whose key is
            // empty matches no name and ends it. One with a key would be
            // taken, and lead the search to wherever its value length
            // points.
            if (wLength == 0) {
                if (rootEnd - child < Layout<Wide>::kHeader + Layout<Wide>::kChar)
                    return kNodePast;
                const std::size_t key = child + Layout<Wide>::kHeader;
                if ((Wide ? Word(p, key) : p[key]) != 0)
                    return kEmptyNamed;
                break;
            }
            if (const char* damage = NodeDamage<Wide, Depth + 1>(p, child, rootEnd))
                return damage;
            child = Align(child, child + wLength);
        }
        return nullptr;
    }
}

std::size_t ResourceBytes(std::size_t cbBuffer, ModuleFormat format)
{
    const std::size_t cbResource = format == ModuleFormat::Pe ? (cbBuffer < 4 ? 0 : (cbBuffer - 4) / 2)
                                                              : cbBuffer / 4 + 52;
    return cbResource < cbBuffer ? cbResource : cbBuffer;
}

char FoldAscii(unsigned c)
{
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

// Whether a node's key is the path component, without regard to ASCII
// case. The component's bytes are ANSI; a 32-bit key's units are compared
// with their characters.
bool KeyMatches(const std::uint8_t* p, const Node& node, std::string_view component, bool wide)
{
    if (node.keyChars != component.size())
        return false;
    for (std::size_t i = 0; i < component.size(); ++i) {
        const unsigned want = wide ? UnitFromAnsi(static_cast<std::uint8_t>(component[i]))
                                   : static_cast<std::uint8_t>(component[i]);
        const unsigned have = wide ? Word(p, node.key + 2 * i) : p[node.key + i];
        if (have != want && (want >= 0x80 || have >= 0x80 || FoldAscii(have) != FoldAscii(want)))
            return false;
    }
    return true;
}

}  // namespace

bool IsBlock16(const std::uint8_t* pBlock, std::size_t cbBlock)
{
    // The system reads that byte as a signed character.
    return cbBlock > 4 && pBlock[4] >= 0x20 && pBlock[4] < 0x80;
}

const char* VersionBlockDamage(const void* pBlock, std::size_t cbBuffer, ModuleFormat format)
{
    const std::uint8_t* const p = static_cast<const std::uint8_t*>(pBlock);
    const std::size_t cbResource = ResourceBytes(cbBuffer, format);
    if (p == nullptr || cbResource < kSmallestRoot)
        return kTooShort;
    // The bytes of the buffer behind the resource are whatever the memory
    // held: a block that runs into them reads garbage, and a 32-bit one
    // writes its copies behind the buffer.
    const std::size_t rootEnd = Word(p, 0);
    if (rootEnd > cbResource)
        return kRootLong;
    if (rootEnd < kSmallestRoot)
        return kRootTooShort;
    const bool wide = !IsBlock16(p, rootEnd);
    // Texts of a 16-bit block are handed back in place; those of a 32-bit
    // one are copied behind the block, which a PE module's buffer always
    // has room for.
    if (wide && 2 * rootEnd + 4 > cbBuffer)
        return kNoRoom;
    return wide ? NodeDamage<true, 0>(p, 0, rootEnd) : NodeDamage<false, 0>(p, 0, rootEnd);
}

std::size_t VersionBufferSize(std::size_t cbResource, ModuleFormat format)
{
    if (format == ModuleFormat::Pe)
        return cbResource * 2 + 4;
    return cbResource > 52 ? (cbResource - 52) * 4 : 0;
}

VersionBuffer::VersionBuffer(const std::uint8_t* pResource, std::size_t cbResource, ModuleFormat format)
    : m_bytes(VersionBufferSize(cbResource, format), 0)
{
    const std::size_t cbCopy = cbResource < m_bytes.size() ? cbResource : m_bytes.size();
    for (std::size_t i = 0; i < cbCopy; ++i)
        m_bytes[i] = pResource[i];
    if (m_bytes.size() < 6 || IsBlock16(m_bytes.data(), m_bytes.size()))
        return;
    const std::size_t wLength = Word(m_bytes.data(), 0);
    if (m_bytes.size() >= wLength + 4) {
        static const char kSignature[4] = {'F', 'E', '2', 'X'};
        for (std::size_t i = 0; i < 4; ++i)
            m_bytes[wLength + i] = static_cast<std::uint8_t>(kSignature[i]);
    }
}

bool VersionBuffer::QueryValue(std::string_view path, const std::uint8_t** ppValue, std::uint32_t* pcbValue)
{
    *ppValue = nullptr;
    *pcbValue = 0;
    const std::uint8_t* const p = m_bytes.data();
    const std::size_t size = m_bytes.size();
    if (size < 6)
        return false;
    const bool wide = !IsBlock16(p, size);
    const std::size_t rootLength = Word(p, 0);
    const std::size_t rootEnd = rootLength < size ? rootLength : size;
    Node node;
    if (ReadNode(p, 0, rootEnd, wide, &node) != nullptr)
        return false;
    std::size_t at = 0;
    while (at < path.size()) {
        const std::size_t slash = path.find('\\', at);
        const std::size_t stop = slash == std::string_view::npos ? path.size() : slash;
        if (stop == at) {
            ++at;
            continue;
        }
        const std::string_view component = path.substr(at, stop - at);
        bool found = false;
        for (std::size_t child = node.children; child < node.end;) {
            // A child of length 0 ends the search; in a sound block its key
            // is empty and matches no name.
            if (rootEnd - child < 2 || Word(p, child) == 0)
                return false;
            Node candidate;
            if (ReadNode(p, child, rootEnd, wide, &candidate) != nullptr)
                return false;
            if (KeyMatches(p, candidate, component, wide)) {
                node = candidate;
                found = true;
                break;
            }
            child = Align(child, child + candidate.wLength);
        }
        if (!found)
            return false;
        at = stop;
    }
    if (!wide || !node.IsText()) {
        if (node.value > size)
            return true;
        *ppValue = p + node.value;
        *pcbValue = node.wValueLength;
        return true;
    }
    // The ANSI copy of a text lies at its own offset behind the root's
    // length and four bytes, with room up to the root's length.
    const std::size_t ansi = rootLength + 4 + node.value;
    if (ansi <= size)
        *ppValue = p + ansi;
    const std::size_t units = node.wValueLength;
    if (units == 0 || node.value > rootLength || units > rootLength - node.value || ansi + units > size ||
        node.value + 2 * units > size)
        return true;
    for (std::size_t i = 0; i < units; ++i)
        m_bytes[ansi + i] = AnsiFromUnit(Word(p, node.value + 2 * i));
    *pcbValue = static_cast<std::uint32_t>(units);
    return true;
}

bool VersionBuffer::QueryValue(std::string_view path, std::string_view* pValue)
{
    const std::uint8_t* pAnswer = nullptr;
    std::uint32_t cbAnswer = 0;
    *pValue = {};
    if (!QueryValue(path, &pAnswer, &cbAnswer) || pAnswer == nullptr)
        return false;
    *pValue = BoundedValue(m_bytes.data(), m_bytes.size(), pAnswer, cbAnswer);
    return true;
}

std::string_view VersionBuffer::Query(const char* pszKey)
{
    std::string_view value;
    if (!QueryValue(std::string(kRecordStringPath) + pszKey, &value))
        return {};
    return ValueText(value.data(), value.size());
}

}  // namespace qv
