// A version block as the system's version reader gives it to a program:
// the buffer that GetFileVersionInfoA fills from a module's version
// resource, whether the system's query may be given that buffer, and the
// answers of VerQueryValueA. The library refuses by this rule the blocks it
// reads with the system's calls; the version tool reads files with the
// buffer and the answers here where the system's reader is not at hand.
// The rules are those the system follows, found by experiment
// (notes/version-reader.md), and the two give the same bytes for the same
// file. Pure: compiles without Windows.
//
// A block is a tree of nodes. A node of a 32-bit block (a PE module's) is
// wLength, wValueLength, wType (1 for a text, whose value length counts
// UTF-16 units, 0 for bytes), a UTF-16 key with its terminator, the value
// and the children; one of a 16-bit block (an NE module's) has no wType and
// an 8-bit key and value. Value and children each start on a 4-byte
// boundary from the node's start, and each child follows its older sibling
// at the next 4-byte boundary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qv {

// The kind of module a version resource comes from: it decides the size of
// the buffer that the system asks for.
enum class ModuleFormat { Pe, Ne };

// Whether a block's nodes are 16-bit ones: the system takes a block for
// one when the byte behind its first two lengths is a printable character
// (a key's first letter) rather than the low byte of a wType.
bool IsBlock16(const std::uint8_t* pBlock, std::size_t cbBlock);

// The system's query trusts the lengths stored in the block, and writes
// the ANSI copies of a 32-bit block's texts behind it: a damaged length can
// lead it to read or write outside the buffer, or to read the bytes of the
// buffer that the resource did not fill (notes/version-reader.md).
//
// What makes the block in a buffer of cbBuffer bytes (the size that the
// system asked for, from which the resource's own length follows) unsafe to
// query, or nullptr when it is sound. It is sound when the root lies inside
// the resource's bytes, with that room for the copies behind it, and every
// node that a search of up to three names can reach (the root's children,
// theirs, and the entries of each string table) lies, with its terminated
// key and its value, inside the root, is a text or bytes, and ends the
// search with a length of 0 only under an empty key. A node may run past
// its parent: a search steps over what it covers. Reads nothing of the
// buffer behind the root's end.
const char* VersionBlockDamage(const void* pBlock, std::size_t cbBuffer, ModuleFormat format);

// The size of buffer that the system asks for a resource of cbResource
// bytes (GetFileVersionInfoSizeA): twice the resource and four bytes for a
// PE module's block, which leaves room for the ANSI copies of its texts;
// four times the resource less its fixed part for an NE module's. 0 when
// the resource is too short for a block.
std::size_t VersionBufferSize(std::size_t cbResource, ModuleFormat format);

class VersionBuffer {
public:
    // The buffer as GetFileVersionInfoA fills it: the resource's bytes, as
    // many as fit, and after a 32-bit block's own length the signature
    // "FE2X". The rest is zeros here; the system leaves it as it was.
    VersionBuffer(const std::uint8_t* pResource, std::size_t cbResource, ModuleFormat format);

    const std::uint8_t* Data() const { return m_bytes.data(); }
    std::size_t Size() const { return m_bytes.size(); }

    // VerQueryValueA on the buffer: the path's components, separated by
    // backslashes (empty ones skipped), each name the first child whose key
    // matches it without regard to ASCII case, a child of length 0 ending
    // the search; the answer is that node's value. A text of a 32-bit
    // block is converted to code page 1252 into the buffer's second half,
    // at the text's own offset behind the root's length and four bytes, and
    // the length is that of the conversion (0 when it would not fit); any
    // other value is given where it lies, with its own length. Only for
    // blocks without damage (VersionBlockDamage); any other is read without
    // leaving the buffer, but not as the system would.
    bool QueryValue(std::string_view path, const std::uint8_t** ppValue, std::uint32_t* pcbValue);

    // The same answer bounded by the buffer's end, as the library bounds
    // it (BoundedValue); the record's texts come from this.
    bool QueryValue(std::string_view path, std::string_view* pValue);

    // A key's text of the record's string block, as the library reads it
    // (VersionBlock::Query).
    std::string_view Query(const char* pszKey);

private:
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace qv
