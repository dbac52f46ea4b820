// The bytes of a file in memory (CMemFile): its block, the length of the
// data in it and the position, how the block grows, and the reads, writes,
// seeks and changes of length on it. Pure: compiles without Windows, so
// that the growth and the arithmetic of positions are fuzzed natively.
//
// The block holds nCapacity bytes, of which the first nSize are the file;
// the position may lie past nSize (a seek there), and a write there fills
// the gap with zeros. A block that grows does so to the smallest multiple
// of nGrowBytes that holds what is asked; with nGrowBytes 0 it cannot grow
// (a caller's buffer given to be the file as it is). Every size is checked
// for overflow before anything is allocated.
#pragma once

#include <cstddef>
#include <cstdint>

namespace afx_memfile {

// What an operation could not do (the framework throws its exception).
enum class Fault {
    none,
    cannotGrow,  // a block that may not grow would have to
    noMemory,    // the block's memory could not be had, or the size overflows
    badSeek,     // a position before the start, or beyond what a block can hold
};

// Where a block's memory comes from: the framework's own allocation, or a
// host's overrides of CMemFile's Alloc, Realloc and Free.
class Memory {
public:
    virtual ~Memory() = default;
    // Null when there is no memory.
    virtual unsigned char* Alloc(std::size_t nBytes) = 0;
    // The block moved to nBytes (its content kept), or null, the old one
    // then left as it was.
    virtual unsigned char* Realloc(unsigned char* p, std::size_t nBytes) = 0;
    virtual void Free(unsigned char* p) = 0;
};

struct Block {
    unsigned char* p = nullptr;
    std::size_t nSize = 0;       // the file's length
    std::size_t nCapacity = 0;   // the bytes of the block
    std::size_t nPosition = 0;   // may lie past nSize
    std::size_t nGrowBytes = 0;  // 0: the block cannot grow
    // The block is Memory's, and grows in place; one of the caller's is
    // never handed to Memory: growing, the file moves to a block of its own.
    bool bOwned = false;
};

// The capacity a block of nCapacity bytes grows to so as to hold nNeeded:
// nCapacity itself when it holds them, else nNeeded rounded up to a
// multiple of nGrowBytes. False when it cannot grow (nGrowBytes 0) or the
// rounded size does not fit a size_t.
bool GrowTarget(std::size_t nCapacity, std::size_t nNeeded, std::size_t nGrowBytes, std::size_t& nTarget,
                Fault& fault);

// Makes the block hold at least nNeeded bytes, its content (the file's
// nSize bytes) kept: a block of Memory's is reallocated, one of the
// caller's copied into a new block of Memory's, which the block then is.
// The block is left as it was on a fault.
Fault Grow(Block& block, Memory& memory, std::size_t nNeeded);

// Up to nCount bytes from the position, which moves past them: fewer at
// the end of the file, none from a position past it.
std::size_t Read(Block& block, void* pBuf, std::size_t nCount);

// All nCount bytes at the position, growing the block and the file as
// needed; or nothing, on a fault.
Fault Write(Block& block, Memory& memory, const void* pBuf, std::size_t nCount);

// The position moved by lOff from the start (0), the position (1) or the
// end (2): badSeek before the start or past what a size_t counts.
Fault Seek(Block& block, std::int64_t lOff, int nFrom);

// The file made nLength long: longer, zero-filled (the block grows);
// shorter, the position brought back to the end when it lay past it.
Fault SetLength(Block& block, Memory& memory, std::size_t nLength);

}  // namespace afx_memfile
