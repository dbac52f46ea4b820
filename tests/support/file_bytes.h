// A file's bytes read back whole and written whole, for the tests that check
// what a save, a backup or an archive left on the disk.
#pragma once

#include <filesystem>
#include <string>

namespace qvtest {

// The file's bytes; "(missing)" when it cannot be opened, so that a
// comparison's failure tells that there was no file. It is read sharing
// everything, as a program that only looks at a file reads it, so that a
// file another handle holds open for writing can still be read.
std::string FileBytes(const std::filesystem::path& path);

// Replaces the file's bytes with `bytes`, making it if need be; fails the
// current test when the file cannot be written whole.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace qvtest
