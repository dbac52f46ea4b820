// The recent-file list: kept in the profile, shown in the File menu, and
// the application's commands for it.
#include "afxapp.h"
#include "afxres.h"

#include <new>
#include <utility>

// Keeps an optional list of recent paths, newest first, in a fixed array of strings.
// LoadStdProfileSettings creates the list and fills it from the profile, Add and Remove change it
// in memory, and SaveStdProfileSettings writes it back. Command ids counted from ID_FILE_MRU_FILE1
// map to array indexes. The menu shows entries up to the first empty slot, so the used slots have
// to stay packed at the front.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // The member is null before the new list is allocated, so a failed allocation leaves no
    // pointer to the deleted one.
    delete std::exchange(m_pRecentFileList, nullptr);
    if (nMaxMRU == 0)
        return;
    // Entries take consecutive command ids, and the standard range from ID_FILE_MRU_FILE1 holds
    // 16.
    if (nMaxMRU > 16)
        nMaxMRU = 16;
    try {
        m_pRecentFileList =
            new CRecentFileList(ID_FILE_MRU_FILE1, "Recent File List", "File%d", static_cast<int>(nMaxMRU));
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->WriteList();
}

void CWinApp::AddToRecentFileList(const char* pszPathName)
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->Add(pszPathName);
}

void CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == nullptr)
        return;
    const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex].IsEmpty())
        return;
    // A copy keeps the path steady for both calls below, even if opening the document changes the
    // list.
    const CString path = (*m_pRecentFileList)[nIndex];
    // An open refused because the user kept the document open now (a
    // single-document application asks first) leaves the entry; so does a
    // file that is there but could not be read this time. Only a file that
    // is gone leaves the list.
    if (OpenDocumentFile(path) == nullptr && ::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        m_pRecentFileList->Remove(nIndex);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    m_pRecentFileList->UpdateMenu(pCmdUI);
}

CRecentFileList::CRecentFileList(UINT nStart, const char* pszSection, const char* pszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSectionName(pszSection), m_strEntryFormat(pszEntryFormat), m_nSize(nSize),
      m_arrNames(nullptr)
{
    try {
        m_arrNames = new CString[static_cast<size_t>(nSize > 0 ? nSize : 0)];
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

CRecentFileList::~CRecentFileList()
{
    delete[] m_arrNames;
}

void CRecentFileList::Add(const char* pszPathName)
{
    // Without a match the last slot is the one given up, so the search can skip it: it is
    // overwritten either way. In a list A, B, C, D, adding C finds index 2 and gives C, A, B, D;
    // adding E keeps index 3 and gives E, A, B, C. The comparison ignores case, as Windows file
    // names do.
    int nFound = m_nSize - 1;
    for (int i = 0; i < m_nSize - 1; ++i)
        if (lstrcmpiA(m_arrNames[i], pszPathName) == 0) {
            nFound = i;
            break;
        }
    for (int i = nFound; i > 0; --i)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = pszPathName;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    // Later entries move up one place, because a gap would hide everything behind it from
    // UpdateMenu.
    for (int i = nIndex; i < m_nSize - 1; ++i)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[m_nSize - 1].Empty();
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    CString entry;
    for (int i = 0; i < m_nSize; ++i) {
        // Entries are numbered from 1 in the profile: index 0 is File1. A missing one reads as an
        // empty slot.
        entry.Format(m_strEntryFormat, i + 1);
        m_arrNames[i] = pApp->GetProfileString(m_strSectionName, entry, "");
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    CString entry;
    for (int i = 0; i < m_nSize; ++i) {
        entry.Format(m_strEntryFormat, i + 1);
        // An empty slot deletes its entry, so a list that became shorter does not bring old paths
        // back at the next ReadList.
        pApp->WriteProfileString(m_strSectionName, entry, m_arrNames[i].IsEmpty() ? nullptr : static_cast<const char*>(m_arrNames[i]));
    }
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    HMENU hMenu = pCmdUI->m_hMenu;
    if (hMenu == nullptr)
        return;
    // The item's own text is saved before the first path replaces it; it returns when the list is
    // empty.
    if (m_strOriginal.IsEmpty()) {
        char text[128] = "";
        GetMenuStringA(hMenu, pCmdUI->m_nIndex, text, sizeof text, MF_BYPOSITION);
        m_strOriginal = text;
    }
    // The entries the menu shows now go, but the first, whose place stays.
    for (int i = 1; i < m_nSize; ++i)
        DeleteMenu(hMenu, m_nStart + static_cast<UINT>(i), MF_BYCOMMAND);
    int nShown = 0;
    CString text;
    for (int i = 0; i < m_nSize; ++i) {
        if (m_arrNames[i].IsEmpty())
            break;
        text.Format("&%d %s", i + 1, static_cast<const char*>(m_arrNames[i]));
        if (i == 0)
            ModifyMenuA(hMenu, pCmdUI->m_nIndex, MF_BYPOSITION | MF_STRING, m_nStart, text);
        else
            InsertMenuA(hMenu, pCmdUI->m_nIndex + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                        m_nStart + static_cast<UINT>(i), text);
        ++nShown;
    }
    if (nShown == 0) {
        ModifyMenuA(hMenu, pCmdUI->m_nIndex, MF_BYPOSITION | MF_STRING, m_nStart, m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    for (int i = 1; i < nShown; ++i)
        EnableMenuItem(hMenu, pCmdUI->m_nIndex + static_cast<UINT>(i), MF_BYPOSITION | MF_ENABLED);
    // The index moves to the last entry shown and the maximum to the new item count, for a caller
    // that walks the menu by position. Three files starting at position 5 leave m_nIndex at 7, so
    // the inserted items are not visited again.
    pCmdUI->m_nIndex += static_cast<UINT>(nShown - 1);
    pCmdUI->m_nIndexMax = static_cast<UINT>(GetMenuItemCount(hMenu));
}
