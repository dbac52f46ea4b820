// The application object and the framework's threads.
#include "afxapp.h"
#include "afxdlg.h"
#include "afxdoc.h"
#include "afxmod.h"

#include "framework/src/framework_internal.h"
#include "win/handles.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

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

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    // A handler of the main window's accelerators runs inside it: what it
    // throws is held as for any handler.
    CWnd* pMain = GetMainWnd();
    if (pMain == nullptr || pMain->GetSafeHwnd() == nullptr)
        return FALSE;
    try {
        return pMain->PreTranslateMessage(pMsg);
    } catch (...) {
        afx_internal::HoldException(std::current_exception());
        return TRUE;
    }
}

BOOL CWinThread::OnIdle(LONG)
{
    CWnd::DeleteTempMap();
    return FALSE;
}

int CWinThread::ExitInstance()
{
    return 0;
}

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

// A string that the application object copied for one of its fields, its
// characters just behind this header. The object keeps every copy it made
// in one list, so that none is lost when a host assigns a field a string
// of its own.
struct CWinApp::OwnCopy {
    OwnCopy* pNext;

    char* Text() { return reinterpret_cast<char*>(this + 1); }
};

CWinApp::OwnCopy* CWinApp::MakeCopy(const char* psz)
{
    if (psz == nullptr)
        return nullptr;
    const size_t cch = strlen(psz) + 1;
    void* block = malloc(sizeof(OwnCopy) + cch);
    if (block == nullptr)
        AfxThrowMemoryException();
    OwnCopy* pCopy = static_cast<OwnCopy*>(block);
    pCopy->pNext = nullptr;
    memcpy(pCopy->Text(), psz, cch);
    return pCopy;
}

void CWinApp::StoreCopy(const char*& rField, OwnCopy* pCopy)
{
    const char* pszOld = rField;
    if (pCopy != nullptr) {
        pCopy->pNext = m_pCopies;
        m_pCopies = pCopy;
    }
    rField = pCopy != nullptr ? pCopy->Text() : nullptr;
    // What the field held goes when it is a copy of ours that no other
    // field names. A copy of ours that the field no longer held (the host
    // gave it a string of its own, perhaps keeping ours to put back) is
    // left alone: the list frees it when the application goes. The host's
    // own strings are never in the list.
    if (pszOld == nullptr || pszOld == m_pszAppName || pszOld == m_pszRegistryKey || pszOld == m_pszProfileName)
        return;
    for (OwnCopy** link = &m_pCopies; *link != nullptr; link = &(*link)->pNext) {
        if ((*link)->Text() == pszOld) {
            OwnCopy* pOld = *link;
            *link = pOld->pNext;
            free(pOld);
            return;
        }
    }
}

namespace {

// The executable's file name without folder and extension. A path that
// does not fit the buffer comes back cut, with the buffer's size for its
// length: terminated at the buffer's end, or under Windows XP filling the
// whole buffer without a terminator. The buffer grows until the path fits,
// up to the longest path that Windows has; none gives the empty name.
CString NameFromExecutable()
{
    std::vector<char> path;
    for (DWORD cch = MAX_PATH; cch < 0x10000; cch *= 2) {
        path.assign(cch, '\0');
        const DWORD cchPath = GetModuleFileNameA(nullptr, path.data(), cch);
        if (cchPath < cch) {
            path.resize(cchPath);
            break;
        }
        path.clear();
    }
    path.push_back('\0');
    char* name = path.data();
    for (char* p = path.data(); *p != '\0'; ++p)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    if (char* dot = strrchr(name, '.'))
        *dot = '\0';
    return name;
}

}  // namespace

CWinApp::CWinApp(const char* pszAppName)
    : m_hInstance(GetModuleHandleA(nullptr)),
      m_lpCmdLine(""),
      m_nCmdShow(SW_SHOWNORMAL),
      m_pRecentFileList(nullptr),
      m_pszAppName(nullptr),
      m_pszRegistryKey(nullptr),
      m_pszProfileName(nullptr),
      m_pCopies(nullptr)
{
    const CString name = pszAppName != nullptr ? CString(pszAppName) : NameFromExecutable();
    StoreCopy(m_pszAppName, MakeCopy(name));
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    pState->m_pCurrentWinApp = this;
    pState->m_hCurrentInstanceHandle = m_hInstance;
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    if (pState->m_pCurrentWinApp == this)
        pState->m_pCurrentWinApp = nullptr;
    for (CDocTemplate* pTemplate : m_templateList)
        delete pTemplate;
    delete m_pRecentFileList;
    // Whatever the fields hold now, these copies are the framework's, and
    // nothing reads the fields of an application that is gone.
    while (m_pCopies != nullptr)
        free(std::exchange(m_pCopies, m_pCopies->pNext));
}

void CWinApp::SetAppName(const char* pszAppName)
{
    StoreCopy(m_pszAppName, MakeCopy(pszAppName));
}

void CWinApp::SetProfileName(const char* pszProfileName)
{
    StoreCopy(m_pszProfileName, MakeCopy(pszProfileName));
}

void CWinApp::SetRegistryKey(const char* pszRegistryKey)
{
    // Both copies are made before either field changes.
    OwnCopy* pKey = MakeCopy(pszRegistryKey);
    OwnCopy* pProfile = nullptr;
    try {
        pProfile = MakeCopy(m_pszAppName);
    } catch (...) {
        free(pKey);
        throw;
    }
    StoreCopy(m_pszRegistryKey, pKey);
    StoreCopy(m_pszProfileName, pProfile);
}

namespace {

// A string value of the registry; false when there is none.
bool RegistryString(const char* pszKey, const char* pszValue, CString& rValue)
{
    qv::UniqueRegKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, pszKey, 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return false;
    DWORD dwType = 0;
    DWORD cb = 0;
    if (RegQueryValueExA(key.get(), pszValue, nullptr, &dwType, nullptr, &cb) != ERROR_SUCCESS ||
        (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return false;
    // A stored value need not end with its terminator: room for one more.
    char* buffer = rValue.GetBuffer(static_cast<int>(cb));
    const LONG lResult = RegQueryValueExA(key.get(), pszValue, nullptr, &dwType, reinterpret_cast<BYTE*>(buffer), &cb);
    buffer[lResult == ERROR_SUCCESS ? cb : 0] = '\0';
    rValue.ReleaseBuffer(-1);
    return lResult == ERROR_SUCCESS;
}

}  // namespace

namespace {

CString SectionKey(const CWinApp& app, const char* pszSection)
{
    CString key;
    key.Format("Software\\%s\\%s\\%s", app.m_pszRegistryKey, app.m_pszProfileName, pszSection);
    return key;
}

CString ProfileFile(const CWinApp& app)
{
    CString profile;
    if (app.m_pszProfileName != nullptr)
        profile = app.m_pszProfileName;
    else
        profile.Format("%s.INI", app.m_pszAppName);
    return profile;
}

}  // namespace

CString CWinApp::GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault)
{
    const char* pszDefaultText = pszDefault != nullptr ? pszDefault : "";
    CString value;
    if (m_pszRegistryKey != nullptr) {
        if (!RegistryString(SectionKey(*this, pszSection), pszEntry, value))
            value = pszDefaultText;
        return value;
    }
    const CString profile = ProfileFile(*this);
    // The profile API cuts a value that does not fit and then returns the
    // room less one: grow until the value fits.
    for (DWORD cch = 256;; cch *= 2) {
        char* buffer = value.GetBuffer(static_cast<int>(cch));
        const DWORD n = GetPrivateProfileStringA(pszSection, pszEntry, pszDefaultText, buffer, cch, profile);
        value.ReleaseBuffer(static_cast<int>(n));
        if (n < cch - 1 || cch >= 0x10000000)
            return value;
    }
}

BOOL CWinApp::WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue)
{
    if (m_pszRegistryKey == nullptr)
        return WritePrivateProfileStringA(pszSection, pszEntry, pszValue, ProfileFile(*this));
    qv::UniqueRegKey key;
    if (pszValue == nullptr) {
        // Removing what is not there leaves the profile as asked.
        if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey(*this, pszSection), 0, KEY_SET_VALUE, key.put()) !=
            ERROR_SUCCESS)
            return TRUE;
        const LONG lResult = RegDeleteValueA(key.get(), pszEntry);
        return lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND;
    }
    if (RegCreateKeyExA(HKEY_CURRENT_USER, SectionKey(*this, pszSection), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, key.put(), nullptr) != ERROR_SUCCESS)
        return FALSE;
    return RegSetValueExA(key.get(), pszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszValue),
                          static_cast<DWORD>(strlen(pszValue) + 1)) == ERROR_SUCCESS;
}

UINT CWinApp::GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault)
{
    if (m_pszRegistryKey == nullptr)
        return GetPrivateProfileIntA(pszSection, pszEntry, nDefault, ProfileFile(*this));
    qv::UniqueRegKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey(*this, pszSection), 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return static_cast<UINT>(nDefault);
    DWORD dwType = 0;
    DWORD dwValue = 0;
    DWORD cb = sizeof dwValue;
    if (RegQueryValueExA(key.get(), pszEntry, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwValue), &cb) !=
            ERROR_SUCCESS ||
        dwType != REG_DWORD || cb != sizeof dwValue)
        return static_cast<UINT>(nDefault);
    return dwValue;
}

BOOL CWinApp::WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue)
{
    if (m_pszRegistryKey == nullptr) {
        CString text;
        text.Format("%d", nValue);
        return WritePrivateProfileStringA(pszSection, pszEntry, text, ProfileFile(*this));
    }
    qv::UniqueRegKey key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, SectionKey(*this, pszSection), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, key.put(), nullptr) != ERROR_SUCCESS)
        return FALSE;
    const DWORD dwValue = static_cast<DWORD>(nValue);
    return RegSetValueExA(key.get(), pszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                          sizeof dwValue) == ERROR_SUCCESS;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    try {
        m_templateList.push_back(pTemplate);
    } catch (const std::bad_alloc&) {
        delete pTemplate;
        AfxThrowMemoryException();
    }
}

int CWinApp::GetDocTemplateCount() const
{
    return static_cast<int>(m_templateList.size());
}

CDocTemplate* CWinApp::GetDocTemplate(int nIndex) const
{
    return m_templateList[static_cast<size_t>(nIndex)];
}

CDocument* CWinApp::OpenDocumentFile(const char* pszFileName)
{
    if (m_templateList.empty() || pszFileName == nullptr)
        return nullptr;
    char full[MAX_PATH];
    char* filePart = nullptr;
    const DWORD n = GetFullPathNameA(pszFileName, MAX_PATH, full, &filePart);
    const char* path = n > 0 && n < MAX_PATH ? full : pszFileName;
    for (CDocTemplate* pTemplate : m_templateList) {
        if (CDocument* pOpen = pTemplate->FindDocument(path)) {
            // Already open: its first frame comes forward.
            if (pOpen->GetViewCount() > 0)
                if (CFrameWnd* pFrame = pOpen->GetView(0)->GetParentFrame())
                    pFrame->ActivateFrame();
            return pOpen;
        }
    }
    return m_templateList.front()->OpenDocumentFile(path);
}

BOOL CWinApp::DoPromptFileName(CString& rFileName, const char* pszTitle, DWORD dwFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    if (pTemplate == nullptr && !m_templateList.empty())
        pTemplate = m_templateList.front();
    CString filter;
    CString ext;
    if (pTemplate != nullptr) {
        CString name;
        if (pTemplate->GetDocString(name, CDocTemplate::filterName) && !name.IsEmpty() &&
            pTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty()) {
            filter = name;
            filter += "|*";
            filter += ext;
            filter += "|";
        }
    }
    filter += "All Files (*.*)|*.*||";
    const char* pszDefExt = ext.GetLength() > 1 && ext.GetAt(0) == '.' ? static_cast<const char*>(ext) + 1 : nullptr;
    CFileDialog dlg(bOpenFileDialog, pszDefExt, rFileName, dwFlags, filter);
    if (pszTitle != nullptr)
        dlg.m_ofn.lpstrTitle = pszTitle;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    rFileName = dlg.GetPathName();
    return TRUE;
}

BOOL CWinApp::SaveAllModified()
{
    for (CDocTemplate* pTemplate : m_templateList)
        if (!pTemplate->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (CDocTemplate* pTemplate : m_templateList)
        pTemplate->CloseAllDocuments(bEndSession);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    delete std::exchange(m_pRecentFileList, nullptr);
    if (nMaxMRU == 0)
        return;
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

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return 0;
}

void CWinApp::OnFileNew()
{
    if (!m_templateList.empty())
        m_templateList.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString fileName;
    if (DoPromptFileName(fileName, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        OpenDocumentFile(fileName);
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == nullptr)
        return;
    const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex].IsEmpty())
        return;
    const CString path = (*m_pRecentFileList)[nIndex];
    if (OpenDocumentFile(path) == nullptr)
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
        pApp->WriteProfileString(m_strSectionName, entry, m_arrNames[i].IsEmpty() ? nullptr : static_cast<const char*>(m_arrNames[i]));
    }
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    HMENU hMenu = pCmdUI->m_hMenu;
    if (hMenu == nullptr)
        return;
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
    pCmdUI->m_nIndex += static_cast<UINT>(nShown - 1);
    pCmdUI->m_nIndexMax = static_cast<UINT>(GetMenuItemCount(hMenu));
}

int WINAPI AfxWinMain(HINSTANCE, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return -1;
    pApp->m_lpCmdLine = lpCmdLine != nullptr ? lpCmdLine : "";
    pApp->m_nCmdShow = nCmdShow;
    // Nothing may unwind into the C run-time's start-up code.
    try {
        if (!pApp->InitInstance())
            return pApp->ExitInstance();
        return pApp->Run();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return -1;
}

CWinApp* AfxGetApp()
{
    return AfxGetModuleState()->m_pCurrentWinApp;
}

CWinThread* AfxGetThread()
{
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->m_nThreadID == GetCurrentThreadId() ? pApp : nullptr;
}

CWnd* AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}
