#include "tests/support/import_patch.h"

#include <gtest/gtest.h>

namespace qvtest {

namespace {

void WriteEntry(void** pEntry, void* value)
{
    DWORD dwOld = 0;
    VirtualProtect(pEntry, sizeof *pEntry, PAGE_READWRITE, &dwOld);
    *pEntry = value;
    VirtualProtect(pEntry, sizeof *pEntry, dwOld, &dwOld);
}

// Finds the import address table entry of dll!function in module, by the
// names of the module's import lookup table.
void** FindEntry(HMODULE module, const char* dll, const char* function)
{
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (dir.VirtualAddress == 0)
        return nullptr;
    for (auto* desc = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
         desc->Name != 0; ++desc) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + desc->Name), dll) != 0)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->OriginalFirstThunk);
        auto* entries = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++entries) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (lstrcmpA(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&entries->u1.Function);
        }
    }
    return nullptr;
}

}  // namespace

ImportPatch::ImportPatch(HMODULE module, const char* dll, const char* function, const void* replacement)
{
    m_pEntry = FindEntry(module, dll, function);
    if (m_pEntry == nullptr) {
        ADD_FAILURE() << "no import of " << dll << "!" << function << " to replace";
        return;
    }
    m_pOriginal = *m_pEntry;
    WriteEntry(m_pEntry, const_cast<void*>(replacement));
}

ImportPatch::~ImportPatch()
{
    if (m_pEntry != nullptr)
        WriteEntry(m_pEntry, m_pOriginal);
}

HMODULE LibraryModule()
{
    return GetModuleHandleA("quorvanev6.dll");
}

HMODULE FrameworkModule()
{
    return GetModuleHandleA("qvframework.dll");
}

}  // namespace qvtest
