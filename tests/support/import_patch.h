// Replaces one import of a module (its import address table entry) for the
// lifetime of the object, so that a test can make a Windows call fail or
// record its arguments. The entry is put back when the object goes.
#pragma once

#include <windows.h>

namespace qvtest {

class ImportPatch {
public:
    // Patches the import of `function` from `dll` (matched without regard
    // to case) in `module`. Fails the current test when there is no such
    // import.
    ImportPatch(HMODULE module, const char* dll, const char* function, const void* replacement);
    ~ImportPatch();

    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    bool IsPatched() const { return m_pEntry != nullptr; }

    // The address that the entry held before.
    template <typename F>
    F Original() const
    {
        return reinterpret_cast<F>(m_pOriginal);
    }

private:
    void** m_pEntry = nullptr;
    void* m_pOriginal = nullptr;
};

// The module of quorvanev6.dll in this process.
HMODULE LibraryModule();
// The module of the framework DLL in this process.
HMODULE FrameworkModule();

}  // namespace qvtest
