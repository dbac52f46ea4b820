// Documents: their path, title and modified flag, their views, and their
// life from new or open to save and close.
#include "afxapp.h"
#include "afxarch.h"
#include "afxdlg.h"
#include "afxdoc.h"

#include "framework/src/framework_internal.h"

#include <algorithm>
#include <new>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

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

// The document whose Serialize was this class's own, during the archive
// that called it.
thread_local const CDocument* t_pDefaultSerialized = nullptr;

// The file a save writes: made beside its target with the first byte, so
// that a document that writes nothing makes none, and put in the target's
// place only once it is complete. Until then, whatever ends the save
// deletes it.
class SaveFile : public CFile {
public:
    explicit SaveFile(const char* pszTarget) : m_strTarget(pszTarget) {}
    ~SaveFile() override { Discard(); }

    bool Created() const { return !m_strTemp.IsEmpty(); }

    void Write(const void* lpBuf, UINT nCount) override
    {
        if (nCount != 0)
            Create();
        CFile::Write(lpBuf, nCount);
    }

    void Create()
    {
        if (Created())
            return;
        // The same folder, so that the replacing is a rename on one volume.
        CString folder = m_strTarget;
        int nSlash = std::max(folder.ReverseFind('\\'), folder.ReverseFind('/'));
        if (nSlash < 0)
            folder = ".";
        else if (nSlash == 0 || folder[nSlash - 1] == ':')
            folder = folder.Left(nSlash + 1);
        else
            folder = folder.Left(nSlash);
        char temp[MAX_PATH];
        if (GetTempFileNameA(folder, "qvs", 0, temp) == 0) {
            const LONG lError = static_cast<LONG>(GetLastError());
            AfxThrowFileException(CFileException::OsErrorToException(lError), lError, m_strTarget);
        }
        m_strTemp = temp;  // made by GetTempFileNameA: it is ours to delete
        CFileException e;
        if (!Open(temp, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &e))
            AfxThrowFileException(e.m_cause, e.m_lOsError, m_strTarget);
    }

    // Writes the file through to the disk and puts it in the target's place.
    void Commit()
    {
        Create();
        Flush();
        Close();
        // The system refuses to replace a read-only file; Wine replaces it.
        // Either way the user's protection of the file holds.
        const DWORD dwAttributes = GetFileAttributesA(m_strTarget);
        if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY))
            AfxThrowFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, m_strTarget);
        if (!MoveFileExA(m_strTemp, m_strTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            const LONG lError = static_cast<LONG>(GetLastError());
            AfxThrowFileException(CFileException::OsErrorToException(lError), lError, m_strTarget);
        }
        m_strTemp.Empty();
    }

    void Discard()
    {
        Abort();
        if (Created()) {
            DeleteFileA(m_strTemp);
            m_strTemp.Empty();
        }
    }

private:
    CString m_strTarget;
    CString m_strTemp;
};

const char* FileErrorText(int cause, bool bSaving)
{
    switch (cause) {
    case CFileException::fileNotFound:
        return "The file was not found.";
    case CFileException::badPath:
        return "The path is not valid, or its folder does not exist.";
    case CFileException::tooManyOpenFiles:
        return "Too many files are open.";
    case CFileException::accessDenied:
        return bSaving ? "Access was denied: the file or its folder may be read-only."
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
        t_pDefaultSerialized = nullptr;
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
        const bool bNoContent = t_pDefaultSerialized == this && !file.Created();
        t_pDefaultSerialized = nullptr;
        if (!bNoContent)
            file.Commit();
    } catch (CException* e) {
        t_pDefaultSerialized = nullptr;
        file.Discard();
        ReportSaveLoadException(pszPathName, e, TRUE, 0);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::Serialize(CArchive&)
{
    t_pDefaultSerialized = this;
}

void CDocument::ReportSaveLoadException(const char* pszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    CString reason;
    if (e != nullptr && e->IsKindOf(RUNTIME_CLASS(CArchiveException)))
        reason = ArchiveErrorText(static_cast<CArchiveException*>(e)->m_cause, bSaving != FALSE);
    else if (e != nullptr && e->IsKindOf(RUNTIME_CLASS(CFileException)))
        reason = FileErrorText(static_cast<CFileException*>(e)->m_cause, bSaving != FALSE);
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
    if (!OnSaveDocument(newName))
        return FALSE;
    if (bReplace)
        SetPathName(newName);
    return TRUE;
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
