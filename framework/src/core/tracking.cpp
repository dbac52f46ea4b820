// CObject's memory and the tracking of the objects DEBUG_NEW makes: the
// file and line of each, counted by CMemoryState and listed, and those left
// when the process ends.
#include "afxcore.h"
#include "afxstr.h"

#include "framework/src/framework_internal.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Bytes of a tracked object before its constructor runs and after it is
// deleted: a member left uninitialized, or an object used once deleted,
// shows as these.
const unsigned char kNewFill = 0xCD;
const unsigned char kDeadFill = 0xDD;
const DWORD kUnconstructed = 0xCDCDCDCD;
// A tracked object sits between guard bytes, which a write past its end (or
// before its start) changes: AfxCheckMemory looks at them. Eight before it
// keep the object at the alignment the allocator gives, of which four are
// checked; four after it.
const unsigned char kGuardFill = 0xFD;
const size_t kGuardBefore = 8;
const size_t kGuardChecked = 4;
const size_t kGuardAfter = 4;

struct Block {
    const void* p;
    size_t nSize;
    std::string file;  // a copy: the module whose literal named it may be gone
    int nLine;
    LONG lRequest;
};

struct Tracker {
    std::mutex lock;
    std::unordered_map<const void*, Block> blocks;
    LONG lLastRequest = 0;
    LONG lBytes = 0;
    LONG lHighWater = 0;
    LONG lTotal = 0;
};

// Never destroyed: objects are deleted, and the leaks reported, while the
// process ends, after static objects have gone.
Tracker& TheTracker()
{
    alignas(Tracker) static unsigned char s_storage[sizeof(Tracker)];
    static Tracker* s_pTracker = ::new (s_storage) Tracker;
    return *s_pTracker;
}

// How many objects are tracked: a delete looks them up only while some are.
std::atomic<long> g_nTracked{0};
std::atomic<bool> g_bTracking{true};

void Track(void* p, size_t nSize, const char* lpszFileName, int nLine)
{
    std::memset(p, kNewFill, nSize);
    auto* pBytes = static_cast<unsigned char*>(p);
    std::memset(pBytes - kGuardBefore, kGuardFill, kGuardBefore);
    std::memset(pBytes + nSize, kGuardFill, kGuardAfter);
    Tracker& tracker = TheTracker();
    std::lock_guard<std::mutex> guard(tracker.lock);
    const LONG lRequest = ++tracker.lLastRequest;
    tracker.blocks[p] = Block{p, nSize, lpszFileName != nullptr ? lpszFileName : "", nLine, lRequest};
    ++g_nTracked;
    tracker.lBytes += static_cast<LONG>(nSize);
    tracker.lTotal += static_cast<LONG>(nSize);
    tracker.lHighWater = std::max(tracker.lHighWater, tracker.lBytes);
}

// The object's memory given back: a tracked object's block begins at its
// guard bytes; any other object is the run-time's own.
void Untrack(void* p) noexcept
{
    if (p == nullptr)
        return;
    if (g_nTracked.load() != 0) {
        Tracker& tracker = TheTracker();
        std::unique_lock<std::mutex> guard(tracker.lock);
        auto it = tracker.blocks.find(p);
        if (it != tracker.blocks.end()) {
            std::memset(p, kDeadFill, it->second.nSize);
            tracker.lBytes -= static_cast<LONG>(it->second.nSize);
            tracker.blocks.erase(it);
            --g_nTracked;
            guard.unlock();
            ::operator delete(static_cast<unsigned char*>(p) - kGuardBefore);
            return;
        }
    }
    ::operator delete(p);
}

// Whether the guard bytes of a block are as they were: "before", "after",
// or null when they are.
const char* DamagedGuard(const Block& block)
{
    const auto* pBytes = static_cast<const unsigned char*>(block.p);
    for (size_t i = 1; i <= kGuardChecked; ++i)
        if (pBytes[-static_cast<ptrdiff_t>(i)] != kGuardFill)
            return "before";
    for (size_t i = 0; i < kGuardAfter; ++i)
        if (pBytes[block.nSize + i] != kGuardFill)
            return "after";
    return nullptr;
}

// The tracked blocks after request lAfter, oldest first.
std::vector<Block> BlocksAfter(LONG lAfter)
{
    Tracker& tracker = TheTracker();
    std::vector<Block> blocks;
    {
        std::lock_guard<std::mutex> guard(tracker.lock);
        for (const auto& entry : tracker.blocks)
            if (entry.second.lRequest > lAfter)
                blocks.push_back(entry.second);
    }
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.lRequest < b.lRequest; });
    return blocks;
}

std::string BlockLine(const Block& block)
{
    char number[96];
    std::snprintf(number, sizeof number, "(%d) : {%ld} object at $%08lX, %lu bytes long\n", block.nLine,
                  block.lRequest, static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(block.p)),
                  static_cast<unsigned long>(block.nSize));
    return (block.file.empty() ? std::string("(no file)") : block.file) + number;
}

}  // namespace

void* CObject::operator new(size_t nSize)
{
    return ::operator new(nSize);
}

void* CObject::operator new(size_t nSize, const std::nothrow_t&) noexcept
{
    return ::operator new(nSize, std::nothrow);
}

void* CObject::operator new(size_t nSize, const char* lpszFileName, int nLine)
{
    // Made while tracking is off, the object is as plain new makes it.
    if (!g_bTracking.load())
        return ::operator new(nSize);
    auto* pBlock = static_cast<unsigned char*>(::operator new(kGuardBefore + nSize + kGuardAfter));
    void* p = pBlock + kGuardBefore;
    try {
        Track(p, nSize, lpszFileName, nLine);
    } catch (...) {
        ::operator delete(pBlock);
        throw;
    }
    return p;
}

void CObject::operator delete(void* p) noexcept
{
    Untrack(p);
}

void CObject::operator delete(void* p, const std::nothrow_t&) noexcept
{
    Untrack(p);
}

void CObject::operator delete(void* p, const char*, int) noexcept
{
    Untrack(p);
}

void* operator new(size_t nSize, const char*, int)
{
    return ::operator new(nSize);
}

void* operator new[](size_t nSize, const char*, int)
{
    return ::operator new[](nSize);
}

void operator delete(void* p, const char*, int) noexcept
{
    ::operator delete(p);
}

void operator delete[](void* p, const char*, int) noexcept
{
    ::operator delete[](p);
}

BOOL AfxEnableMemoryTracking(BOOL bTrack)
{
    return g_bTracking.exchange(bTrack != FALSE) ? TRUE : FALSE;
}

CMemoryState::CMemoryState() : m_lCounts{}, m_lSizes{}, m_lHighWaterCount(0), m_lTotalCount(0), m_lRequest(0) {}

void CMemoryState::Checkpoint()
{
    Tracker& tracker = TheTracker();
    std::lock_guard<std::mutex> guard(tracker.lock);
    for (int i = 0; i < nBlockUseMax; ++i)
        m_lCounts[i] = m_lSizes[i] = 0;
    m_lCounts[objectBlock] = static_cast<LONG>(tracker.blocks.size());
    m_lSizes[objectBlock] = tracker.lBytes;
    m_lHighWaterCount = tracker.lHighWater;
    m_lTotalCount = tracker.lTotal;
    m_lRequest = tracker.lLastRequest;
}

BOOL CMemoryState::Difference(const CMemoryState& oldState, const CMemoryState& newState)
{
    BOOL bDiffers = FALSE;
    for (int i = 0; i < nBlockUseMax; ++i) {
        m_lCounts[i] = newState.m_lCounts[i] - oldState.m_lCounts[i];
        m_lSizes[i] = newState.m_lSizes[i] - oldState.m_lSizes[i];
        if (m_lCounts[i] != 0 || m_lSizes[i] != 0)
            bDiffers = TRUE;
    }
    m_lHighWaterCount = newState.m_lHighWaterCount;
    m_lTotalCount = newState.m_lTotalCount - oldState.m_lTotalCount;
    m_lRequest = oldState.m_lRequest;
    return bDiffers;
}

void CMemoryState::DumpStatistics() const
{
    CString text;
    text.Format("%ld bytes in %ld Object Blocks.\nLargest number used: %ld bytes.\nTotal allocations: %ld bytes.\n",
                m_lSizes[objectBlock], m_lCounts[objectBlock], m_lHighWaterCount, m_lTotalCount);
    afxDump << text;
}

void CMemoryState::DumpAllObjectsSince() const
{
    afxDump << "Dumping objects ->\n";
    for (const Block& block : BlocksAfter(m_lRequest)) {
        afxDump << BlockLine(block).c_str();
        // Before CObject's constructor has run the object has no table of
        // virtual functions yet, only the fill.
        DWORD dwFirst = 0;
        if (block.nSize >= sizeof(CObject))
            std::memcpy(&dwFirst, block.p, sizeof dwFirst);
        if (block.nSize >= sizeof(CObject) && dwFirst != kUnconstructed)
            static_cast<const CObject*>(block.p)->Dump(afxDump);
    }
    afxDump << "Object dump complete.\n";
}

// In parentheses: in a release build AfxCheckMemory() is a macro.
BOOL(AfxCheckMemory)()
{
    bool bWhole = true;
    for (const Block& block : BlocksAfter(0)) {
        if (const char* pszWhere = DamagedGuard(block)) {
            bWhole = false;
            char text[96];
            std::snprintf(text, sizeof text, "(%d) : memory damaged %s the object {%ld} at $%08lX, %lu bytes long\n",
                          block.nLine, pszWhere, block.lRequest,
                          static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(block.p)),
                          static_cast<unsigned long>(block.nSize));
            afxDump << ((block.file.empty() ? std::string("(no file)") : block.file) + text).c_str();
        }
    }
    // The run-time's own walk of its heap, for the blocks no one tracks.
    if (_heapchk() != _HEAPOK) {
        bWhole = false;
        afxDump << "memory damaged: the C run-time's heap fails its check\n";
    }
    return bWhole ? TRUE : FALSE;
}

void afx_internal::ReportLeakedObjects()
{
    if (g_nTracked.load() == 0)
        return;
    // A thread ended by the process's end may have held the lock: the
    // report is then left out rather than waited for.
    Tracker& tracker = TheTracker();
    std::vector<Block> blocks;
    if (!tracker.lock.try_lock())
        return;
    for (const auto& entry : tracker.blocks)
        blocks.push_back(entry.second);
    tracker.lock.unlock();
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.lRequest < b.lRequest; });
    ::OutputDebugStringA("Detected memory leaks!\nDumping objects ->\n");
    for (const Block& block : blocks)
        ::OutputDebugStringA(BlockLine(block).c_str());
    ::OutputDebugStringA("Object dump complete.\n");
}
