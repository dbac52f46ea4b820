// Dialog data exchange and validation: the DDX_ and DDV_ functions, and the
// exchange that gives members back their values when one is refused.
#include "afxdlg.h"

#include "framework/src/dialogs/ddx_logic.h"

#include <climits>
#include <clocale>
#include <cstdio>
#include <new>
#include <vector>

// The framework DLL has no resources of its own, so its messages are
// constants here; %1 and %2 stand for the limits.
namespace {

const char kParseInt[] = "Please enter an integer.";
const char kParseUInt[] = "Please enter a positive integer.";
const char kParseReal[] = "Please enter a number.";
const char kRangeInt[] = "Please enter an integer between %1 and %2.";
const char kMaxChars[] = "Please enter no more than %1 characters.";

}  // namespace

IMPLEMENT_DYNAMIC(CUserException, CException)

void AfxThrowUserException()
{
    // The user has been told already; nothing is left to carry, so one
    // object serves every throw, and throwing it needs no memory.
    static CUserException s_userException(false);
    throw &s_userException;
}

// One member's value from before the exchange stored into it.
struct CDataExchange::OldValue {
    OldValue* pNext;
    CString* pString;  // a string member, or null for plain bytes
    CString strOld;
    void* pBytes;
    std::vector<unsigned char> bytes;
};

CDataExchange::CDataExchange(CWnd* pDlgWnd, bool bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_idLastControl(0), m_bEditLastControl(false),
      m_pOldValues(nullptr)
{
}

CDataExchange::~CDataExchange()
{
    ForgetOldValues();
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    RefuseNumberTooLarge();
    // Remembered even when missing: the DDV_ check after it must not point
    // at the control before.
    m_idLastControl = static_cast<UINT>(nIDC);
    m_bEditLastControl = false;
    return ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = true;
    return hCtrl;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate) {
        HWND hCtrl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), static_cast<int>(m_idLastControl));
        if (hCtrl != nullptr) {
            // The focus first: an edit control that gets it by the keyboard
            // selects its text on its own, one that gets it by SetFocus not.
            ::SetFocus(hCtrl);
            if (m_bEditLastControl)
                ::SendMessageA(hCtrl, EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}

void CDataExchange::NoteNumberTooLarge(const char* pszRefusal)
{
    m_idTooLarge = m_idLastControl;
    m_pszTooLarge = pszRefusal;
}

bool CDataExchange::TakeNumberTooLarge()
{
    if (m_idTooLarge == 0 || m_idTooLarge != m_idLastControl)
        return false;
    m_idTooLarge = 0;
    return true;
}

void CDataExchange::RefuseNumberTooLarge()
{
    if (m_idTooLarge == 0)
        return;
    m_idLastControl = m_idTooLarge;
    m_bEditLastControl = true;
    m_idTooLarge = 0;
    AfxMessageBox(m_pszTooLarge, MB_OK | MB_ICONEXCLAMATION);
    Fail();
}

void CDataExchange::KeepOldValue(CString& rValue)
{
    try {
        OldValue* pOld = new OldValue{m_pOldValues, &rValue, rValue, nullptr, {}};
        m_pOldValues = pOld;
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

void CDataExchange::KeepOldBytes(void* pValue, size_t cb)
{
    try {
        const unsigned char* p = static_cast<const unsigned char*>(pValue);
        OldValue* pOld = new OldValue{m_pOldValues, nullptr, CString(), pValue, std::vector<unsigned char>(p, p + cb)};
        m_pOldValues = pOld;
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

void CDataExchange::RestoreOldValues()
{
    // Newest first: a member stored into twice ends with the value it had
    // before the first store.
    for (OldValue* p = m_pOldValues; p != nullptr; p = p->pNext) {
        if (p->pString != nullptr)
            *p->pString = p->strOld;
        else if (!p->bytes.empty())
            CopyMemory(p->pBytes, p->bytes.data(), p->bytes.size());
    }
    ForgetOldValues();
}

void CDataExchange::ForgetOldValues()
{
    while (m_pOldValues != nullptr) {
        OldValue* pNext = m_pOldValues->pNext;
        delete m_pOldValues;
        m_pOldValues = pNext;
    }
}

namespace {

CString ControlText(HWND hCtrl)
{
    CString text;
    const int nLength = ::GetWindowTextLengthA(hCtrl);
    ::GetWindowTextA(hCtrl, text.GetBuffer(nLength), nLength + 1);
    text.ReleaseBuffer();
    return text;
}

// Tells the user why the value was refused and points at its control.
[[noreturn]] void Refuse(CDataExchange* pDX, const char* pszMessage)
{
    AfxMessageBox(pszMessage, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

CString Formatted(const char* pszTemplate, const char* psz1, const char* psz2 = "")
{
    CString text(pszTemplate);
    text.Replace("%1", psz1);
    text.Replace("%2", psz2);
    return text;
}

template <typename T>
void StoreValue(CDataExchange* pDX, T& rValue, T newValue)
{
    pDX->KeepOldValue(rValue);
    rValue = newValue;
}

// A signed number of type T, written with pszFormat.
template <typename T>
void ExchangeSigned(CDataExchange* pDX, int nIDC, T& value, const char* pszFormat, long long nMin, long long nMax)
{
    HWND hCtrl = pDX->PrepareEditCtrl(nIDC);
    if (hCtrl == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        const CString text = ControlText(hCtrl);
        long long n;
        bool bNegative = false;
        if (!afx_logic::ParseSigned(text, nMin, nMax, &n)) {
            // A number past what the member holds: its range check, if one
            // follows, tells the user what is allowed.
            if (!afx_logic::IsWholeNumber(text, &bNegative))
                Refuse(pDX, kParseInt);
            StoreValue(pDX, value, static_cast<T>(bNegative ? nMin : nMax));
            pDX->NoteNumberTooLarge(kParseInt);
            return;
        }
        StoreValue(pDX, value, static_cast<T>(n));
    } else {
        char sz[32];
        std::snprintf(sz, sizeof sz, pszFormat, value);
        ::SetWindowTextA(hCtrl, sz);
    }
}

template <typename T>
void ExchangeUnsigned(CDataExchange* pDX, int nIDC, T& value, const char* pszFormat, unsigned long long nMax)
{
    HWND hCtrl = pDX->PrepareEditCtrl(nIDC);
    if (hCtrl == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        const CString text = ControlText(hCtrl);
        unsigned long long n;
        bool bNegative = false;
        if (!afx_logic::ParseUnsigned(text, nMax, &n)) {
            if (!afx_logic::IsWholeNumber(text, &bNegative) || bNegative)
                Refuse(pDX, kParseUInt);
            StoreValue(pDX, value, static_cast<T>(nMax));
            pDX->NoteNumberTooLarge(kParseUInt);
            return;
        }
        StoreValue(pDX, value, static_cast<T>(n));
    } else {
        char sz[32];
        std::snprintf(sz, sizeof sz, pszFormat, value);
        ::SetWindowTextA(hCtrl, sz);
    }
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hCtrl = pDX->PrepareEditCtrl(nIDC);
    if (hCtrl == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        CString text = ControlText(hCtrl);
        pDX->KeepOldValue(value);
        value = text;
    } else {
        ::SetWindowTextA(hCtrl, value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeSigned(pDX, nIDC, value, "%d", INT_MIN, INT_MAX);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ExchangeSigned(pDX, nIDC, value, "%ld", LONG_MIN, LONG_MAX);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeUnsigned(pDX, nIDC, value, "%u", UINT_MAX);
}

void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    ExchangeUnsigned(pDX, nIDC, value, "%lu", ULONG_MAX);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    HWND hCtrl = pDX->PrepareEditCtrl(nIDC);
    if (hCtrl == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        double d = 0;
        bool bRead;
        try {
            bRead = afx_logic::ParseDouble(ControlText(hCtrl), &d);
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        }
        if (!bRead)
            Refuse(pDX, kParseReal);
        StoreValue(pDX, value, d);
    } else {
        // Fifteen digits survive a double's round trip through text; the
        // point is written as "." whatever C locale the host chose, as it
        // is read.
        char sz[64];
        std::snprintf(sz, sizeof sz, "%.15g", value);
        const char* pszPoint = std::localeconv()->decimal_point;
        if (pszPoint != nullptr && pszPoint[0] != '\0' && pszPoint[0] != '.' && pszPoint[1] == '\0')
            for (char* p = sz; *p != '\0'; ++p)
                if (*p == pszPoint[0])
                    *p = '.';
        ::SetWindowTextA(hCtrl, sz);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hCtrl = pDX->PrepareCtrl(nIDC);
    if (hCtrl == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        StoreValue(pDX, value, static_cast<int>(::SendMessageA(hCtrl, BM_GETCHECK, 0, 0)));
    } else {
        // A state the box cannot show is shown unchecked.
        const WPARAM state = value == BST_CHECKED || value == BST_INDETERMINATE ? static_cast<WPARAM>(value)
                                                                                 : BST_UNCHECKED;
        ::SendMessageA(hCtrl, BM_SETCHECK, state, 0);
    }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hFirst = pDX->PrepareCtrl(nIDC);
    if (hFirst == nullptr)
        return;
    // The group runs from its first button to the next control that
    // starts a group; only the radio buttons in it are counted.
    int nChecked = -1;
    int nIndex = 0;
    for (HWND h = hFirst; h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h != hFirst && (::GetWindowLongA(h, GWL_STYLE) & WS_GROUP) != 0)
            break;
        if ((::SendMessageA(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) == 0)
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (nChecked == -1 && ::SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED)
                nChecked = nIndex;
        } else {
            ::SendMessageA(h, BM_SETCHECK, nIndex == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++nIndex;
    }
    if (pDX->m_bSaveAndValidate)
        StoreValue(pDX, value, nChecked);
}

namespace {

// A list's or a combo box's selected index, by the control's own messages.
void ExchangeSelection(CDataExchange* pDX, int nIDC, int& index, UINT nGetMessage, UINT nSetMessage)
{
    HWND hCtrl = pDX->PrepareCtrl(nIDC);
    if (hCtrl == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        StoreValue(pDX, index, static_cast<int>(::SendMessageA(hCtrl, nGetMessage, 0, 0)));
    else
        ::SendMessageA(hCtrl, nSetMessage, static_cast<WPARAM>(index), 0);
}

}  // namespace

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeSelection(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeSelection(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hCtrl = pDX->PrepareCtrl(nIDC);
    if (hCtrl == nullptr)
        return;
    const bool bDropList = (::GetWindowLongA(hCtrl, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
    if (pDX->m_bSaveAndValidate) {
        CString text;
        if (!bDropList) {
            text = ControlText(hCtrl);
        } else {
            // A drop-down list has no edit: its text is its selected item's.
            const LRESULT nSel = ::SendMessageA(hCtrl, CB_GETCURSEL, 0, 0);
            const LRESULT nLength = nSel != CB_ERR ? ::SendMessageA(hCtrl, CB_GETLBTEXTLEN, nSel, 0) : CB_ERR;
            if (nLength != CB_ERR) {
                ::SendMessageA(hCtrl, CB_GETLBTEXT, static_cast<WPARAM>(nSel),
                               reinterpret_cast<LPARAM>(text.GetBuffer(static_cast<int>(nLength))));
                text.ReleaseBuffer(static_cast<int>(nLength));
            }
        }
        pDX->KeepOldValue(value);
        value = text;
    } else if (::SendMessageA(hCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(static_cast<const char*>(value))) == CB_ERR &&
               !bDropList) {
        ::SetWindowTextA(hCtrl, value);
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.GetSafeHwnd() != nullptr)
        return;
    HWND hCtrl = pDX->PrepareCtrl(nIDC);
    if (hCtrl != nullptr)
        rControl.SubclassWindow(hCtrl);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    const bool bTooLarge = pDX->m_bSaveAndValidate && pDX->TakeNumberTooLarge();
    if (!pDX->m_bSaveAndValidate || (!bTooLarge && value >= minVal && value <= maxVal))
        return;
    char szMin[16], szMax[16];
    std::snprintf(szMin, sizeof szMin, "%d", minVal);
    std::snprintf(szMax, sizeof szMax, "%d", maxVal);
    Refuse(pDX, Formatted(kRangeInt, szMin, szMax));
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    const bool bTooLarge = pDX->m_bSaveAndValidate && pDX->TakeNumberTooLarge();
    if (!pDX->m_bSaveAndValidate || (!bTooLarge && value >= minVal && value <= maxVal))
        return;
    char szMin[16], szMax[16];
    std::snprintf(szMin, sizeof szMin, "%u", minVal);
    std::snprintf(szMax, sizeof szMax, "%u", maxVal);
    Refuse(pDX, Formatted(kRangeInt, szMin, szMax));
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (!pDX->m_bSaveAndValidate) {
        // The field takes no more while the user types.
        HWND hCtrl = ::GetDlgItem(pDX->m_pDlgWnd->GetSafeHwnd(), static_cast<int>(pDX->m_idLastControl));
        if (hCtrl != nullptr && pDX->m_bEditLastControl)
            ::SendMessageA(hCtrl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
        return;
    }
    if (value.GetLength() <= nChars)
        return;
    char szMax[16];
    std::snprintf(szMax, sizeof szMax, "%d", nChars);
    Refuse(pDX, Formatted(kMaxChars, szMax));
}
