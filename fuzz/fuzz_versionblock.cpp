// Version blocks damaged at random, read into memory of exactly their size
// with the room for the system's copies behind them: the check reads
// nothing outside that memory, and nothing of it behind the root's end,
// where the copies go (memory that holds whatever it held when the check
// runs): its answer is the same whatever those bytes are.
//
// The input is taken once as a block by itself, and once laid over a sound
// block (its first byte picks the layout, the others are added to the
// block's bytes), so that damage deep inside a block is reached as well as
// damage to its root; the sound block itself must pass.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "version/versionblock_logic.h"

namespace {

using Bytes = std::vector<unsigned char>;

void PutWord(Bytes& b, std::size_t at, std::size_t value)
{
    b[at] = static_cast<unsigned char>(value & 0xFF);
    b[at + 1] = static_cast<unsigned char>(value >> 8 & 0xFF);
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

// The check's answer for the memory, the same again with every byte behind
// the root's end turned over.
bool CheckMemory(Bytes memory)
{
    const bool bSound = qv::VersionBlockIsSound(memory.data(), memory.size());
    if (memory.size() < 2)
        return bSound;
    const std::size_t cbRoot = static_cast<std::size_t>(memory[0]) | static_cast<std::size_t>(memory[1]) << 8;
    for (std::size_t i = cbRoot < 2 ? 2 : cbRoot; i < memory.size(); ++i)
        memory[i] = static_cast<unsigned char>(~memory[i]);
    if (qv::VersionBlockIsSound(memory.data(), memory.size()) != bSound)
        std::abort();
    return bSound;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckMemory(Bytes(data, data + size));
    if (size == 0)
        return 0;
    Bytes block = SoundBlock((data[0] & 1) != 0);
    for (std::size_t i = 1; i < size; ++i) {
        if (i - 1 < block.size())
            block[i - 1] ^= data[i];
        else
            block.push_back(data[i]);
    }
    // The memory the system reads a block into: the block, then a room as
    // long as the block and 4 bytes more.
    Bytes memory = block;
    memory.resize(2 * block.size() + 4, 0xCC);
    const bool bSound = CheckMemory(memory);
    if (size == 1 && !bSound)
        std::abort();  // undamaged
    return 0;
}
