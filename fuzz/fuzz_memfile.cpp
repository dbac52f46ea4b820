// The framework's files in memory: any run of writes, reads, seeks and
// changes of length gives the bytes, length and position of a plain model,
// blocks grow by whole steps and only when they must, a block of the
// caller's is never handed to the allocator, a fault changes nothing, and
// every block allocated is either the file's or freed.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

#include "framework/src/files/memfile_logic.h"

namespace {

void Check(bool b)
{
    if (!b)
        std::abort();
}

// The next bytes of the input, 0 once it runs out.
class Input {
public:
    Input(const std::uint8_t* p, std::size_t n) : m_p(p), m_n(n) {}
    bool More() const { return m_i < m_n; }
    std::uint8_t Byte() { return m_i < m_n ? m_p[m_i++] : 0; }
    std::uint32_t Word() { return Byte() | static_cast<std::uint32_t>(Byte()) << 8; }

private:
    const std::uint8_t* m_p;
    std::size_t m_n;
    std::size_t m_i = 0;
};

// An allocator that fails when told to, and knows every block it gave.
class TestMemory : public afx_memfile::Memory {
public:
    // Blocks beyond a few megabytes (a write far past the end) are refused,
    // as a machine without that memory would.
    static constexpr std::size_t kMost = std::size_t(1) << 22;

    unsigned char* Alloc(std::size_t n) override
    {
        if (m_bFail || n == 0 || n > kMost)
            return nullptr;
        auto* p = static_cast<unsigned char*>(std::malloc(n));
        m_live.insert(p);
        return p;
    }
    unsigned char* Realloc(unsigned char* p, std::size_t n) override
    {
        Check(m_live.count(p) == 1);  // never a block of the caller's
        if (m_bFail || n == 0 || n > kMost)
            return nullptr;
        auto* q = static_cast<unsigned char*>(std::realloc(p, n));
        if (q != nullptr) {
            m_live.erase(p);
            m_live.insert(q);
        }
        return q;
    }
    void Free(unsigned char* p) override
    {
        Check(m_live.erase(p) == 1);
        std::free(p);
    }

    bool m_bFail = false;
    std::set<unsigned char*> m_live;
};

void CheckSame(const afx_memfile::Block& block, const std::vector<unsigned char>& model, std::size_t nPosition)
{
    Check(block.nSize == model.size());
    Check(block.nPosition == nPosition);
    Check(block.nSize <= block.nCapacity);
    Check(model.empty() || std::memcmp(block.p, model.data(), model.size()) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    TestMemory memory;
    afx_memfile::Block block;
    block.nGrowBytes = in.Byte() % 9 * in.Byte();  // 0 (fixed) or a step up to 2040
    // The file may start on a buffer of the caller's.
    std::vector<unsigned char> callers(in.Byte());
    std::vector<unsigned char> model;
    std::size_t nPosition = 0;
    if (!callers.empty()) {
        for (unsigned char& c : callers)
            c = in.Byte();
        block.p = callers.data();
        block.nCapacity = callers.size();
        if (block.nGrowBytes == 0) {
            block.nSize = callers.size();
            model = callers;
        }
    }

    while (in.More()) {
        const std::uint8_t op = in.Byte();
        memory.m_bFail = (op & 0x80) != 0 && (op & 0x40) != 0;
        const afx_memfile::Block before = block;
        switch (op % 4) {
        case 0: {  // write
            std::vector<unsigned char> bytes(in.Word() % 3000);
            for (unsigned char& c : bytes)
                c = in.Byte();
            const afx_memfile::Fault fault = afx_memfile::Write(block, memory, bytes.data(), bytes.size());
            if (fault != afx_memfile::Fault::none) {
                Check(!bytes.empty());
                Check(block.nSize == before.nSize && block.nPosition == before.nPosition);
                const bool bOverflow = nPosition > std::numeric_limits<std::size_t>::max() - bytes.size();
                Check(fault == (block.nGrowBytes == 0 && !bOverflow ? afx_memfile::Fault::cannotGrow
                                                                    : afx_memfile::Fault::noMemory));
                break;
            }
            if (!bytes.empty()) {
                if (model.size() < nPosition + bytes.size())
                    model.resize(nPosition + bytes.size(), 0);
                std::copy(bytes.begin(), bytes.end(), model.begin() + static_cast<std::ptrdiff_t>(nPosition));
                nPosition += bytes.size();
            }
            break;
        }
        case 1: {  // read
            std::vector<unsigned char> bytes(in.Word() % 3000);
            const std::size_t n = afx_memfile::Read(block, bytes.data(), bytes.size());
            const std::size_t nLeft = nPosition < model.size() ? model.size() - nPosition : 0;
            Check(n == std::min(bytes.size(), nLeft));
            Check(n == 0 || std::memcmp(bytes.data(), model.data() + nPosition, n) == 0);
            nPosition += n;
            break;
        }
        case 2: {  // seek, now and then far out of range
            const int nFrom = in.Byte() % 3;
            std::int64_t lOff = static_cast<std::int16_t>(in.Word());
            if ((op & 0x30) == 0x30)
                lOff = (op & 0x08) != 0 ? std::numeric_limits<std::int64_t>::min()
                                        : std::numeric_limits<std::int64_t>::max();
            const std::uint64_t nBase = nFrom == 0 ? 0 : nFrom == 1 ? nPosition : model.size();
            const std::uint64_t nBack = lOff < 0 ? static_cast<std::uint64_t>(-(lOff + 1)) + 1 : 0;
            const std::uint64_t nAhead = lOff < 0 ? 0 : static_cast<std::uint64_t>(lOff);
            const bool bValid = lOff < 0 ? nBack <= nBase : nAhead <= std::numeric_limits<std::size_t>::max() - nBase;
            const afx_memfile::Fault fault = afx_memfile::Seek(block, lOff, nFrom);
            Check((fault == afx_memfile::Fault::none) == bValid);
            if (bValid)
                nPosition = static_cast<std::size_t>(nBase - nBack + nAhead);
            break;
        }
        case 3: {  // length
            const std::size_t nLength = in.Word() % 5000;
            const afx_memfile::Fault fault = afx_memfile::SetLength(block, memory, nLength);
            if (fault != afx_memfile::Fault::none) {
                Check(nLength > model.size());
                Check(block.nSize == before.nSize && block.nPosition == before.nPosition);
                break;
            }
            model.resize(nLength, 0);
            nPosition = std::min(nPosition, nLength);
            break;
        }
        }
        CheckSame(block, model, nPosition);
        // A block grows to whole steps, and only to hold what it must.
        if (block.nCapacity != before.nCapacity) {
            Check(block.nGrowBytes != 0 && block.bOwned);
            Check(block.nCapacity % block.nGrowBytes == 0);
            Check(block.nCapacity - block.nSize < block.nGrowBytes);
        }
        Check(block.bOwned == (memory.m_live.count(block.p) == 1));
        Check(memory.m_live.size() == (block.bOwned ? 1u : 0u));
    }
    if (block.bOwned)
        memory.Free(block.p);
    Check(memory.m_live.empty());

    // The growth rule alone, on sizes near the top of a size_t.
    const std::size_t nMax = std::numeric_limits<std::size_t>::max();
    const std::size_t nStep = 1 + in.Word();
    std::size_t nTarget = 0;
    afx_memfile::Fault fault = afx_memfile::Fault::none;
    const std::size_t nNeeded = nMax - in.Word();
    if (afx_memfile::GrowTarget(0, nNeeded, nStep, nTarget, fault))
        Check(nTarget >= nNeeded && nTarget % nStep == 0 && nTarget - nNeeded < nStep);
    else
        Check(fault == afx_memfile::Fault::noMemory && nMax - nNeeded < nStep - nNeeded % nStep);
    return 0;
}
