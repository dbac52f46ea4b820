// The form view: a view whose window is a dialog template's, made a child
// of its frame, its controls exchanged with members as a dialog's.
#include "afxmod.h"
#include "afxview.h"

#include "framework/src/framework_internal.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CFormView::OnPaint()
{
    DrawPaint();
}

namespace {

// The dialog manager's procedure for the form: it takes nothing itself.
// The form's messages reach the view's map first (the window is
// subclassed as soon as it is made); what the map leaves goes to the
// dialog manager, which answers with a dialog's defaults (its background,
// the focus given back to the control that had it).
INT_PTR CALLBACK FormProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;  // at WM_INITDIALOG too: a child takes no focus as it is made
}

// The template as a child of the frame: no caption, frame or border of a
// dialog box's, not shown until the view is whole, with the sunken edge of
// the framework's other views. The bytes are copied into memory aligned
// as the dialog manager reads them; false for a template too short to
// hold its header.
bool ChildTemplate(const BYTE* p, DWORD cb, std::vector<DWORD>& rCopy)
{
    const bool bEx = cb >= 26 && p[0] == 1 && p[1] == 0 && p[2] == 0xFF && p[3] == 0xFF;
    if (!bEx && cb < 18)
        return false;
    rCopy.assign((cb + 3) / 4, 0);
    BYTE* q = reinterpret_cast<BYTE*>(rCopy.data());
    std::memcpy(q, p, cb);
    // DLGTEMPLATEEX: version, signature, help id, extended style, style;
    // DLGTEMPLATE: style, extended style. Then the item count, x and y.
    BYTE* pStyle = q + (bEx ? 12 : 0);
    BYTE* pExStyle = q + (bEx ? 8 : 4);
    BYTE* pPlace = q + (bEx ? 18 : 10);
    DWORD dwStyle, dwExStyle;
    std::memcpy(&dwStyle, pStyle, sizeof dwStyle);
    std::memcpy(&dwExStyle, pExStyle, sizeof dwExStyle);
    dwStyle &= ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE |
                 WS_DISABLED | DS_MODALFRAME | DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN | DS_SYSMODAL);
    dwStyle |= WS_CHILD;
    dwExStyle &= ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_APPWINDOW | WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    dwExStyle |= WS_EX_CLIENTEDGE;
    std::memcpy(pStyle, &dwStyle, sizeof dwStyle);
    std::memcpy(pExStyle, &dwExStyle, sizeof dwExStyle);
    std::memset(pPlace, 0, 4);  // the frame's layout places the view
    return true;
}

}  // namespace

CFormView::CFormView(UINT nIDTemplate) : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)) {}

CFormView::CFormView(const char* lpszTemplateName) : m_lpszTemplateName(lpszTemplateName)
{
    // A name is kept for as long as the view; an id in a pointer's clothes
    // (MAKEINTRESOURCE) is no text to copy.
    if (!IS_INTRESOURCE(lpszTemplateName)) {
        m_strTemplateName = lpszTemplateName;
        m_lpszTemplateName = m_strTemplateName;
    }
}

CFormView::~CFormView() = default;

bool CFormView::CreateViewWindow(CFrameWnd* pFrame)
{
    afx_internal::ThrowHeldException();
    if (m_hWnd != nullptr || pFrame == nullptr)
        return false;
    HMODULE hModule = nullptr;
    HRSRC hRsrc = AfxFindResource(m_lpszTemplateName, RT_DIALOG, &hModule);
    HGLOBAL hTemplate = hRsrc != nullptr ? ::LoadResource(hModule, hRsrc) : nullptr;
    const BYTE* pTemplate = hTemplate != nullptr ? static_cast<const BYTE*>(::LockResource(hTemplate)) : nullptr;
    std::vector<DWORD> child;
    if (pTemplate == nullptr || !ChildTemplate(pTemplate, ::SizeofResource(hModule, hRsrc), child))
        return false;

    // The template's module also holds what its controls name (bitmaps,
    // icons): it is the instance the form is made for.
    const HWND hWnd = afx_internal::MakeWindow(
        *this, m_nCreating, afx_internal::AttachBy::ownProcedure,
        [&] {
            return ::CreateDialogIndirectParamA(hModule, reinterpret_cast<LPCDLGTEMPLATEA>(child.data()),
                                                pFrame->GetSafeHwnd(), FormProc, 0);
        },
        [](HWND hMade) { ::DestroyWindow(hMade); });
    if (hWnd == nullptr)
        return false;
    try {
        if (!SubclassWindow(hWnd)) {
            ::DestroyWindow(hWnd);
            return false;
        }
    } catch (...) {
        ::DestroyWindow(hWnd);
        throw;
    }
    ::SetWindowLongPtrA(hWnd, GWLP_ID, AFX_IDW_PANE_FIRST);
    // The form scrolls over its template's size, in pixels of its font.
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    SetScrollSizes(MM_TEXT, CSize(rc.right, rc.bottom));
    ::ShowWindow(hWnd, SW_SHOWNA);
    return true;
}

bool CFormView::UpdateData(bool bSaveAndValidate)
{
    return CDataExchange::Run(this, bSaveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

void CFormView::DoDataExchange(CDataExchange*) {}

void CFormView::OnInitialUpdate()
{
    UpdateData(false);
    CScrollView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    if (m_hWnd == nullptr || pMsg->hwnd == nullptr || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    // The frames' accelerators (a child frame's, then its main frame's)
    // before the form's keys: the dialog manager would take every key to a
    // control.
    for (HWND h = ::GetParent(m_hWnd); h != nullptr; h = ::GetParent(h)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if ((::GetWindowLongA(h, GWL_STYLE) & WS_CHILD) == 0)
            break;
    }
    return ::IsDialogMessageA(m_hWnd, pMsg);
}
