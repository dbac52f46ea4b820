// Cardfile's windows: the main frame, the list view of the cards, and the
// dialog of one card.
#include "cardfile.h"

#include <cstdio>

#include "resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

IMPLEMENT_DYNCREATE(CCardfileView, CListView)

BEGIN_MESSAGE_MAP(CCardfileView, CListView)
    ON_COMMAND(ID_EDIT_ADD_CARD, OnEditAddCard)
    ON_COMMAND(ID_EDIT_EDIT_CARD, OnEditEditCard)
    ON_COMMAND(ID_EDIT_DELETE_CARD, OnEditDeleteCard)
    ON_UPDATE_COMMAND_UI(ID_EDIT_EDIT_CARD, OnUpdateNeedsCard)
    ON_UPDATE_COMMAND_UI(ID_EDIT_DELETE_CARD, OnUpdateNeedsCard)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClk)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFOA, OnGetDispInfo)
END_MESSAGE_MAP()

CCardfileView::CCardfileView() = default;
CCardfileView::~CCardfileView() = default;

BOOL CCardfileView::PreCreateWindow(CREATESTRUCTA& cs)
{
    cs.style |= LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA;
    return CListView::PreCreateWindow(cs);
}

void CCardfileView::OnInitialUpdate()
{
    CListCtrl& list = GetListCtrl();
    // The columns once, for the life of the view: the one view of a
    // single-document frame shows each card file that New and Open load
    // into the one document.
    if (!m_bColumns) {
        m_bColumns = true;
        CString heading;
        heading.LoadString(IDS_COLUMN_NAME);
        list.InsertColumn(0, heading, LVCFMT_LEFT, 280);
        heading.LoadString(IDS_COLUMN_NUMBER);
        list.InsertColumn(1, heading, LVCFMT_RIGHT, 90);
        list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    }
    CListView::OnInitialUpdate();
}

void CCardfileView::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    CListCtrl& list = GetListCtrl();
    const int nCards = GetDocument()->GetCardCount();
    const int nIndex = static_cast<int>(lHint & kCardIndexBits);
    switch (lHint & ~kCardIndexBits) {
    case kCardAdded:
        list.SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(nCards), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
        return;
    case kCardChanged:
        list.SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(nIndex), nIndex);
        return;
    case kCardDeleted:
        list.DeleteItem(nIndex);
        return;
    default:
        break;
    }
    // Every card: the count, the selection kept where there is still a card.
    const int nSelected = GetSelectedCard();
    list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(nCards), 0);
    list.Invalidate();
    if (nSelected >= 0 && nSelected < nCards)
        SelectCard(nSelected);
}

void CCardfileView::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(pNMHDR)->item;
    *pResult = 0;
    const CCardfileDoc* pDoc = GetDocument();
    if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0 || pDoc == nullptr ||
        item.iItem < 0 || item.iItem >= pDoc->GetCardCount())
        return;
    const CCard& card = pDoc->GetCard(item.iItem);
    if (item.iSubItem == 0)
        lstrcpynA(item.pszText, card.m_strName, item.cchTextMax);
    else
        std::snprintf(item.pszText, static_cast<size_t>(item.cchTextMax), "%d", card.m_nNumber);
}

int CCardfileView::GetSelectedCard() const
{
    return GetListCtrl().GetNextItem(-1, LVNI_SELECTED);
}

void CCardfileView::SelectCard(int nIndex)
{
    CListCtrl& list = GetListCtrl();
    list.SetItemState(nIndex, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.EnsureVisible(nIndex, FALSE);
}

void CCardfileView::OnEditAddCard()
{
    CCardDlg dlg(IDS_ADD_CARD);
    if (dlg.DoModal() != IDOK)
        return;
    const int nIndex = GetDocument()->AddCard(dlg.m_strName, dlg.m_nNumber);
    SelectCard(nIndex);
}

void CCardfileView::OnEditEditCard()
{
    const int nIndex = GetSelectedCard();
    if (nIndex < 0)
        return;
    CCardDlg dlg(IDS_EDIT_CARD);
    const CCard& card = GetDocument()->GetCard(nIndex);
    dlg.m_strName = card.m_strName;
    dlg.m_nNumber = card.m_nNumber;
    if (dlg.DoModal() == IDOK)
        GetDocument()->ChangeCard(nIndex, dlg.m_strName, dlg.m_nNumber);
}

void CCardfileView::OnEditDeleteCard()
{
    const int nIndex = GetSelectedCard();
    if (nIndex >= 0)
        GetDocument()->DeleteCard(nIndex);
}

void CCardfileView::OnUpdateNeedsCard(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetSelectedCard() >= 0);
}

void CCardfileView::OnDblClk(NMHDR*, LRESULT* pResult)
{
    // A double click on a card opens it; one on the empty part of the list
    // leaves no card selected, and does nothing.
    OnEditEditCard();
    *pResult = 0;
}

CCardDlg::CCardDlg(UINT nIDCaption, CWnd* pParent)
    : CDialog(IDD_CARD, pParent), m_nNumber(kMinNumber), m_nIDCaption(nIDCaption)
{
}

CCardDlg::~CCardDlg() = default;

BOOL CCardDlg::OnInitDialog()
{
    CString caption;
    if (caption.LoadString(m_nIDCaption))
        SetWindowText(caption);
    return CDialog::OnInitDialog();
}

void CCardDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CARD_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, kMaxNameChars);
    // A card without a name: a check of Cardfile's own, told and pointed
    // at as the framework's are.
    if (pDX->m_bSaveAndValidate && m_strName.IsEmpty()) {
        AfxMessageBox(IDS_NAME_REQUIRED, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    DDX_Text(pDX, IDC_CARD_NUMBER, m_nNumber);
    DDV_MinMaxInt(pDX, m_nNumber, kMinNumber, kMaxNumber);
}
