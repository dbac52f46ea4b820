// The familiar program (tests/framework/familiar/) loaded as resources only
// and joined to the end of the resource chain, as an extension library
// joins it, while the object lives: its strings and menus are then found as
// a host's own are.
#pragma once

#include <afxwin.h>

#include "tests/support/sample_app.h"
#include "win/handles.h"

class FamiliarInChain {
public:
    FamiliarInChain()
        : m_module(LoadLibraryExA((qvtest::ProgramFolder() / "familiar_app.exe").string().c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE))
    {
        if (m_module && AfxInitExtensionModule(m_state, m_module.get()))
            new CDynLinkLibrary(m_state);
    }
    ~FamiliarInChain() { AfxTermExtensionModule(m_state); }
    FamiliarInChain(const FamiliarInChain&) = delete;
    FamiliarInChain& operator=(const FamiliarInChain&) = delete;

    HMODULE Module() const { return m_module.get(); }

private:
    qv::UniqueModule m_module;
    AFX_EXTENSION_MODULE m_state = {};
};
