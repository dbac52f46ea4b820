// Documents: their path, title and modified flag, their views, and their
// life from new or open to save and close.
#include "afxapp.h"
#include "afxarch.h"
#include "afxdlg.h"
#include "afxdoc.h"

#include "framework/src/framework_internal.h"
#include "win/handles.h"

#include <algorithm>
#include <new>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

namespace {

// What a document notes of its file: false when there is none to note.
bool ReadFileState(const char* pszPathName, ULONGLONG* pnSize, FILETIME* pftLastWrite)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (pszPathName == nullptr || *pszPathName == '\0' ||
        !GetFileAttributesExA(pszPathName, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    *pnSize = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    *pftLastWrite = data.ftLastWriteTime;
    return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
END_MESSAGE_MAP()

CDocument::CDocument()
    : m_bAutoDelete(FALSE), m_bModified(FALSE), m_pDocTemplate(nullptr), m_bClosing(false)
{
}

CDocument::~CDocument()
{
    // Views that outlive their document must not name it.
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::AssertValid() const
{
    CCmdTarget::AssertValid();
    for (const CView* pView : m_viewList) {
        AFX_CHECK(pView != nullptr);
        if (pView != nullptr)
            AFX_CHECK(pView->m_pDocument == this);
    }
}

void CDocument::Dump(CDumpContext& dc) const
{
    CCmdTarget::Dump(dc);
    dc << "m_strTitle = \"" << m_strTitle << "\"\n";
    dc << "m_strPathName = \"" << m_strPathName << "\"\n";
    dc << "m_bModified = " << m_bModified << "\n";
    dc << "m_pDocTemplate = " << static_cast<const void*>(m_pDocTemplate) << "\n";
    if (dc.GetDepth() > 0)
        for (const CView* pView : m_viewList)
            dc << "with view " << static_cast<const void*>(pView) << "\n";
}

void CDocument::SetPathName(const char* pszPathName, BOOL bAddToMRU)
{
    m_strPathName = pszPathName;
    m_fileState = FileState();
    if (ReadFileState(pszPathName, &m_fileState.nSize, &m_fileState.ftLastWrite))
        m_fileState.strPath = pszPathName;
    const char* name = pszPathName != nullptr ? pszPathName : "";
    for (const char* p = name; *p != '\0'; ++p)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    SetTitle(name);
    if (bAddToMRU && pszPathName != nullptr && *pszPathName != '\0')
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(pszPathName);
}

void CDocument::SetTitle(const char* pszTitle)
{
    m_strTitle = pszTitle;
    UpdateFrameTitles();
}

BOOL CDocument::IsModified()
{
    return m_bModified;
}

void CDocument::SetModifiedFlag(BOOL bModified)
{
    const BOOL bNew = bModified ? TRUE : FALSE;
    if (bNew == m_bModified)
        return;
    m_bModified = bNew;
    UpdateFrameTitles();
}

void CDocument::AddView(CView* pView)
{
    if (std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end())
        return;
    try {
        m_viewList.push_back(pView);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // A document of a document type goes with its last view.
    if (m_viewList.empty() && m_bAutoDelete && !m_bClosing)
        OnCloseDocument();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // A view's OnUpdate may add or remove views (a pane split or closed):
    // each view that was there when the change was told hears of it, once,
    // while it is still the document's.
    std::vector<CView*> views;
    try {
        views = m_viewList;
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    for (CView* pView : views)
        if (pView != pSender && std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end())
            pView->OnUpdate(pSender, lHint, pHint);
}

void CDocument::UpdateFrameTitles()
{
    for (CView* pView : m_viewList)
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            pFrame->OnUpdateFrameTitle(TRUE);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

namespace {

// The folder of a path, as GetTempFileNameA takes it.
CString FolderOf(const CString& path)
{
    const int nSlash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    if (nSlash < 0)
        return ".";
    if (nSlash == 0 || path[nSlash - 1] == ':')
        return path.Left(nSlash + 1);
    return path.Left(nSlash);
}

// Whether another program holds the file open: one that has it open, in
// whatever mode, refuses an opening that shares nothing. The system then
// refuses a new file in its place, as it does a read-only one, with
// "access denied".
bool IsInUse(const char* pszPathName)
{
    {
        qv::UniqueFile file(
            CreateFileA(pszPathName, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file)
            return false;
    }
    const DWORD dwError = GetLastError();
    return dwError == ERROR_SHARING_VIOLATION || dwError == ERROR_LOCK_VIOLATION;
}

bool IsReadOnlyFile(const char* pszPathName)
{
    const DWORD dwAttributes = GetFileAttributesA(pszPathName);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// The file a save writes: made beside its target (the same folder, so that
// the replacing is a rename on one volume), and put in the target's place
// only once it is complete. Until then, whatever ends the save deletes it.
// A failure names the file the system refused in the exception: the folder
// when no file could be made in it, else the target.
class SaveFile : public CFile {
public:
    explicit SaveFile(const char* pszTarget) : m_strTarget(pszTarget) {}
    ~SaveFile() override { Discard(); }

    void Create()
    {
        const CString folder = FolderOf(m_strTarget);
        char temp[MAX_PATH];
        if (GetTempFileNameA(folder, "qvs", 0, temp) == 0) {
            const LONG lError = static_cast<LONG>(GetLastError());
            AfxThrowFileException(CFileException::OsErrorToException(lError), lError, folder);
        }
        m_strTemp = temp;  // made by GetTempFileNameA: it is ours to delete
        CFileException e;
        if (!Open(temp, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &e))
            AfxThrowFileException(e.m_cause, e.m_lOsError, folder);
        // What the archive's file stands for, and what a failed write names:
        // the file being saved.
        m_strFileName = m_strTarget;
    }

    // Writes the file through to the disk and puts it in the target's place.
    void Commit()
    {
        Flush();
        Close();
        // The system refuses to replace a read-only file; Wine replaces it.
        // Either way the user's protection of the file holds.
        if (IsReadOnlyFile(m_strTarget))
            AfxThrowFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, m_strTarget);
        if (!MoveFileExA(m_strTemp, m_strTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            LONG lError = static_cast<LONG>(GetLastError());
            if (lError == ERROR_ACCESS_DENIED && IsInUse(m_strTarget))
                lError = ERROR_SHARING_VIOLATION;
            AfxThrowFileException(CFileException::OsErrorToException(lError), lError, m_strTarget);
        }
        m_strTemp.Empty();
    }

    void Discard()
    {
        Abort();
        if (!m_strTemp.IsEmpty()) {
            DeleteFileA(m_strTemp);
            m_strTemp.Empty();
        }
    }

private:
    CString m_strTarget;
    CString m_strTemp;
};

const char* FileErrorText(const CFileException& e, const char* pszPathName, bool bSaving)
{
    switch (e.m_cause) {
    case CFileException::fileNotFound:
        return "The file was not found.";
    case CFileException::badPath:
        return "The path is not valid, or its folder does not exist.";
    case CFileException::tooManyOpenFiles:
        return "Too many files are open.";
    case CFileException::accessDenied:
        // The folder refused the save's new file; or the file itself
        // refused, read-only or not this user's to write.
        if (bSaving && !e.m_strFileName.IsEmpty() && lstrcmpiA(e.m_strFileName, pszPathName) != 0)
            return "The folder cannot be written to: it may be read-only, or this user may not write there.";
        if (IsReadOnlyFile(pszPathName))
            return "The file is read-only.";
        return bSaving ? "Access to the file was denied: this user may not write it."
                       : "Access to the file was denied.";
    case CFileException::sharingViolation:
    case CFileException::lockViolation:
        return "The file is in use by another program.";
    case CFileException::diskFull:
        return "The disk is full.";
    case CFileException::hardIO:
        return "The device reported an error.";
    case CFileException::endOfFile:
        return "The file ends before its content does: it may be damaged or cut short.";
    default:
        return bSaving ? "The file could not be written." : "The file could not be read.";
    }
}

const char* ArchiveErrorText(int cause, bool bSaving)
{
    switch (cause) {
    case CArchiveException::endOfFile:
        return "The file ends before its content does: it may be damaged or cut short.";
    case CArchiveException::badClass:
        return bSaving ? "The document holds an object that cannot be saved."
                       : "The file holds data of a kind this program does not read.";
    case CArchiveException::badSchema:
        return "The file was written by another version of the program, in a form this one does not read.";
    case CArchiveException::trailingBytes:
        return "The file holds more than this program reads: bytes follow its content, and a save would drop "
               "them.";
    default:
        return bSaving ? "The document could not be written." : "The file is damaged: its content could not be read.";
    }
}

}  // namespace

BOOL CDocument::OnOpenDocument(const char* pszPathName)
{
    CFile file;
    CFileException fe;
    if (!file.Open(pszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(pszPathName, &fe, FALSE, 0);
        return FALSE;
    }
    DeleteContents();
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
        // What Serialize left unread would be gone from the file at the
        // next save: the file is not taken.
        if (file.GetPosition() < file.GetLength())
            AfxThrowArchiveException(CArchiveException::trailingBytes, pszPathName);
        file.Close();
    } catch (CException* e) {
        file.Abort();
        // Nothing half-read stays in the document.
        DeleteContents();
        ReportSaveLoadException(pszPathName, e, FALSE, 0);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* pszPathName)
{
    SaveFile file(pszPathName);
    try {
        file.Create();
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
        file.Commit();
    } catch (CException* e) {
        file.Discard();
        ReportSaveLoadException(pszPathName, e, TRUE, 0);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::Serialize(CArchive&) {}

void CDocument::ReportSaveLoadException(const char* pszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    CString reason;
    if (e != nullptr && e->IsKindOf(RUNTIME_CLASS(CArchiveException)))
        reason = ArchiveErrorText(static_cast<CArchiveException*>(e)->m_cause, bSaving != FALSE);
    else if (e != nullptr && e->IsKindOf(RUNTIME_CLASS(CFileException)))
        reason = FileErrorText(*static_cast<CFileException*>(e), pszPathName != nullptr ? pszPathName : "",
                               bSaving != FALSE);
    else if (e != nullptr && e->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        reason = "There is not enough memory.";
    else if (nIDPDefault == 0 || !reason.LoadString(nIDPDefault))
        reason = "An unexpected error occurred.";
    CString text;
    text.Format("Cannot %s %s.\n\n%s", bSaving ? "save" : "open", pszPathName != nullptr ? pszPathName : "",
                static_cast<const char*>(reason));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

void CDocument::OnCloseDocument()
{
    if (m_bClosing)
        return;
    m_bClosing = true;
    // Every frame that shows the document goes, and with it its views.
    std::vector<CFrameWnd*> frames;
    for (CView* pView : m_viewList)
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            if (std::find(frames.begin(), frames.end(), pFrame) == frames.end())
                frames.push_back(pFrame);
    for (CFrameWnd* pFrame : frames)
        pFrame->DestroyWindow();
    DeleteContents();
    if (m_pDocTemplate != nullptr) {
        m_pDocTemplate->RemoveDocument(this);
        m_pDocTemplate = nullptr;
    }
    m_bClosing = false;
    if (m_bAutoDelete)
        delete this;
}

void CDocument::DeleteContents() {}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString text;
    text.Format("Save changes to %s?", static_cast<const char*>(m_strTitle));
    CWnd* pMain = AfxGetMainWnd();
    CWinApp* pApp = AfxGetApp();
    switch (::MessageBoxA(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr, text,
                          pApp != nullptr ? pApp->m_pszAppName : "", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame)
{
    for (CView* pView : m_viewList)
        if (pView->GetParentFrame() != pFrame)
            return TRUE;  // another frame still shows the document
    return SaveModified();
}

BOOL CDocument::DoSave(const char* pszPathName, BOOL bReplace)
{
    CString newName = pszPathName != nullptr ? pszPathName : "";
    if (newName.IsEmpty()) {
        newName = m_strPathName;
        if (newName.IsEmpty()) {
            newName = m_strTitle;
            CString ext;
            if (m_pDocTemplate != nullptr && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) &&
                !ext.IsEmpty())
                newName += ext;
        }
        CWinApp* pApp = AfxGetApp();
        if (pApp == nullptr ||
            !pApp->DoPromptFileName(newName, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT,
                                    FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!MayReplace(newName) || !OnSaveDocument(newName))
        return FALSE;
    // The file as this save left it is the one to compare with next time:
    // the new file that replaced it has a last-write time of its own.
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

bool CDocument::MayReplace(const char* pszPathName)
{
    if (m_fileState.strPath.IsEmpty() || lstrcmpiA(m_fileState.strPath, pszPathName) != 0)
        return true;
    ULONGLONG nSize = 0;
    FILETIME ftLastWrite = {};
    // A file gone since holds nothing of another program's to lose.
    if (!ReadFileState(pszPathName, &nSize, &ftLastWrite))
        return true;
    if (nSize == m_fileState.nSize && CompareFileTime(&ftLastWrite, &m_fileState.ftLastWrite) == 0)
        return true;
    CString text;
    text.Format("%s was changed by another program since it was opened or saved here.\n\n"
                "Replace it with this document?",
                pszPathName);
    return AfxMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

BOOL CDocument::DoFileSave()
{
    return DoSave(m_strPathName.IsEmpty() ? nullptr : static_cast<const char*>(m_strPathName));
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}
