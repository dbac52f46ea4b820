// A file's bytes read back whole and written whole, for the tests that check
// what a save, a backup or an archive left on the disk; and bytes written as
// hex pairs, as a test's table spells a file's layout.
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

// "0A 00 FF": each byte as two upper-case hex digits, separated by spaces.
std::string Hex(const std::string& bytes);

// The bytes that hex pairs spell; spaces between them are skipped.
std::string Unhex(const char* pszHex);

}  // namespace qvtest
