#include "version/versionblock_logic.h"

namespace qv {

namespace {

// The two layouts of a node: the 32-bit one has a type and 16-bit
// characters; the 16-bit one has neither, and counts every value in bytes.
struct Layout {
    std::size_t cbHeader;
    std::size_t cbChar;
    bool typed;
};

constexpr Layout kWide = {6, 2, true};
constexpr Layout kNarrow = {4, 1, false};

// A search goes no deeper than a String entry: the root (0), StringFileInfo
// (1), a string table (2), its entries (3).
constexpr int kDeepest = 3;

std::size_t Word(const unsigned char* p, std::size_t at)
{
    return static_cast<std::size_t>(p[at]) | static_cast<std::size_t>(p[at + 1]) << 8;
}

std::size_t Align4(std::size_t n)
{
    return (n + 3) & ~static_cast<std::size_t>(3);
}

// The node at offset at, and the nodes below it down to kDeepest, inside
// the root's cbRoot bytes.
bool NodeIsSound(const unsigned char* p, std::size_t at, std::size_t cbRoot, const Layout& layout, int depth)
{
    if (at > cbRoot || cbRoot - at < layout.cbHeader)
        return false;
    const std::size_t cbNode = Word(p, at);
    if (cbNode < layout.cbHeader || cbNode > cbRoot - at)
        return false;
    const std::size_t end = at + cbNode;
    std::size_t cbUnit = 1;
    if (layout.typed) {
        const std::size_t type = Word(p, at + 4);
        if (type > 1)
            return false;
        cbUnit = type == 1 ? 2 : 1;
    }
    // The key ends with its terminator inside the node: the value is found
    // behind it.
    std::size_t key = at + layout.cbHeader;
    for (;;) {
        if (end - key < layout.cbChar)
            return false;
        const bool bTerminator = layout.cbChar == 2 ? Word(p, key) == 0 : p[key] == 0;
        key += layout.cbChar;
        if (bTerminator)
            break;
    }
    // The value may run past its node (a text counted in bytes runs into
    // the entry behind it), but not past the root.
    const std::size_t value = Align4(key);
    const std::size_t cbValue = Word(p, at + 2) * cbUnit;
    if (value > cbRoot || cbValue > cbRoot - value)
        return false;
    if (depth == kDeepest)
        return true;
    // The children follow the value as its stored length places it; a
    // search ends at a child of length 0.
    for (std::size_t child = Align4(value + cbValue); child < end;) {
        if (cbRoot - child < 2)
            return false;
        const std::size_t cbChild = Word(p, child);
        if (cbChild == 0)
            break;
        if (!NodeIsSound(p, child, cbRoot, layout, depth + 1))
            return false;
        child = Align4(child + cbChild);
    }
    return true;
}

}  // namespace

bool VersionBlockIsSound(const void* pBlock, std::size_t cbRead)
{
    const unsigned char* const p = static_cast<const unsigned char*>(pBlock);
    if (p == nullptr || cbRead < 2)
        return false;
    const std::size_t cbRoot = Word(p, 0);
    if (cbRoot < kWide.cbHeader || cbRoot > cbRead)
        return false;
    // The system tells the layouts apart by the byte at offset 4: the first
    // character of the root's key in the 16-bit layout, the root's type (0
    // or 1) in the 32-bit one.
    const bool bNarrow = p[4] >= ' ';
    // Texts of the 16-bit layout are handed back in place; those of the
    // 32-bit one are copied behind the block.
    const std::size_t cbNeeded = bNarrow ? cbRoot : 2 * cbRoot + 4;
    if (cbNeeded > cbRead)
        return false;
    return NodeIsSound(p, 0, cbRoot, bNarrow ? kNarrow : kWide, 0);
}

}  // namespace qv
