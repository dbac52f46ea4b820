// Module state, extension libraries and the resource chain.
//
//   AFX_MODULE_STATE      the process's application and resource chain
//   AFX_EXTENSION_MODULE  what an extension library registers
//   CDynLinkLibrary       one extension library's link in the chain
//
// The resource chain is searched in a fixed order: the host's own resource
// module first, then every extension library in the order in which it
// joined. A resource is found by its id whatever its language: the one in
// the user's language when a module holds several, otherwise whichever
// language the module holds it in.
#pragma once

#pragma push_macro("new")  // a source's #define new DEBUG_NEW, put aside (afxdiag.h)
#undef new

#include "afxcore.h"
#include "afxstr.h"

class CWinApp;
class CDynLinkLibrary;

struct AFX_API AFX_MODULE_STATE {
    CWinApp* m_pCurrentWinApp;
    HINSTANCE m_hCurrentInstanceHandle;  // the host executable
    HINSTANCE m_hCurrentResourceHandle;  // first module of the chain
    CDynLinkLibrary* m_pFirstLibrary;    // the libraries, in joining order
};

// The process has one module state: host and extension libraries share it.
AFX_API AFX_MODULE_STATE* AfxGetModuleState();
AFX_API HINSTANCE AfxGetResourceHandle();
AFX_API HINSTANCE AfxGetInstanceHandle();

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
};

// Registers an extension library; false when the module handle is null.
// A second call for a record already registered succeeds and changes nothing.
AFX_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);

// Undoes a registration. With bAll false only the links of this library
// leave the chain; with bAll true every library's link does, as at the end
// of the application.
AFX_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

class AFX_API CDynLinkLibrary : public CObject {
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    // Joins the chain at its end. The framework owns the object from then on
    // and deletes it when the library's registration is undone.
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    ~CDynLinkLibrary() override;

    HMODULE m_hModule;
    HMODULE m_hResource;
    BOOL m_bSystem;
    CDynLinkLibrary* m_pNextDLL;
};

// Finds a resource through the chain. The module that holds it is stored
// in *phModule (when not null), for loading it and what it refers to.
AFX_API HRSRC AfxFindResource(LPCSTR lpszName, LPCSTR lpszType, HMODULE* phModule);

// Loads string nID through the chain; an empty string when none holds it.
AFX_API bool AfxLoadString(UINT nID, CString& rString);

// Loads message nIDS through the chain and replaces every "%1" by lpsz1
// (and every "%2" by lpsz2). A null insert counts as empty text.
AFX_API void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1);
AFX_API void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2);

#pragma pop_macro("new")
