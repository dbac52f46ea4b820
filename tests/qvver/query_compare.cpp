// The version tool's own reader of version blocks (version/versionblock_logic)
// against the system's query. Each block that the damage rule passes is put
// in the buffer that VersionBuffer makes, and a copy of that buffer is
// handed to VerQueryValueA: for every path asked, both must answer alike
// (found or not, the address as an offset into the buffer, the length), and
// after all of them both buffers must hold the same bytes (the ANSI copies
// that the queries wrote).
//
//   query_compare MUTATIONS BLOCK.bin...
//
// The blocks are those named (written byte by byte by
// tests/fixtures/make_version_blocks.py, each taken as a PE module's and as
// an NE module's), and MUTATIONS blocks made from those the rule passes with
// one to three changes at random: a byte, a bit, a length moved by a little,
// zeros, the end cut off. The seed is fixed, so every run tries the same
// blocks. The system's buffer ends where a page that cannot be touched
// begins: a block that the rule passes but that led the query past the
// buffer's end ends the run. Prints each difference and one summary line;
// exits 1 on any difference.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "version/versionblock_logic.h"
#include "win/handles.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// What the library and the version tool ask for, with the case and the
// empty components that the query is to get over.
const char* const kPaths[] = {
    "\\",
    "\\VarFileInfo\\Translation",
    "\\StringFileInfo",
    "\\VarFileInfo",
    "\\StringFileInfo\\040904E4",
    "\\StringFileInfo\\040904E4\\InternalName",
    "\\StringFileInfo\\040904E4\\LegalCopyright",
    "\\StringFileInfo\\040904E4\\ProductName",
    "\\StringFileInfo\\040904E4\\ProductVersion",
    "\\stringfileinfo\\040904e4\\PRODUCTVERSION",
    "StringFileInfo\\\\040904E4\\InternalName\\",
};

bool ReadBlock(const char* pszPath, Bytes* pBytes)
{
    qv::UniqueFile file(CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return false;
    const DWORD cb = GetFileSize(file.get(), nullptr);
    if (cb == INVALID_FILE_SIZE)
        return false;
    pBytes->resize(cb);
    DWORD cbRead = 0;
    return cb == 0 || (ReadFile(file.get(), pBytes->data(), cb, &cbRead, nullptr) && cbRead == cb);
}

// The system's copy of a buffer: its last byte lies just before a page
// that cannot be touched.
class GuardedBuffer {
public:
    explicit GuardedBuffer(const qv::VersionBuffer& buffer) : m_size(buffer.Size())
    {
        const std::size_t cbPage = 4096;
        const std::size_t cbData = (m_size + cbPage - 1) / cbPage * cbPage;
        m_pages.reset(VirtualAlloc(nullptr, cbData + cbPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD dwOld = 0;
        if (!m_pages || !VirtualProtect(static_cast<std::uint8_t*>(m_pages.get()) + cbData, cbPage, PAGE_NOACCESS,
                                        &dwOld)) {
            std::fprintf(stderr, "query_compare: no memory for a buffer of %u bytes\n", static_cast<unsigned>(m_size));
            std::exit(2);
        }
        m_p = static_cast<std::uint8_t*>(m_pages.get()) + cbData - m_size;
        std::memcpy(m_p, buffer.Data(), m_size);
    }

    std::uint8_t* Data() const { return m_p; }

private:
    std::size_t m_size;
    qv::UniqueVirtual m_pages;
    std::uint8_t* m_p = nullptr;
};

long OffsetIn(const void* pBase, const void* p)
{
    return p == nullptr ? -1 : static_cast<long>(static_cast<const std::uint8_t*>(p) - static_cast<const std::uint8_t*>(pBase));
}

// Compares the answers for one resource; false when the rule refuses it.
bool Compare(const Bytes& resource, qv::ModuleFormat format, const std::string& label, int* pDifferences)
{
    qv::VersionBuffer buffer(resource.data(), resource.size(), format);
    if (qv::VersionBlockDamage(buffer.Data(), buffer.Size(), format) != nullptr)
        return false;
    const GuardedBuffer system(buffer);
    for (const char* pszPath : kPaths) {
        const std::uint8_t* pOwn = nullptr;
        std::uint32_t cbOwn = 0;
        const bool bOwn = buffer.QueryValue(pszPath, &pOwn, &cbOwn);
        void* pSystem = nullptr;
        UINT cbSystem = 0;
        const bool bSystem = VerQueryValueA(system.Data(), pszPath, &pSystem, &cbSystem) != FALSE;
        const long ownAt = OffsetIn(buffer.Data(), pOwn);
        const long systemAt = OffsetIn(system.Data(), pSystem);
        if (bOwn != bSystem || (bOwn && (ownAt != systemAt || cbOwn != cbSystem))) {
            std::printf("%s: %s: own %d at %ld, %u bytes; the system's %d at %ld, %u bytes\n", label.c_str(), pszPath,
                        bOwn, ownAt, static_cast<unsigned>(cbOwn), bSystem, systemAt, static_cast<unsigned>(cbSystem));
            ++*pDifferences;
        }
    }
    for (std::size_t i = 0; i < buffer.Size(); ++i) {
        if (buffer.Data()[i] != system.Data()[i]) {
            std::printf("%s: the buffers differ from byte %u on: own %02X, the system's %02X\n", label.c_str(),
                        static_cast<unsigned>(i), buffer.Data()[i], system.Data()[i]);
            ++*pDifferences;
            break;
        }
    }
    return true;
}

// xorshift64: the same numbers on every run.
std::uint32_t Next(std::uint64_t* pState)
{
    *pState ^= *pState << 13;
    *pState ^= *pState >> 7;
    *pState ^= *pState << 17;
    return static_cast<std::uint32_t>(*pState >> 11);
}

void Mutate(Bytes* pBlock, std::uint64_t* pState)
{
    Bytes& b = *pBlock;
    const std::uint32_t nChanges = 1 + Next(pState) % 3;
    for (std::uint32_t k = 0; k < nChanges && !b.empty(); ++k) {
        const std::size_t at = Next(pState) % b.size();
        const std::size_t word = at & ~static_cast<std::size_t>(1);
        switch (Next(pState) % 6) {
        case 0:
            b[at] = static_cast<std::uint8_t>(Next(pState));
            break;
        case 1:
            b[at] ^= static_cast<std::uint8_t>(1u << Next(pState) % 8);
            break;
        case 2:
            // Lengths, mostly: a word moved by up to 8 either way.
            if (word + 1 < b.size()) {
                const unsigned value = (b[word] | b[word + 1] << 8) + Next(pState) % 17 - 8;
                b[word] = static_cast<std::uint8_t>(value);
                b[word + 1] = static_cast<std::uint8_t>(value >> 8);
            }
            break;
        case 3:
            b[at] = 0;
            break;
        case 4:
            if (word + 1 < b.size())
                b[word] = b[word + 1] = 0;
            break;
        default:
            b.resize(at + 1);
            break;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: query_compare MUTATIONS BLOCK.bin...\n");
        return 2;
    }
    const long nMutations = std::strtol(argv[1], nullptr, 10);
    const qv::ModuleFormat kFormats[] = {qv::ModuleFormat::Pe, qv::ModuleFormat::Ne};
    std::vector<Bytes> seeds;
    int nDifferences = 0;
    for (int i = 2; i < argc; ++i) {
        Bytes block;
        if (!ReadBlock(argv[i], &block)) {
            std::fprintf(stderr, "query_compare: %s cannot be read\n", argv[i]);
            return 2;
        }
        bool bPassed = false;
        for (qv::ModuleFormat format : kFormats)
            bPassed |= Compare(block, format, argv[i], &nDifferences);
        if (bPassed)
            seeds.push_back(block);
    }
    if (seeds.empty()) {
        std::printf("no block named passes the rule: nothing to compare\n");
        return 1;
    }
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    long nPassed = 0;
    for (long i = 0; i < nMutations; ++i) {
        Bytes block = seeds[Next(&state) % seeds.size()];
        Mutate(&block, &state);
        const qv::ModuleFormat format = kFormats[Next(&state) % 2];
        nPassed += Compare(block, format, "mutation " + std::to_string(i), &nDifferences);
    }
    std::printf("%d differences; %zu blocks named pass the rule, %ld of %ld changed blocks\n", nDifferences,
                seeds.size(), nPassed, nMutations);
    // A rule that passed almost nothing would leave nothing compared.
    if (nPassed < nMutations / 4) {
        std::printf("too few changed blocks pass the rule to compare\n");
        return 1;
    }
    return nDifferences == 0 ? 0 : 1;
}
