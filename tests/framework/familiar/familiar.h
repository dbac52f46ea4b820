// The familiar project's application, declared as the familiar wizard
// declares one in its main header.
#pragma once

#ifndef __AFXWIN_H__
#error "include 'stdafx.h' before this file, for the precompiled header"
#endif

#include "resource.h"  // main symbols

class CFamiliarApp : public CWinApp {
public:
    CFamiliarApp();

    // Overrides
public:
    virtual BOOL InitInstance();

    // Implementation
    afx_msg void OnAppAbout();
    DECLARE_MESSAGE_MAP()
};

extern CFamiliarApp theApp;
