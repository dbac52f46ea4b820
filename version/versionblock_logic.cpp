#include "version/versionblock_logic.h"

#include <string>

#include "version/ansi1252_logic.h"
#include "version/versioninfo_logic.h"

namespace qv {

namespace {

// Deeper than any version block: the string values sit three levels below
// the root.
constexpr int kMaxDepth = 16;

std::uint16_t Word(const std::uint8_t* p, std::size_t offset)
{
    return static_cast<std::uint16_t>(p[offset] | p[offset + 1] << 8);
}

// The next 4-byte boundary from a node's start.
std::size_t Align(std::size_t node, std::size_t offset)
{
    return node + ((offset - node + 3) & ~static_cast<std::size_t>(3));
}

// One node, read within [0, limit) of the bytes.
struct Node {
    std::size_t offset = 0;
    std::size_t end = 0;  // offset + wLength
    std::uint16_t wLength = 0;
    std::uint16_t wValueLength = 0;
    bool text = false;  // wType of a 32-bit node
    std::size_t key = 0;
    std::size_t keyChars = 0;
    std::size_t value = 0;
    std::size_t valueBytes = 0;
    std::size_t children = 0;
};

// Reads the node at offset: false when its header, its length or its key
// with the terminator run past limit.
bool ReadNode(const std::uint8_t* p, std::size_t offset, std::size_t limit, bool wide, Node* node)
{
    const std::size_t header = wide ? 6 : 4;
    const std::size_t charSize = wide ? 2 : 1;
    if (offset > limit || limit - offset < header)
        return false;
    node->offset = offset;
    node->wLength = Word(p, offset);
    node->wValueLength = Word(p, offset + 2);
    node->text = wide && Word(p, offset + 4) != 0;
    if (node->wLength < header || node->wLength > limit - offset)
        return false;
    node->end = offset + node->wLength;
    node->key = offset + header;
    std::size_t at = node->key;
    for (;;) {
        if (node->end - at < charSize)
            return false;
        if ((wide ? Word(p, at) : p[at]) == 0)
            break;
        at += charSize;
    }
    node->keyChars = (at - node->key) / charSize;
    node->value = Align(offset, at + charSize);
    node->valueBytes = static_cast<std::size_t>(node->wValueLength) * (node->text ? 2 : 1);
    node->children = Align(offset, node->value + node->valueBytes);
    return true;
}

std::size_t ResourceBytes(std::size_t cbBuffer, ModuleFormat format)
{
    const std::size_t cbResource = format == ModuleFormat::Pe ? (cbBuffer < 4 ? 0 : (cbBuffer - 4) / 2)
                                                              : cbBuffer / 4 + 52;
    return cbResource < cbBuffer ? cbResource : cbBuffer;
}

const char* NodeDamage(const std::uint8_t* p, std::size_t offset, std::size_t limit, std::size_t rootEnd, bool wide,
                       int depth)
{
    Node node;
    if (!ReadNode(p, offset, limit, wide, &node))
        return "a node of its version block runs past its parent";
    if (node.value > rootEnd || rootEnd - node.value < node.valueBytes)
        return "a value of its version block runs past the block";
    if (depth == kMaxDepth)
        return "its version block nests too deep";
    for (std::size_t child = node.children; child < node.end;) {
        if (const char* damage = NodeDamage(p, child, node.end, rootEnd, wide, depth + 1))
            return damage;
        child = Align(child, child + Word(p, child));
    }
    return nullptr;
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

const char* VersionBlockDamage(const std::uint8_t* pBlock, std::size_t cbBuffer, ModuleFormat format)
{
    const std::size_t cbResource = ResourceBytes(cbBuffer, format);
    if (pBlock == nullptr || cbResource < 6)
        return "its version resource is too short for a version block";
    const std::size_t rootEnd = Word(pBlock, 0);
    if (rootEnd > cbResource)
        return "its version block is longer than its version resource";
    return NodeDamage(pBlock, 0, rootEnd, rootEnd, !IsBlock16(pBlock, cbBuffer), 0);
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
    if (!ReadNode(p, 0, rootEnd, wide, &node))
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
            Node candidate;
            if (!ReadNode(p, child, node.end, wide, &candidate))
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
    if (!wide || !node.text) {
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
