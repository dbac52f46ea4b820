// Whether a module's version block may be handed to the system's query.
// Pure: compiles without Windows.
#pragma once

#include <cstddef>

namespace qv {

// The system's query trusts the lengths stored in the block: it searches a
// node's children by their lengths, up to the node's own end, and takes a
// text as long as its stored length says. Of a block in the 32-bit
// (Unicode) layout it also writes the ANSI copy of each text it hands
// back: behind the block, 4 bytes after the root's end, at the text's own
// offset, in a room as long as the root. A damaged length can so lead it
// to read or write outside the memory that the block was read into.
//
// True when the root and that room fit the cbRead bytes read, and every
// node that a search can reach (the root's children, theirs, and the
// entries of each string table) lies, with its key and its value, inside
// the root. Reads nothing of the block behind the root's end.
bool VersionBlockIsSound(const void* pBlock, std::size_t cbRead);

}  // namespace qv
