#include "tests/support/file_bytes.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "win/handles.h"

namespace qvtest {

std::string FileBytes(const std::filesystem::path& path)
{
    qv::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return "(missing)";
    std::string content;
    char buf[65536];
    DWORD n = 0;
    while (ReadFile(file.get(), buf, sizeof buf, &n, nullptr) && n != 0)
        content.append(buf, n);
    return content;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    qv::UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file) << path.string();
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr)) << path.string();
    ASSERT_EQ(bytes.size(), n) << path.string();
}

std::string Hex(const std::string& bytes)
{
    std::string out;
    char b[4];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%s%02X", out.empty() ? "" : " ", c);
        out += b;
    }
    return out;
}

std::string Unhex(const char* pszHex)
{
    std::string out;
    unsigned v = 0;
    int nDigits = 0;
    for (const char* p = pszHex; *p != '\0'; ++p) {
        const char c = *p;
        if (c == ' ')
            continue;
        v = v * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        if (++nDigits == 2) {
            out += static_cast<char>(v);
            v = 0;
            nDigits = 0;
        }
    }
    return out;
}

}  // namespace qvtest
