// A document's file of the test's own in the temporary folder, for the
// tests of backups; tests/support/file_bytes.h reads it back.
#pragma once

#include <windows.h>

#include <string>

#include "tests/support/file_bytes.h"
#include "win/handles.h"

namespace qvtest {

// <temp folder><prefix><process id>.txt holding kContent, with no backup
// beside it; both are removed when the object goes.
class TempDocumentFile {
public:
    static constexpr char kContent[] = "the document's content";

    explicit TempDocumentFile(const char* pszPrefix)
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        const std::string stem = std::string(temp) + pszPrefix + std::to_string(GetCurrentProcessId());
        m_path = stem + ".txt";
        m_backup = stem + ".bak";
        DeleteFileA(m_backup.c_str());
        qv::UniqueFile file(CreateFileA(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        if (file)
            WriteFile(file.get(), kContent, sizeof kContent - 1, &written, nullptr);
    }
    ~TempDocumentFile()
    {
        DeleteFileA(m_path.c_str());
        DeleteFileA(m_backup.c_str());
    }
    TempDocumentFile(const TempDocumentFile&) = delete;
    TempDocumentFile& operator=(const TempDocumentFile&) = delete;

    const std::string& path() const { return m_path; }
    const std::string& backup() const { return m_backup; }

private:
    std::string m_path;
    std::string m_backup;
};

}  // namespace qvtest
