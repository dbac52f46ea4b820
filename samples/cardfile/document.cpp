// The cards and their file: a count, then each card as an object of the
// framework's archives (its class named the first time), so that the file
// is read back by the framework's own Open and refused by it when damaged.
#include "cardfile.h"

#include <quorvanev6.h>

#include <utility>

IMPLEMENT_SERIAL(CCard, CObject, 1)

CCard::CCard() : m_nNumber(kMinNumber) {}

CCard::CCard(const char* pszName, int nNumber) : m_strName(pszName), m_nNumber(nNumber) {}

CCard::~CCard() = default;

void CCard::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strName << m_nNumber;
        return;
    }
    ar >> m_strName >> m_nNumber;
    // The dialog lets no such card in: a file that holds one was not
    // written by Cardfile, or was damaged since.
    if (m_strName.IsEmpty() || m_strName.GetLength() > kMaxNameChars || m_nNumber < kMinNumber ||
        m_nNumber > kMaxNumber)
        AfxThrowArchiveException(CArchiveException::genericException);
}

IMPLEMENT_DYNCREATE(CCardfileDoc, CDocument)

namespace {
// More cards than any card file holds: a count past it is damage, and is
// refused before anything is allocated for it.
constexpr DWORD kMostCards = 100000;
}  // namespace

CCardfileDoc::CCardfileDoc() = default;
CCardfileDoc::~CCardfileDoc() = default;

void CCardfileDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(m_cards.size()));
        for (const auto& card : m_cards)
            ar << card.get();
        return;
    }
    const DWORD nCards = ar.ReadCount();
    if (nCards > kMostCards)
        AfxThrowArchiveException(CArchiveException::genericException);
    for (DWORD i = 0; i < nCards; ++i) {
        CCard* pCard = nullptr;
        ar >> pCard;
        std::unique_ptr<CCard> card(pCard);
        if (!card)
            AfxThrowArchiveException(CArchiveException::genericException);
        m_cards.push_back(std::move(card));
    }
}

void CCardfileDoc::DeleteContents()
{
    m_cards.clear();
    CDocument::DeleteContents();
}

BOOL CCardfileDoc::OnSaveDocument(const char* pszPathName)
{
    // The earlier content of the document's own file is kept as its
    // ".bak". A file of another name that Save As replaces was the user's
    // to keep: the system's dialog asked before it was chosen.
    if (lstrcmpiA(pszPathName, m_strPathName) == 0 && ::GetFileAttributesA(pszPathName) != INVALID_FILE_ATTRIBUTES)
        QVBackupFile(this);
    return CDocument::OnSaveDocument(pszPathName);
}

int CCardfileDoc::AddCard(const CString& strName, int nNumber)
{
    m_cards.push_back(std::make_unique<CCard>(strName, nNumber));
    SetModifiedFlag();
    const int nIndex = GetCardCount() - 1;
    UpdateAllViews(nullptr, kCardAdded | nIndex);
    return nIndex;
}

void CCardfileDoc::ChangeCard(int nIndex, const CString& strName, int nNumber)
{
    CCard& card = *m_cards[static_cast<size_t>(nIndex)];
    if (card.m_strName == strName && card.m_nNumber == nNumber)
        return;
    card.m_strName = strName;
    card.m_nNumber = nNumber;
    SetModifiedFlag();
    UpdateAllViews(nullptr, kCardChanged | nIndex);
}

void CCardfileDoc::DeleteCard(int nIndex)
{
    m_cards.erase(m_cards.begin() + nIndex);
    SetModifiedFlag();
    UpdateAllViews(nullptr, kCardDeleted | nIndex);
}
