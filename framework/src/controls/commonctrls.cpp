// The slider, the spin button, the progress bar and the tab control:
// comctl32's controls, each member sending the control's own message.
#include "afxcmn.h"

#include "framework/src/framework_internal.h"

namespace {

BOOL CreateCommonControl(CWnd* pWnd, DWORD dwICC, const char* pszClass, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID)
{
    afx_internal::InitCommonControlClasses(dwICC);
    return afx_internal::CreateControl(pWnd, pszClass, "", dwStyle, rect, pParentWnd, nID);
}

int SendInt(const CWnd* pWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return static_cast<int>(pWnd->SendMessage(message, wParam, lParam));
}

}  // namespace

// ---- CSliderCtrl ----

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
CSliderCtrl::CSliderCtrl() = default;
CSliderCtrl::~CSliderCtrl() = default;

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, ICC_BAR_CLASSES, TRACKBAR_CLASSA, dwStyle, rect, pParentWnd, nID);
}

int CSliderCtrl::GetPos() const
{
    return SendInt(this, TBM_GETPOS);
}

void CSliderCtrl::SetPos(int nPos)
{
    SendMessage(TBM_SETPOS, TRUE, nPos);
}

int CSliderCtrl::GetRangeMin() const
{
    return SendInt(this, TBM_GETRANGEMIN);
}

int CSliderCtrl::GetRangeMax() const
{
    return SendInt(this, TBM_GETRANGEMAX);
}

void CSliderCtrl::GetRange(int& nMin, int& nMax) const
{
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}

void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw)
{
    SendMessage(TBM_SETRANGEMIN, static_cast<WPARAM>(bRedraw), nMin);
}

void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw)
{
    SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax);
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw)
{
    // Each end by itself: TBM_SETRANGE packs both into 16 bits.
    SetRangeMin(nMin, FALSE);
    SetRangeMax(nMax, bRedraw);
}

int CSliderCtrl::GetLineSize() const
{
    return SendInt(this, TBM_GETLINESIZE);
}

int CSliderCtrl::SetLineSize(int nSize)
{
    return SendInt(this, TBM_SETLINESIZE, 0, nSize);
}

int CSliderCtrl::GetPageSize() const
{
    return SendInt(this, TBM_GETPAGESIZE);
}

int CSliderCtrl::SetPageSize(int nSize)
{
    return SendInt(this, TBM_SETPAGESIZE, 0, nSize);
}

void CSliderCtrl::SetTicFreq(int nFreq)
{
    SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(nFreq));
}

BOOL CSliderCtrl::SetTic(int nTic)
{
    return static_cast<BOOL>(SendMessage(TBM_SETTIC, 0, nTic));
}

void CSliderCtrl::ClearTics(BOOL bRedraw)
{
    SendMessage(TBM_CLEARTICS, static_cast<WPARAM>(bRedraw));
}

UINT CSliderCtrl::GetNumTics() const
{
    return static_cast<UINT>(SendMessage(TBM_GETNUMTICS));
}

void CSliderCtrl::GetSelection(int& nMin, int& nMax) const
{
    nMin = SendInt(this, TBM_GETSELSTART);
    nMax = SendInt(this, TBM_GETSELEND);
}

void CSliderCtrl::SetSelection(int nMin, int nMax)
{
    SendMessage(TBM_SETSELSTART, FALSE, nMin);
    SendMessage(TBM_SETSELEND, TRUE, nMax);
}

void CSliderCtrl::ClearSel(BOOL bRedraw)
{
    SendMessage(TBM_CLEARSEL, static_cast<WPARAM>(bRedraw));
}

void CSliderCtrl::GetChannelRect(RECT* lprc) const
{
    SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(lprc));
}

void CSliderCtrl::GetThumbRect(RECT* lprc) const
{
    SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(lprc));
}

// ---- CSpinButtonCtrl ----

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
CSpinButtonCtrl::CSpinButtonCtrl() = default;
CSpinButtonCtrl::~CSpinButtonCtrl() = default;

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, ICC_UPDOWN_CLASS, UPDOWN_CLASSA, dwStyle, rect, pParentWnd, nID);
}

void CSpinButtonCtrl::SetRange(short nLower, short nUpper)
{
    SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower));
}

DWORD CSpinButtonCtrl::GetRange() const
{
    return static_cast<DWORD>(SendMessage(UDM_GETRANGE));
}

void CSpinButtonCtrl::GetRange(int& nLower, int& nUpper) const
{
    const DWORD dwRange = GetRange();
    nLower = static_cast<short>(HIWORD(dwRange));
    nUpper = static_cast<short>(LOWORD(dwRange));
}

int CSpinButtonCtrl::SetPos(int nPos)
{
    return static_cast<short>(LOWORD(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0))));
}

int CSpinButtonCtrl::GetPos() const
{
    return SendInt(this, UDM_GETPOS);
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}

void CSpinButtonCtrl::GetRange32(int& nLower, int& nUpper) const
{
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLower), reinterpret_cast<LPARAM>(&nUpper));
}

int CSpinButtonCtrl::SetPos32(int nPos)
{
    return SendInt(this, UDM_SETPOS32, 0, nPos);
}

int CSpinButtonCtrl::GetPos32(BOOL* lpbError) const
{
    return SendInt(this, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError));
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    HWND hBuddy = pWndBuddy != nullptr ? pWndBuddy->GetSafeHwnd() : nullptr;
    return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(hBuddy))));
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY)));
}

int CSpinButtonCtrl::SetBase(int nBase)
{
    return SendInt(this, UDM_SETBASE, static_cast<WPARAM>(nBase));
}

UINT CSpinButtonCtrl::GetBase() const
{
    return static_cast<UINT>(LOWORD(SendMessage(UDM_GETBASE)));
}

BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel)
{
    return static_cast<BOOL>(SendMessage(UDM_SETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}

UINT CSpinButtonCtrl::GetAccel(int nAccel, UDACCEL* pAccel) const
{
    return static_cast<UINT>(SendMessage(UDM_GETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}

// ---- CProgressCtrl ----

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
CProgressCtrl::CProgressCtrl() = default;
CProgressCtrl::~CProgressCtrl() = default;

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, ICC_PROGRESS_CLASS, PROGRESS_CLASSA, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange(short nLower, short nUpper)
{
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper));
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    PBRANGE range = {};
    SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    nLower = range.iLow;
    nUpper = range.iHigh;
}

int CProgressCtrl::GetPos() const
{
    return SendInt(this, PBM_GETPOS);
}

int CProgressCtrl::SetPos(int nPos)
{
    return SendInt(this, PBM_SETPOS, static_cast<WPARAM>(nPos));
}

int CProgressCtrl::OffsetPos(int nPos)
{
    return SendInt(this, PBM_DELTAPOS, static_cast<WPARAM>(nPos));
}

int CProgressCtrl::SetStep(int nStep)
{
    return SendInt(this, PBM_SETSTEP, static_cast<WPARAM>(nStep));
}

int CProgressCtrl::StepIt()
{
    return SendInt(this, PBM_STEPIT);
}

COLORREF CProgressCtrl::SetBarColor(COLORREF clrBar)
{
    return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, static_cast<LPARAM>(clrBar)));
}

COLORREF CProgressCtrl::SetBkColor(COLORREF clrBk)
{
    return static_cast<COLORREF>(SendMessage(PBM_SETBKCOLOR, 0, static_cast<LPARAM>(clrBk)));
}

// ---- CTabCtrl ----

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
CTabCtrl::CTabCtrl() = default;
CTabCtrl::~CTabCtrl() = default;

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, ICC_TAB_CLASSES, WC_TABCONTROLA, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, TCITEMA* pTabCtrlItem)
{
    return static_cast<LONG>(SendMessage(TCM_INSERTITEMA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

LONG CTabCtrl::InsertItem(int nItem, const char* lpszItem)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(lpszItem);
    return InsertItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(int nItem, const char* lpszItem, int nImage)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = const_cast<char*>(lpszItem);
    item.iImage = nImage;
    return InsertItem(nItem, &item);
}

BOOL CTabCtrl::DeleteItem(int nItem)
{
    return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(nItem)));
}

BOOL CTabCtrl::DeleteAllItems()
{
    return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS));
}

int CTabCtrl::GetItemCount() const
{
    return SendInt(this, TCM_GETITEMCOUNT);
}

BOOL CTabCtrl::GetItem(int nItem, TCITEMA* pTabCtrlItem) const
{
    return static_cast<BOOL>(SendMessage(TCM_GETITEMA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

BOOL CTabCtrl::SetItem(int nItem, TCITEMA* pTabCtrlItem)
{
    return static_cast<BOOL>(SendMessage(TCM_SETITEMA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

BOOL CTabCtrl::GetItemRect(int nItem, RECT* lpRect) const
{
    return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

int CTabCtrl::GetCurSel() const
{
    return SendInt(this, TCM_GETCURSEL);
}

int CTabCtrl::SetCurSel(int nItem)
{
    return SendInt(this, TCM_SETCURSEL, static_cast<WPARAM>(nItem));
}

int CTabCtrl::GetCurFocus() const
{
    return SendInt(this, TCM_GETCURFOCUS);
}

void CTabCtrl::SetCurFocus(int nItem)
{
    SendMessage(TCM_SETCURFOCUS, static_cast<WPARAM>(nItem));
}

int CTabCtrl::GetRowCount() const
{
    return SendInt(this, TCM_GETROWCOUNT);
}

void CTabCtrl::AdjustRect(BOOL bLarger, RECT* lpRect)
{
    SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(lpRect));
}

int CTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const
{
    return SendInt(this, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo));
}

CSize CTabCtrl::SetItemSize(CSize size)
{
    const DWORD dwOld = static_cast<DWORD>(SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy)));
    return CSize(LOWORD(dwOld), HIWORD(dwOld));
}

void CTabCtrl::SetPadding(CSize size)
{
    SendMessage(TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy));
}

CImageList* CTabCtrl::GetImageList() const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST)));
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    HIMAGELIST hNew = pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr;
    return CImageList::FromHandle(
        reinterpret_cast<HIMAGELIST>(SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(hNew))));
}
