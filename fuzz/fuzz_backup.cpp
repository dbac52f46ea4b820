// Any path and any room: a backup name is written whole and terminated
// within the room, or not at all.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "util/files/backup_logic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t room = data[0];
    const std::string path(reinterpret_cast<const char*>(data + 1), size - 1);
    // Exactly `room` bytes, so that any write beyond them is caught.
    std::vector<char> backup(room);
    if (!qv::MakeBackupName(path.c_str(), backup.data(), room))
        return 0;
    const std::size_t n = strnlen(backup.data(), room);
    if (n == room || n < 4 || std::strcmp(backup.data() + n - 4, ".bak") != 0)
        std::abort();
    if (std::strncmp(backup.data(), path.c_str(), n - 4) != 0)
        std::abort();  // the name keeps the path up to the extension
    return 0;
}
