// Version blocks damaged at random, and any bytes as a module's version
// resource.
//
// The damage rule, on memory of exactly a buffer's size, reads nothing
// outside it, and nothing of it behind the root's end, where the system's
// copies go (memory that holds whatever it held when the rule runs): its
// answer is the same whatever those bytes are. The buffer as the system
// fills it and the queries of the version tool and of the record never read
// or write outside the buffer; on a block the rule passes, every answer lies
// inside the root or, for a copied text, inside the room behind it.
//
// The input is taken once as a block by itself, and once laid over a sound
// block (its first byte picks the layout and the module's format, the
// others are added to the block's bytes), so that damage deep inside a
// block is reached as well as damage to its root; the sound block itself
// must pass.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "version/versionblock_logic.h"
#include "version/versioninfo_logic.h"

namespace {

using Bytes = std::vector<unsigned char>;

void PutWord(Bytes& b, std::size_t at, std::size_t value)
{
    b[at] = static_cast<unsigned char>(value & 0xFF);
    b[at + 1] = static_cast<unsigned char>(value >> 8 & 0xFF);
}

std::size_t Word(const unsigned char* p)
{
    return static_cast<std::size_t>(p[0]) | static_cast<std::size_t>(p[1]) << 8;
}

void Pad4(Bytes& b)
{
    while (b.size() % 4 != 0)
        b.push_back(0);
}

void PutText(Bytes& b, const char* psz, bool bWide)
{
    for (;; ++psz) {
        b.push_back(static_cast<unsigned char>(*psz));
        if (bWide)
            b.push_back(0);
        if (*psz == '\0')
            return;
    }
}

// Starts a node with its key and text (or no value); EndNode writes its
// length once its children are in.
std::size_t BeginNode(Bytes& b, const char* pszKey, const char* pszText, bool bWide)
{
    Pad4(b);
    const std::size_t at = b.size();
    b.resize(at + (bWide ? 6 : 4), 0);
    PutText(b, pszKey, bWide);
    Pad4(b);
    if (pszText != nullptr) {
        const std::size_t value = b.size();
        PutText(b, pszText, bWide);
        PutWord(b, at + 2, bWide ? (b.size() - value) / 2 : b.size() - value);
        if (bWide)
            PutWord(b, at + 4, 1);
    }
    return at;
}

void EndNode(Bytes& b, std::size_t at)
{
    PutWord(b, at, b.size() - at);
}

Bytes SoundBlock(bool bWide)
{
    Bytes b;
    const std::size_t root = BeginNode(b, "VS_VERSION_INFO", nullptr, bWide);
    const std::size_t files = BeginNode(b, "StringFileInfo", nullptr, bWide);
    const std::size_t table = BeginNode(b, "040904E4", nullptr, bWide);
    EndNode(b, BeginNode(b, "InternalName", "fuzz", bWide));
    EndNode(b, BeginNode(b, "ProductVersion", "1.2.3.4", bWide));
    EndNode(b, table);
    EndNode(b, files);
    const std::size_t var = BeginNode(b, "VarFileInfo", nullptr, bWide);
    EndNode(b, BeginNode(b, "Translation", "", bWide));
    EndNode(b, var);
    EndNode(b, root);
    return b;
}

// The rule's answer for a PE module's buffer, the same again with every
// byte behind the root's end turned over.
bool CheckMemory(Bytes memory)
{
    const bool bSound = qv::VersionBlockDamage(memory.data(), memory.size(), qv::ModuleFormat::Pe) == nullptr;
    if (memory.size() < 2)
        return bSound;
    const std::size_t cbRoot = Word(memory.data());
    for (std::size_t i = cbRoot < 2 ? 2 : cbRoot; i < memory.size(); ++i)
        memory[i] = static_cast<unsigned char>(~memory[i]);
    if ((qv::VersionBlockDamage(memory.data(), memory.size(), qv::ModuleFormat::Pe) == nullptr) != bSound)
        std::abort();
    return bSound;
}

// Whether n bytes at p lie inside [begin + from, begin + to).
bool Within(const std::uint8_t* begin, std::size_t from, std::size_t to, const void* p, std::size_t n)
{
    const std::uint8_t* const q = static_cast<const std::uint8_t*>(p);
    return q >= begin + from && q <= begin + to && n <= static_cast<std::size_t>(begin + to - q);
}

// The queries of the version tool and of the record, on a module's
// resource of the format given.
void CheckQueries(const std::uint8_t* pResource, std::size_t cbResource, qv::ModuleFormat format)
{
    qv::VersionBuffer buffer(pResource, cbResource, format);
    const std::uint8_t* const begin = buffer.Data();
    const bool bSound = qv::VersionBlockDamage(begin, buffer.Size(), format) == nullptr;
    const std::size_t cbRoot = bSound ? Word(begin) : 0;
    const bool bWide = bSound && !qv::IsBlock16(begin, buffer.Size());
    static const char* const kPaths[] = {"\\", "\\VarFileInfo\\Translation", "\\StringFileInfo\\040904E4",
                                         "\\StringFileInfo\\040904e4\\ProductVersion", "StringFileInfo\\\\040904E4",
                                         "\\StringFileInfo\\040904E4\\InternalName"};
    for (const char* path : kPaths) {
        const std::uint8_t* pValue = nullptr;
        std::uint32_t cbValue = 0;
        if (buffer.QueryValue(path, &pValue, &cbValue) && pValue != nullptr && bSound &&
            !Within(begin, 0, cbRoot, pValue, cbValue) &&
            !(bWide && Within(begin, cbRoot + 4, 2 * cbRoot + 4, pValue, cbValue)))
            std::abort();
        std::string_view bounded;
        if (buffer.QueryValue(path, &bounded) && !bounded.empty() &&
            !Within(begin, 0, buffer.Size(), bounded.data(), bounded.size()))
            std::abort();
    }
    qv::VersionRecord record = {};
    qv::FillVersionRecord(record, [&buffer](const char* pszKey) { return buffer.Query(pszKey); });
    if (record.szInternalName[16] != 0 || record.szProductVersion[16] != 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckMemory(Bytes(data, data + size));
    if (size == 0)
        return 0;
    const qv::ModuleFormat format = (data[0] & 2) != 0 ? qv::ModuleFormat::Ne : qv::ModuleFormat::Pe;
    CheckQueries(data + 1, size - 1, format);

    Bytes block = SoundBlock((data[0] & 1) != 0);
    for (std::size_t i = 1; i < size; ++i) {
        if (i - 1 < block.size())
            block[i - 1] ^= data[i];
        else
            block.push_back(data[i]);
    }
    // The memory the system reads a PE module's block into: the block, then
    // a room as long as the block and 4 bytes more.
    Bytes memory = block;
    memory.resize(2 * block.size() + 4, 0xCC);
    const bool bSound = CheckMemory(memory);
    if (size == 1 && !bSound)
        std::abort();  // undamaged
    CheckQueries(block.data(), block.size(), format);
    return 0;
}
