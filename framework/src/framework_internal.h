// What the framework's own sources share and nothing outside sees.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <exception>

#include "afxcore.h"
#include "afxstr.h"
#include "afxwnd.h"

class CDialog;

// A check of the framework's own, as in its objects' AssertValid: it runs
// whichever build the host is (the framework is one build), and fails as a
// failed ASSERT at this line of the framework's source.
#define AFX_CHECK(f)                                                    \
    do {                                                                \
        if (!(f) && ::AfxAssertFailedLine(__FILE__, __LINE__))          \
            AfxDebugBreak();                                            \
    } while (0)

namespace afx_internal {

// The lock of the resource chain; made when the framework DLL is loaded.
CRITICAL_SECTION& ChainSection();

// Writes the objects DEBUG_NEW made that are still there to the debugger's
// output, as the process ends (afxdiag.h).
void ReportLeakedObjects();

// While a command's handler runs: the message it is handling is a
// WM_COMMAND of its id (CWnd::GetCurrentMessage), whether or not one came.
class CommandScope {
public:
    CommandScope(UINT nID, HWND hWnd);
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
    HWND m_hWnd;
};

// The framework's window class, whose procedure is AfxWndProc.
const char* FrameworkClass();

// The exception held for this thread (afxwnd.h states the rule). The
// window and dialog procedures hold what they catch: the first is kept and
// ends the run (the innermost modal dialog, and the wait of the message
// loop); one that arises while another is held is disposed of.
void HoldException(std::exception_ptr pException);
bool IsExceptionHeld();
// Throws the held exception, if any, and holds none from then on: each
// framework call that returns to the host calls it on its way out, and as
// it starts, for one held while no such call ran.
void ThrowHeldException();

// One modal run on this thread: a dialog box, a property sheet, a common
// dialog. The innermost is the one that a held exception ends
// (EndModalRun): its window gets pfnEnd, or EndDialog(-1) when that is
// null (a dialog box's loop, which the system's common dialogs run too).
struct ModalRun {
    CDialog* pDialog;  // the framework's dialog, or null
    HWND hWnd;         // known once the window is made
    ModalRun* pOuter;  // the run this one is nested in, or null
    void (*pfnEnd)(HWND hWnd);
};
extern thread_local ModalRun* t_pModalRun;

// What the framework's dialog procedure is given with WM_INITDIALOG: the
// dialog, and its modal run (null for a modeless dialog or a page of a
// property sheet).
struct DialogStart {
    CDialog* pDialog;
    ModalRun* pRun;
};

// Ends the innermost modal run on this thread, if any.
void EndModalRun();

// The window that owns a dialog of pParentWnd's: its window, else the
// application's main window; null for none.
HWND OwnerOrMainWindow(CWnd* pParentWnd);

// The main window is gone: the application forgets it. A modeless window
// (a frame, a modeless dialog) then ends the message loop; a modal dialog
// or property sheet does not, since no loop of the application's runs
// under it (a dialog-based application's InitInstance goes on and returns).
void ForgetMainWindow(CWnd* pWnd, bool bEndsLoop);

// A new object of class pClass, made by class, when it is a T: null when
// there is no class, the class cannot be made by class, or it makes an
// object of another kind, which is then deleted. CMemoryException when
// memory runs out.
template <typename T>
T* CreateObjectOfKind(const CRuntimeClass* pClass)
{
    CObject* pObject = pClass != nullptr ? pClass->CreateObject() : nullptr;
    if (pObject == nullptr)
        return nullptr;
    if (!pObject->IsKindOf(RUNTIME_CLASS(T))) {
        delete pObject;
        return nullptr;
    }
    return static_cast<T*>(pObject);
}

// A frame's caption, from the string of its resource id: the text before
// the first "\n".
CString FrameCaption(UINT nID);

// The program's own path (GetModuleFileName of the executable). A path that
// does not fit the buffer comes back cut, with the buffer's size for its
// length: terminated at the buffer's end, or under Windows XP filling the
// whole buffer without a terminator. The buffer grows until the path fits,
// up to the longest path that Windows has; none gives the empty path.
CString ExecutablePath();

// A message-map entry's handler, cast back to the signature its nSig names.
template <typename F>
F CCmdTarget::*HandlerOf(const AFX_MSGMAP_ENTRY* e)
{
    F CCmdTarget::*pmf;
    std::memcpy(&pmf, &e->pfn, sizeof pmf);
    return pmf;
}
// The frame's icon of its resource id, found through the resource chain,
// as both sizes the system asks for; none when there is no such icon.
void SetFrameIcon(HWND hWnd, UINT nID);

// Makes pWnd a child control of the system's class pszClass, through
// CreateEx, which subclasses it so that its messages pass through the
// object's map; false without a parent.
BOOL CreateControl(CWnd* pWnd, const char* pszClass, const char* pszText, DWORD dwStyle, const RECT& rect,
                   CWnd* pParentWnd, UINT nID);

// Registers the common controls' classes of dwICC (ICC_LISTVIEW_CLASSES,
// ICC_BAR_CLASSES...), comctl32's, before a control of them is made; the
// module is loaded the first time (controls/comctl.cpp).
void InitCommonControlClasses(DWORD dwICC);

// The image list's functions of comctl32, loaded with it; each null when
// the module or the function is missing.
struct ImageListCalls {
    HIMAGELIST(WINAPI* pfnCreate)(int, int, UINT, int, int);
    BOOL(WINAPI* pfnDestroy)(HIMAGELIST);
    HIMAGELIST(WINAPI* pfnLoadImage)(HINSTANCE, LPCSTR, int, int, COLORREF, UINT, UINT);
    int(WINAPI* pfnGetImageCount)(HIMAGELIST);
    BOOL(WINAPI* pfnSetImageCount)(HIMAGELIST, UINT);
    int(WINAPI* pfnAdd)(HIMAGELIST, HBITMAP, HBITMAP);
    int(WINAPI* pfnAddMasked)(HIMAGELIST, HBITMAP, COLORREF);
    int(WINAPI* pfnReplaceIcon)(HIMAGELIST, int, HICON);
    BOOL(WINAPI* pfnReplace)(HIMAGELIST, int, HBITMAP, HBITMAP);
    BOOL(WINAPI* pfnRemove)(HIMAGELIST, int);
    COLORREF(WINAPI* pfnSetBkColor)(HIMAGELIST, COLORREF);
    COLORREF(WINAPI* pfnGetBkColor)(HIMAGELIST);
    BOOL(WINAPI* pfnDraw)(HIMAGELIST, int, HDC, int, int, UINT);
    HICON(WINAPI* pfnGetIcon)(HIMAGELIST, int, UINT);
    BOOL(WINAPI* pfnGetImageInfo)(HIMAGELIST, int, IMAGEINFO*);
    BOOL(WINAPI* pfnGetIconSize)(HIMAGELIST, int*, int*);
    BOOL(WINAPI* pfnSetOverlayImage)(HIMAGELIST, int, int);
};
const ImageListCalls& ImageLists();

// The property sheet's functions of comctl32, loaded with it; each null
// when the module or the function is missing.
struct PropertySheetCalls {
    INT_PTR(WINAPI* pfnPropertySheet)(LPCPROPSHEETHEADERA);
    HPROPSHEETPAGE(WINAPI* pfnCreatePage)(LPCPROPSHEETPAGEA);
    BOOL(WINAPI* pfnDestroyPage)(HPROPSHEETPAGE);
};
const PropertySheetCalls& PropertySheets();

// Counts one creation of a window under way for its object, for as long
// as it lives (CWnd::IsCreating).
class CreationGuard {
public:
    explicit CreationGuard(int& rnCreating) : m_rnCreating(rnCreating) { ++m_rnCreating; }
    ~CreationGuard() { --m_rnCreating; }
    CreationGuard(const CreationGuard&) = delete;
    CreationGuard& operator=(const CreationGuard&) = delete;

private:
    int& m_rnCreating;
};

// Who attaches the object to the window being made: AfxWndProc at the
// window's first message (a window of the framework's class, whoever
// sends it that message: CreateWindowEx, an MDI client), or the window's
// own procedure (a dialog's, at WM_INITDIALOG).
enum class AttachBy { firstMessage, ownProcedure };

// Names the object to attach at the first message of the next window
// made on this thread, for as long as it lives (none for a null object),
// so that no later window of the thread takes it.
class CreationHook {
public:
    explicit CreationHook(CWnd* pWnd);
    ~CreationHook();
    CreationHook(const CreationHook&) = delete;
    CreationHook& operator=(const CreationHook&) = delete;

private:
    bool m_bSet;
};

// Makes the window of wnd, every framework window's way: make() makes it
// and gives its handle (null when it could not be made); destroy(hWnd)
// destroys one that was made while an exception arose, as its maker must
// (a child frame through its MDI client). rnCreating is wnd's count of
// creations under way.
//   - While it runs the object IsCreating: a window that fails to be made
//     leaves its object alive for the caller, whatever its PostNcDestroy
//     would do.
//   - A window that failed after its first message leaves the object
//     attached to a handle that is gone: it is detached.
//   - An exception raised while the window was made (held by the window's
//     procedure) is thrown from here, and no window is left.
// Gives the handle made, or null.
template <typename Make, typename Destroy>
HWND MakeWindow(CWnd& wnd, int& rnCreating, AttachBy attach, Make make, Destroy destroy)
{
    CreationGuard creating(rnCreating);
    HWND hWnd = nullptr;
    {
        CreationHook hook(attach == AttachBy::firstMessage ? &wnd : nullptr);
        hWnd = make();
    }
    if (hWnd == nullptr && wnd.m_hWnd != nullptr)
        wnd.Detach();
    if (IsExceptionHeld()) {
        if (hWnd != nullptr)
            destroy(hWnd);
        ThrowHeldException();
    }
    return hWnd;
}

}  // namespace afx_internal
