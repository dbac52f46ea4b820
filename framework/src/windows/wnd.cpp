// Windows: the map from window handles to their C++ objects, the
// framework's window procedure and class, the making of a window, and what
// hosts reach for on a window. A message's way through the object is
// wndmsg.cpp's.
#include "afxdoc.h"
#include "afxwnd.h"

#include "framework/src/framework_internal.h"

#include <memory>
#include <new>
#include <unordered_map>

namespace {

// The maps are the thread's own, as the windows are: a window's messages
// arrive on the thread that made it, so its object is found there, and a
// handle that another thread made gets a temporary object of this thread.
// No lock is needed, and one thread's idle time cannot delete what another
// thread is using. The temporaries of a thread go when the thread ends.
struct HandleMaps {
    std::unordered_map<HWND, CWnd*> permanent;
    std::unordered_map<HWND, CWnd*> temporary;

    HandleMaps() = default;
    HandleMaps(const HandleMaps&) = delete;
    HandleMaps& operator=(const HandleMaps&) = delete;
    ~HandleMaps() { DeleteTemporaries(); }

    void DeleteTemporaries()
    {
        for (auto& entry : temporary) {
            entry.second->m_hWnd = nullptr;  // borrowed: the window stays
            delete entry.second;
        }
        temporary.clear();
    }
};

HandleMaps& ThreadMaps()
{
    thread_local HandleMaps maps;
    return maps;
}

std::unordered_map<HWND, CWnd*>& PermanentMap()
{
    return ThreadMaps().permanent;
}

std::unordered_map<HWND, CWnd*>& TemporaryMap()
{
    return ThreadMaps().temporary;
}

// The object whose window is being made on this thread: it is attached at
// the window's first message, before CreateWindowEx returns.
thread_local CWnd* t_pWndInit = nullptr;

const char kFrameworkClass[] = "QvFrameworkWnd";

}  // namespace

afx_internal::CreationHook::CreationHook(CWnd* pWnd) : m_bSet(pWnd != nullptr)
{
    if (m_bSet)
        t_pWndInit = pWnd;
}

afx_internal::CreationHook::~CreationHook()
{
    if (m_bSet)
        t_pWndInit = nullptr;
}

const char* afx_internal::FrameworkClass()
{
    static ATOM s_atom = [] {
        WNDCLASSA wc = {};
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = AfxWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kFrameworkClass;
        return RegisterClassA(&wc);
    }();
    return s_atom != 0 ? kFrameworkClass : nullptr;
}

namespace {

// What a window being made answers when its creation must fail:
// WM_NCCREATE's FALSE and WM_CREATE's -1 both make CreateWindowEx give up.
LRESULT FailedAnswer(UINT message)
{
    return message == WM_CREATE ? -1 : 0;
}

}  // namespace

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Windows' own frames lie between this procedure and whoever sent or
    // dispatched the message, and an exception must not unwind through
    // them: whatever is thrown here, by a handler or by the framework
    // attaching the window, is held for the framework call that returns
    // to the host.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    LRESULT lResult = 0;
    try {
        if (pWnd == nullptr && t_pWndInit != nullptr) {
            CWnd* pInit = t_pWndInit;
            t_pWndInit = nullptr;
            pInit->Attach(hWnd);
            pWnd = pInit;
        }
        if (!afx_internal::IsExceptionHeld())
            lResult = pWnd != nullptr ? pWnd->WindowProc(message, wParam, lParam)
                                      : DefWindowProcA(hWnd, message, wParam, lParam);
        else if (message == WM_NCCREATE || message == WM_CREATE)
            lResult = FailedAnswer(message);  // no window is made while one is held
        else
            lResult = pWnd != nullptr ? pWnd->DefaultProc(message, wParam, lParam)
                                      : DefWindowProcA(hWnd, message, wParam, lParam);
    } catch (...) {
        afx_internal::HoldException(std::current_exception());
        lResult = FailedAnswer(message);
    }
    // The last message ends the attachment even while an exception is
    // held, and the final hook still runs, so that objects are freed.
    if (message == WM_NCDESTROY && pWnd != nullptr) {
        pWnd->Detach();
        try {
            pWnd->PostNcDestroy();
        } catch (...) {
            afx_internal::HoldException(std::current_exception());
        }
    }
    return lResult;
}

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() : m_hWnd(nullptr), m_bAutoDelete(FALSE), m_pfnSuper(nullptr), m_nCreating(0) {}

void CWnd::AssertValid() const
{
    CCmdTarget::AssertValid();
    // A window's object outlives its window only with a null handle: a
    // handle kept once its window is gone is stale.
    AFX_CHECK(m_hWnd == nullptr || ::IsWindow(m_hWnd));
}

void CWnd::Dump(CDumpContext& dc) const
{
    CCmdTarget::Dump(dc);
    dc << "m_hWnd = " << m_hWnd << "\n";
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
        CString text;
        GetWindowText(text);
        dc << "caption = \"" << text << "\"\n";
    }
}

CWnd::~CWnd()
{
    if (m_hWnd != nullptr) {
        HWND hWnd = Detach();
        if (IsWindow(hWnd))
            ::DestroyWindow(hWnd);
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    auto it = PermanentMap().find(hWnd);
    return it != PermanentMap().end() ? it->second : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    std::unordered_map<HWND, CWnd*>& temporary = TemporaryMap();
    auto it = temporary.find(hWnd);
    if (it != temporary.end())
        return it->second;
    // The object gets its handle only once the map holds it: an object
    // deleted on the way out must not destroy a window it only borrows.
    try {
        std::unique_ptr<CWnd> pTemp(new CWnd);
        temporary.emplace(hWnd, pTemp.get());
        pTemp->m_hWnd = hWnd;
        return pTemp.release();
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

void CWnd::DeleteTempMap()
{
    ThreadMaps().DeleteTemporaries();
}

bool CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWndNew) != nullptr)
        return false;
    try {
        PermanentMap().emplace(hWndNew, this);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    m_hWnd = hWndNew;
    return true;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    // A subclassed window gets its own procedure back.
    if (hWnd != nullptr && m_pfnSuper != nullptr) {
        if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC)) == AfxWndProc)
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        m_pfnSuper = nullptr;
    }
    if (hWnd != nullptr) {
        auto it = PermanentMap().find(hWnd);
        if (it != PermanentMap().end() && it->second == this)
            PermanentMap().erase(it);
    }
    m_hWnd = nullptr;
    return hWnd;
}

bool CWnd::CreateEx(DWORD dwExStyle, const char* pszClassName, const char* pszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenuOrID)
{
    afx_internal::ThrowHeldException();
    if (m_hWnd != nullptr)
        return false;
    CREATESTRUCTA cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = pszClassName;
    cs.lpszName = pszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = hMenuOrID;
    cs.hInstance = GetModuleHandleA(nullptr);
    if (!PreCreateWindow(cs))
        return false;
    if (cs.lpszClass == nullptr)
        cs.lpszClass = afx_internal::FrameworkClass();
    HWND hWnd = afx_internal::MakeWindow(
        *this, m_nCreating, afx_internal::AttachBy::firstMessage,
        [&cs] {
            return ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                                     cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, nullptr);
        },
        [](HWND hMade) { ::DestroyWindow(hMade); });
    // A window of another class never saw the framework's procedure: it
    // is subclassed now.
    if (hWnd != nullptr && m_hWnd == nullptr) {
        try {
            SubclassWindow(hWnd);
        } catch (...) {
            ::DestroyWindow(hWnd);
            throw;
        }
    }
    return hWnd != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA&)
{
    return TRUE;
}

bool CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return false;
    WNDPROC pfnOld = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    if (pfnOld != AfxWndProc) {
        m_pfnSuper = pfnOld;
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc));
    }
    return true;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

bool CWnd::DestroyWindow()
{
    return m_hWnd != nullptr && ::DestroyWindow(m_hWnd) != FALSE;
}

void CWnd::SetWindowText(const char* pszString)
{
    ::SetWindowTextA(m_hWnd, pszString);
}

void CWnd::GetWindowText(CString& rString) const
{
    const int nLength = ::GetWindowTextLengthA(m_hWnd);
    ::GetWindowTextA(m_hWnd, rString.GetBuffer(nLength), nLength + 1);
    rString.ReleaseBuffer();
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    HWND hOwner = pAlternateOwner != nullptr ? pAlternateOwner->GetSafeHwnd()
                                             : ::GetWindow(m_hWnd, GW_OWNER);
    RECT rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);

    RECT rcArea;
    HMONITOR hMonitor = ::MonitorFromWindow(hOwner != nullptr ? hOwner : m_hWnd,
                                            MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    if (hMonitor != nullptr && ::GetMonitorInfoA(hMonitor, &mi))
        rcArea = mi.rcWork;
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcArea, 0);

    // An owner that is hidden or minimised gives no place to centre over.
    RECT rcCenter = rcArea;
    if (hOwner != nullptr && ::IsWindowVisible(hOwner) && !::IsIconic(hOwner))
        ::GetWindowRect(hOwner, &rcCenter);

    const int cx = rcWindow.right - rcWindow.left;
    const int cy = rcWindow.bottom - rcWindow.top;
    int x = (rcCenter.left + rcCenter.right) / 2 - cx / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - cy / 2;
    if (x + cx > rcArea.right)
        x = rcArea.right - cx;
    if (x < rcArea.left)
        x = rcArea.left;
    if (y + cy > rcArea.bottom)
        y = rcArea.bottom - cy;
    if (y < rcArea.top)
        y = rcArea.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    HWND hItem = ::GetDlgItem(m_hWnd, nID);
    if (hItem == nullptr) {
        rString.Empty();
        return 0;
    }
    const int nLength = ::GetWindowTextLengthA(hItem);
    const int nCopied = ::GetWindowTextA(hItem, rString.GetBuffer(nLength), nLength + 1);
    rString.ReleaseBuffer();
    return nCopied;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hItem = pParent != nullptr ? ::GetDlgItem(pParent->GetSafeHwnd(), static_cast<int>(nID)) : nullptr;
    return hItem != nullptr && SubclassWindow(hItem);
}

namespace {

BOOL ModifyWindowLong(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwOld = static_cast<DWORD>(::GetWindowLongA(hWnd, nIndex));
    const DWORD dwNew = (dwOld & ~dwRemove) | dwAdd;
    if (dwNew == dwOld)
        return FALSE;
    ::SetWindowLongA(hWnd, nIndex, static_cast<LONG>(dwNew));
    // A change of the frame's styles shows only once the window is told.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyWindowLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyWindowLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

// The places of SetWindowPos, known by their addresses: objects without a
// window, so that none of them ever destroys or detaches anything.
const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    HWND hWndInsertAfter = pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr;
    if (pWndInsertAfter == &wndTop)
        hWndInsertAfter = HWND_TOP;
    else if (pWndInsertAfter == &wndBottom)
        hWndInsertAfter = HWND_BOTTOM;
    else if (pWndInsertAfter == &wndTopMost)
        hWndInsertAfter = HWND_TOPMOST;
    else if (pWndInsertAfter == &wndNoTopMost)
        hWndInsertAfter = HWND_NOTOPMOST;
    return ::SetWindowPos(m_hWnd, hWndInsertAfter, x, y, cx, cy, nFlags);
}

void CWnd::ClientToScreen(RECT* lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(lpRect), 2);
}

void CWnd::ScreenToClient(RECT* lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(lpRect), 2);
}

CFrameWnd* CWnd::GetParentFrame() const
{
    // Only child windows have parents here: a top-level window's owner
    // is not its frame.
    for (HWND hWnd = m_hWnd; hWnd != nullptr && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) != 0;) {
        hWnd = ::GetParent(hWnd);
        CWnd* pParent = FromHandlePermanent(hWnd);
        if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(pParent);
    }
    return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND hWnd = m_hWnd;
    while ((::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) != 0) {
        HWND hParent = ::GetParent(hWnd);
        if (hParent == nullptr)
            break;
        hWnd = hParent;
    }
    return FromHandle(hWnd);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID)
        if (::IsDlgButtonChecked(m_hWnd, nID) == BST_CHECKED)
            return nID;
    return 0;
}

BOOL CWnd::SetScrollInfo(int nBar, SCROLLINFO* lpScrollInfo, BOOL bRedraw)
{
    // The system's call gives the new position and no failure.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    return ::IsWindow(m_hWnd);
}

BOOL CWnd::GetScrollInfo(int nBar, SCROLLINFO* lpScrollInfo, UINT nMask) const
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::GetScrollLimit(int nBar) const
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    if (!::GetScrollInfo(m_hWnd, nBar, &info))
        return 0;
    const int nLimit = info.nPage > 1 ? info.nMax - static_cast<int>(info.nPage) + 1 : info.nMax;
    return nLimit > info.nMin ? nLimit : info.nMin;
}

namespace {

void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    // The next child is found before the message is sent, whose handler
    // may destroy the one it is sent to.
    for (HWND hChild = ::GetTopWindow(hWnd); hChild != nullptr;) {
        HWND hNext = ::GetNextWindow(hChild, GW_HWNDNEXT);
        if (!bOnlyPerm)
            ::SendMessageA(hChild, message, wParam, lParam);
        else if (CWnd* pChild = CWnd::FromHandlePermanent(hChild))
            pChild->SendMessage(message, wParam, lParam);
        if (bDeep && ::IsWindow(hChild))
            SendToDescendants(hChild, message, wParam, lParam, bDeep, bOnlyPerm);
        hChild = hNext;
    }
}

}  // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

void CWnd::PostNcDestroy()
{
    if (m_bAutoDelete && !IsCreating())
        delete this;
}
