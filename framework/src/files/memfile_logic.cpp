/*
 * Does the arithmetic and copying for a file held in one block, reporting failure as a Fault
 * instead of throwing. Write and SetLength first have Grow make room, which asks GrowTarget for
 * the new capacity and Memory for the bytes, and then clear any gap before the length moves. Seek
 * changes the position alone, so a position past the end costs no memory until something is
 * written there.
 */
#include "framework/src/files/memfile_logic.h"

#include <cstring>
#include <limits>

namespace afx_memfile {

namespace {

constexpr std::size_t kMaxSize = std::numeric_limits<std::size_t>::max();

// The file's bytes from nSize to nEnd are made zero: the gap a write or a
// longer length leaves behind a position past the end.
void ZeroGap(Block& block, std::size_t nEnd)
{
    if (nEnd > block.nSize)
        std::memset(block.p + block.nSize, 0, nEnd - block.nSize);
}

}  // namespace

bool GrowTarget(std::size_t nCapacity, std::size_t nNeeded, std::size_t nGrowBytes, std::size_t& nTarget,
                Fault& fault)
{
    fault = Fault::none;
    if (nNeeded <= nCapacity) {
        nTarget = nCapacity;
        return true;
    }
    if (nGrowBytes == 0) {
        fault = Fault::cannotGrow;
        return false;
    }
    // With nGrowBytes 1024, a need of 1025 leaves remainder 1 and pad 1023, giving 2048; a need of
    // 2048 is taken as it is.
    const std::size_t nRemainder = nNeeded % nGrowBytes;
    if (nRemainder == 0) {
        nTarget = nNeeded;
        return true;
    }
    const std::size_t nPad = nGrowBytes - nRemainder;
    // Compared by subtraction, since nNeeded + nPad could itself wrap round to a small size.
    if (nNeeded > kMaxSize - nPad) {
        fault = Fault::noMemory;
        return false;
    }
    nTarget = nNeeded + nPad;
    return true;
}

Fault Grow(Block& block, Memory& memory, std::size_t nNeeded)
{
    std::size_t nTarget = 0;
    Fault fault = Fault::none;
    if (!GrowTarget(block.nCapacity, nNeeded, block.nGrowBytes, nTarget, fault))
        return fault;
    if (nTarget == block.nCapacity)
        return Fault::none;
    unsigned char* p = nullptr;
    if (block.p != nullptr && block.bOwned) {
        p = memory.Realloc(block.p, nTarget);
    } else {
        p = memory.Alloc(nTarget);
        // Only the file's nSize bytes are copied; what lies behind them in the old buffer is not
        // data.
        if (p != nullptr && block.nSize != 0)
            std::memcpy(p, block.p, block.nSize);
    }
    if (p == nullptr)
        return Fault::noMemory;
    block.p = p;
    block.nCapacity = nTarget;
    block.bOwned = true;
    return Fault::none;
}

std::size_t Read(Block& block, void* pBuf, std::size_t nCount)
{
    if (block.nPosition >= block.nSize || nCount == 0)
        return 0;
    const std::size_t nLeft = block.nSize - block.nPosition;
    const std::size_t n = nCount < nLeft ? nCount : nLeft;
    std::memcpy(pBuf, block.p + block.nPosition, n);
    block.nPosition += n;
    return n;
}

Fault Write(Block& block, Memory& memory, const void* pBuf, std::size_t nCount)
{
    // Writing nothing leaves the length alone, even with the position past the end.
    if (nCount == 0)
        return Fault::none;
    if (block.nPosition > kMaxSize - nCount)
        return Fault::noMemory;
    const std::size_t nEnd = block.nPosition + nCount;
    const Fault fault = Grow(block, memory, nEnd);
    if (fault != Fault::none)
        return fault;
    // Follows Grow, which makes the gap part of the block. With length 10 and position 15, a write
    // of 5 clears bytes 10 to 14 and makes the length 20.
    ZeroGap(block, block.nPosition);
    std::memcpy(block.p + block.nPosition, pBuf, nCount);
    block.nPosition = nEnd;
    if (nEnd > block.nSize)
        block.nSize = nEnd;
    return Fault::none;
}

Fault Seek(Block& block, std::int64_t lOff, int nFrom)
{
    std::uint64_t nBase = 0;
    // Any nFrom other than 1 or 2 counts from the start.
    if (nFrom == 1)
        nBase = block.nPosition;
    else if (nFrom == 2)
        nBase = block.nSize;
    std::uint64_t nPosition = 0;
    if (lOff < 0) {
        // The distance back, made without negating the most negative value.
        const std::uint64_t nBack = static_cast<std::uint64_t>(-(lOff + 1)) + 1;
        if (nBack > nBase)
            return Fault::badSeek;
        nPosition = nBase - nBack;
    } else {
        const std::uint64_t nAhead = static_cast<std::uint64_t>(lOff);
        if (nAhead > static_cast<std::uint64_t>(kMaxSize) - nBase)
            return Fault::badSeek;
        nPosition = nBase + nAhead;
    }
    block.nPosition = static_cast<std::size_t>(nPosition);
    return Fault::none;
}

Fault SetLength(Block& block, Memory& memory, std::size_t nLength)
{
    if (nLength > block.nSize) {
        const Fault fault = Grow(block, memory, nLength);
        if (fault != Fault::none)
            return fault;
        // Needed even without new memory: shortening keeps the capacity, so bytes cut off earlier
        // may still lie there.
        ZeroGap(block, nLength);
    }
    block.nSize = nLength;
    // Applies to lengthening too: length 10, position 50, made 20 long, leaves the position at 20.
    if (block.nPosition > nLength)
        block.nPosition = nLength;
    return Fault::none;
}

}  // namespace afx_memfile
