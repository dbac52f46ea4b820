// The application object: its name and profile's place, its document
// types and their File commands, and the program's entry.
#include "afxapp.h"
#include "afxdlg.h"
#include "afxdoc.h"
#include "afxmod.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "framework/src/framework_internal.h"

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

// The File commands and Exit are the application's own, for every
// document type: a host maps none of them (its own entries come first).
BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

// Copies of strings that the application object made for its fields, in
// a standard list, whose elements never move: a field points into one.
// Each copy's characters are a block of their own that the framework
// frees itself. A copy is made alone (MakeCopy); as it is stored it joins
// the application's own list (m_pCopies), which holds every copy it made
// and still keeps, newest first, so that none is lost when a host assigns
// a field a string of its own.
struct CWinApp::OwnCopy {
    std::list<std::vector<char>> texts;
};

CWinApp::OwnCopy* CWinApp::MakeCopy(const char* psz)
{
    if (psz == nullptr)
        return nullptr;
    try {
        std::unique_ptr<OwnCopy> pCopy(new OwnCopy);
        pCopy->texts.emplace_back(psz, psz + strlen(psz) + 1);
        return pCopy.release();
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

void CWinApp::StoreCopy(const char*& rField, OwnCopy* pCopy)
{
    // Storing takes no memory, so that a setter that made its copies
    // changes every field or none.
    std::unique_ptr<OwnCopy> pNew(pCopy);
    const char* pszOld = rField;
    if (pNew == nullptr) {
        rField = nullptr;
    } else {
        if (m_pCopies == nullptr)
            m_pCopies = pNew.release();
        else
            m_pCopies->texts.splice(m_pCopies->texts.begin(), pNew->texts);
        rField = m_pCopies->texts.front().data();
    }
    // What the field held goes when it is a copy of ours that no other
    // field names. A copy of ours that the field no longer held (the host
    // gave it a string of its own, perhaps keeping ours to put back) is
    // left alone: the list frees it when the application goes. The host's
    // own strings are never in the list.
    if (pszOld == nullptr || pszOld == m_pszAppName || pszOld == m_pszRegistryKey || pszOld == m_pszProfileName ||
        m_pCopies == nullptr)
        return;
    std::list<std::vector<char>>& texts = m_pCopies->texts;
    auto it = std::find_if(texts.begin(), texts.end(),
                           [pszOld](const std::vector<char>& text) { return text.data() == pszOld; });
    if (it != texts.end())
        texts.erase(it);
}

namespace {

// The executable's file name without folder and extension.
CString NameFromExecutable()
{
    const CString executable = afx_internal::ExecutablePath();
    std::vector<char> path(static_cast<const char*>(executable),
                           static_cast<const char*>(executable) + executable.GetLength() + 1);
    char* name = path.data();
    for (char* p = path.data(); *p != '\0'; ++p)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    if (char* dot = strrchr(name, '.'))
        *dot = '\0';
    return name;
}

}  // namespace

CString afx_internal::ExecutablePath()
{
    std::vector<char> path;
    for (DWORD cch = MAX_PATH; cch < 0x10000; cch *= 2) {
        path.assign(cch, '\0');
        const DWORD cchPath = GetModuleFileNameA(nullptr, path.data(), cch);
        if (cchPath < cch)
            return CString(path.data(), static_cast<int>(cchPath));
    }
    return CString();
}

CWinApp::CWinApp(const char* pszAppName)
    : m_hInstance(GetModuleHandleA(nullptr)),
      m_lpCmdLine(""),
      m_nCmdShow(SW_SHOWNORMAL),
      m_pRecentFileList(nullptr),
      m_pszAppName(nullptr),
      m_pszRegistryKey(nullptr),
      m_pszProfileName(nullptr),
      m_hDevMode(nullptr),
      m_hDevNames(nullptr),
      m_pCopies(nullptr)
{
    // Unnamed, it takes the name the resources give (the familiar scripts'
    // AFX_IDS_APP_TITLE), else its executable's.
    CString name;
    if (pszAppName != nullptr)
        name = pszAppName;
    else if (!AfxLoadString(AFX_IDS_APP_TITLE, name))
        name = NameFromExecutable();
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
    SelectPrinter(nullptr, nullptr);  // the chosen printer's blocks
    // Whatever the fields hold now, these copies are the framework's, and
    // nothing reads the fields of an application that is gone.
    delete m_pCopies;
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
    std::unique_ptr<OwnCopy> pKey(MakeCopy(pszRegistryKey));
    OwnCopy* pProfile = MakeCopy(m_pszAppName);
    StoreCopy(m_pszRegistryKey, pKey.release());
    StoreCopy(m_pszProfileName, pProfile);
}

namespace {

// The module of the resource chain that holds the resource, or null.
HMODULE ModuleHolding(const char* lpszName, const char* lpszType)
{
    HMODULE hModule = nullptr;
    return AfxFindResource(lpszName, lpszType, &hModule) != nullptr ? hModule : nullptr;
}

}  // namespace

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return LoadIcon(MAKEINTRESOURCEA(nIDResource));
}

HICON CWinApp::LoadIcon(const char* lpszResourceName) const
{
    HMODULE hModule = ModuleHolding(lpszResourceName, RT_GROUP_ICON);
    return hModule != nullptr ? ::LoadIconA(hModule, lpszResourceName) : nullptr;
}

HICON CWinApp::LoadStandardIcon(const char* lpszIconName) const
{
    return ::LoadIconA(nullptr, lpszIconName);
}

HICON CWinApp::LoadOEMIcon(UINT nIDIcon) const
{
    return static_cast<HICON>(::LoadImageA(nullptr, MAKEINTRESOURCEA(nIDIcon), IMAGE_ICON, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return LoadCursor(MAKEINTRESOURCEA(nIDResource));
}

HCURSOR CWinApp::LoadCursor(const char* lpszResourceName) const
{
    HMODULE hModule = ModuleHolding(lpszResourceName, RT_GROUP_CURSOR);
    return hModule != nullptr ? ::LoadCursorA(hModule, lpszResourceName) : nullptr;
}

HCURSOR CWinApp::LoadStandardCursor(const char* lpszCursorName) const
{
    return ::LoadCursorA(nullptr, lpszCursorName);
}

HCURSOR CWinApp::LoadOEMCursor(UINT nIDCursor) const
{
    return static_cast<HCURSOR>(
        ::LoadImageA(nullptr, MAKEINTRESOURCEA(nIDCursor), IMAGE_CURSOR, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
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

CWnd* AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}
