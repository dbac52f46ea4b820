// What the tests of the diagnostics share, in a debug build of theirs and in
// a release one: where a failed assertion is recorded, what the framework
// writes to the debugger, and a file that keeps what is written to it.
#pragma once

#include <afxwin.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/import_patch.h"

namespace qvdiag {

struct Failure {
    std::string file;
    int nLine;
};

// While it lives, every failed assertion is answered nAnswer by the hook
// (no box), and where it failed is recorded; the hook set before comes
// back when it goes.
class AssertRecorder {
public:
    explicit AssertRecorder(int nAnswer = IDIGNORE) : m_nAnswer(nAnswer)
    {
        s_pCurrent = this;
        m_pfnBefore = AfxSetAssertHook(&Hook);
    }
    ~AssertRecorder()
    {
        AfxSetAssertHook(m_pfnBefore);
        s_pCurrent = nullptr;
    }
    AssertRecorder(const AssertRecorder&) = delete;
    AssertRecorder& operator=(const AssertRecorder&) = delete;

    std::vector<Failure> failures;

private:
    static int Hook(const char* lpszFileName, int nLine)
    {
        s_pCurrent->failures.push_back({lpszFileName, nLine});
        return s_pCurrent->m_nAnswer;
    }

    static inline AssertRecorder* s_pCurrent = nullptr;
    int m_nAnswer;
    AFX_ASSERT_HOOK m_pfnBefore;
};

// What the framework writes to the debugger's output while it lives: its
// import of OutputDebugStringA, replaced.
class DebugOutput {
public:
    DebugOutput()
        : m_patch(qvtest::FrameworkModule(), "kernel32.dll", "OutputDebugStringA",
                  reinterpret_cast<const void*>(&Capture))
    {
        s_pCurrent = this;
    }
    ~DebugOutput() { s_pCurrent = nullptr; }
    DebugOutput(const DebugOutput&) = delete;
    DebugOutput& operator=(const DebugOutput&) = delete;

    std::string text;

private:
    static void WINAPI Capture(LPCSTR lpOutputString)
    {
        if (s_pCurrent != nullptr)
            s_pCurrent->text += lpOutputString;
    }

    static inline DebugOutput* s_pCurrent = nullptr;
    qvtest::ImportPatch m_patch;
};

// A file that keeps what is written to it, as a dump context's file.
class StringFile : public CFile {
public:
    void Write(const void* lpBuf, UINT nCount) override { text.append(static_cast<const char*>(lpBuf), nCount); }
    void Flush() override { ++nFlushes; }

    std::string text;
    int nFlushes = 0;
};

// afxDump writes into file while it lives, as a host that gives it one.
class DumpInto {
public:
    explicit DumpInto(CFile& file) : m_pBefore(afxDump.m_pFile) { afxDump.m_pFile = &file; }
    ~DumpInto() { afxDump.m_pFile = m_pBefore; }
    DumpInto(const DumpInto&) = delete;
    DumpInto& operator=(const DumpInto&) = delete;

private:
    CFile* m_pBefore;
};

// An address as the dumps write it after their "$": eight hex digits.
inline std::string Hex8(const void* p)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08lX", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(p)));
    return text;
}

}  // namespace qvdiag
