// The framework's threads: the message loop, its idle time, and the
// thread object of the calling thread.
#include "afxapp.h"
#include "afxcmn.h"

#include "framework/src/framework_internal.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread() : m_pMainWnd(nullptr), m_nThreadID(GetCurrentThreadId()) {}

CWinThread::~CWinThread() = default;

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd;
}

BOOL CWinThread::InitInstance()
{
    return TRUE;
}

int CWinThread::Run()
{
    afx_internal::ThrowHeldException();
    MSG msg;
    for (LONG lIdleCount = 0;;) {
        while (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                break;
        }
        // What an update handler threw in the idle time.
        afx_internal::ThrowHeldException();
        const BOOL bGot = GetMessageA(&msg, nullptr, 0, 0);
        if (bGot == 0 || bGot == -1)
            break;
        if (!PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // What a procedure of the framework held, while this message was
        // dispatched or while a message sent from another thread was
        // handled in the wait, reaches the caller of Run.
        afx_internal::ThrowHeldException();
        lIdleCount = 0;
    }
    afx_internal::ThrowHeldException();
    return ExitInstance();
}

bool CWinThread::DispatchThreadMessage(const MSG* pMsg)
{
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(pMsg->message, 0);
    if (e == nullptr || e->nSig != AfxSig_vWL)
        return false;
    (this->*afx_internal::HandlerOf<void(WPARAM, LPARAM)>(e))(pMsg->wParam, pMsg->lParam);
    return true;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    // A message to the thread itself goes to the thread's map and nowhere
    // else: no window would take it.
    if (pMsg->hwnd == nullptr) {
        try {
            return DispatchThreadMessage(pMsg) ? TRUE : FALSE;
        } catch (...) {
            afx_internal::HoldException(std::current_exception());
            return TRUE;
        }
    }

    // The message is offered to the window it is for and to each of its
    // parents up to its top-level window, so that a modeless dialog (its
    // Tab, Enter and Esc) or a frame that is not the main window sees the
    // keys of its own controls; then to the main window, when that window
    // was not on the way (the accelerators of a window that its popups
    // share). A handler of the accelerators runs inside the call: what it
    // throws is held as for any handler.
    CWnd* pMain = GetMainWnd();
    HWND hWndMain = pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
    try {
        for (HWND hWnd = pMsg->hwnd; hWnd != nullptr && ::IsWindow(hWnd);) {
            // The next window is found before the call, whose handler may
            // destroy this one.
            const bool bTopLevel = (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) == 0;
            HWND hWndParent = bTopLevel ? nullptr : ::GetParent(hWnd);
            CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
            if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
                return TRUE;
            if (hWnd == hWndMain)
                return FALSE;
            hWnd = hWndParent;
        }
        // A handler on the way may have ended the main window.
        pMain = GetMainWnd();
        if (pMain == nullptr || pMain->GetSafeHwnd() == nullptr)
            return FALSE;
        return pMain->PreTranslateMessage(pMsg);
    } catch (...) {
        afx_internal::HoldException(std::current_exception());
        return TRUE;
    }
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    // Once the queue has run dry after messages: the main window's bars
    // ask their panes' update handlers (WM_IDLEUPDATECMDUI), as a menu asks
    // its items' when it opens. Then the temporary objects of the messages
    // handled go.
    if (lCount <= 0) {
        CWnd* pMainWnd = GetMainWnd();
        HWND hWndMain = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
        if (hWndMain != nullptr && ::IsWindowVisible(hWndMain)) {
            pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    }
    CWnd::DeleteTempMap();
    CImageList::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CMenu::DeleteTempMap();
    return FALSE;
}

int CWinThread::ExitInstance()
{
    return 0;
}

CWinThread* AfxGetThread()
{
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->m_nThreadID == GetCurrentThreadId() ? pApp : nullptr;
}
