// Document types: the classes and strings of a type, the documents it
// keeps, and the making of a document with its frame and view, in child
// frames (multiple documents) or in the one main frame (a single document).
#include "afxapp.h"
#include "afxdoc.h"
#include "afxmod.h"

#include "framework/src/framework_internal.h"

#include <algorithm>
#include <new>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass),
      m_nUntitledCount(0)
{
    AfxLoadString(nIDResource, m_strDocStrings);
}

CDocTemplate::~CDocTemplate()
{
    // Documents still open are the template's to end.
    while (!m_docList.empty()) {
        CDocument* pDoc = m_docList.back();
        m_docList.pop_back();
        pDoc->m_pDocTemplate = nullptr;
        if (pDoc->m_bAutoDelete)
            delete pDoc;
    }
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    const char* p = m_strDocStrings;
    for (int i = 0; i < index; ++i) {
        while (*p != '\0' && *p != '\n')
            ++p;
        if (*p == '\0') {
            rString.Empty();
            return FALSE;
        }
        ++p;
    }
    const char* end = p;
    while (*end != '\0' && *end != '\n')
        ++end;
    rString = CString(p, static_cast<int>(end - p));
    return TRUE;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CDocument* pDoc = afx_internal::CreateObjectOfKind<CDocument>(m_pDocClass);
    if (pDoc == nullptr)
        return nullptr;
    pDoc->m_bAutoDelete = TRUE;
    AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*)
{
    CFrameWnd* pFrame = afx_internal::CreateObjectOfKind<CFrameWnd>(m_pFrameClass);
    if (pFrame == nullptr)
        return nullptr;
    CCreateContext context = {m_pViewClass, pDoc, this};
    bool bLoaded = false;
    try {
        bLoaded = pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, nullptr, &context);
    } catch (...) {
        if (pFrame->GetSafeHwnd() == nullptr)
            delete pFrame;
        throw;
    }
    if (!bLoaded) {
        // A frame whose window was never made deleted nothing of itself.
        if (pFrame->GetSafeHwnd() == nullptr)
            delete pFrame;
        return nullptr;
    }
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty())
        name = "Untitled";
    CString title;
    title.Format("%s%u", static_cast<const char*>(name), ++m_nUntitledCount);
    pDocument->SetTitle(title);
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    try {
        if (std::find(m_docList.begin(), m_docList.end(), pDoc) == m_docList.end())
            m_docList.push_back(pDoc);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::MoveViews(CDocument* pFrom, CDocument* pTo)
{
    try {
        pTo->m_viewList.reserve(pTo->m_viewList.size() + pFrom->m_viewList.size());
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    for (CView* pView : pFrom->m_viewList) {
        pTo->m_viewList.push_back(pView);
        pView->m_pDocument = pTo;
    }
    pFrom->m_viewList.clear();
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    auto it = std::find(m_docList.begin(), m_docList.end(), pDoc);
    if (it != m_docList.end())
        m_docList.erase(it);
}

CDocument* CDocTemplate::FindDocument(const char* pszPathName) const
{
    for (CDocument* pDoc : m_docList)
        if (!pDoc->GetPathName().IsEmpty() && lstrcmpiA(pDoc->GetPathName(), pszPathName) == 0)
            return pDoc;
    return nullptr;
}

BOOL CDocTemplate::SaveAllModified()
{
    const std::vector<CDocument*> docs = m_docList;
    for (CDocument* pDoc : docs)
        if (!pDoc->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    while (!m_docList.empty()) {
        CDocument* pDoc = m_docList.back();
        const size_t nBefore = m_docList.size();
        pDoc->OnCloseDocument();
        if (m_docList.size() == nBefore)
            m_docList.pop_back();  // a document that stayed in the list is let go
    }
}

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::~CMultiDocTemplate() = default;

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* pszPathName, BOOL bMakeVisible)
{
    CDocument* pDoc = CreateNewDocument();
    if (pDoc == nullptr)
        return nullptr;
    CFrameWnd* pFrame = nullptr;
    try {
        pFrame = CreateNewFrame(pDoc, nullptr);
    } catch (...) {
        delete pDoc;
        throw;
    }
    if (pFrame == nullptr) {
        if (pDoc->GetViewCount() == 0)
            delete pDoc;
        return nullptr;
    }
    const bool bLoaded = pszPathName == nullptr ? pDoc->OnNewDocument() : pDoc->OnOpenDocument(pszPathName);
    if (!bLoaded) {
        // The frame goes, and with its view the document.
        pFrame->DestroyWindow();
        return nullptr;
    }
    if (pszPathName == nullptr)
        SetDefaultTitle(pDoc);
    else
        pDoc->SetPathName(pszPathName);
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_pOnlyDoc(nullptr)
{
}

CSingleDocTemplate::~CSingleDocTemplate() = default;

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    // A second document has no place: the type keeps the one it holds.
    if (m_pOnlyDoc != nullptr && m_pOnlyDoc != pDoc)
        return;
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty())
        name = "Untitled";
    pDocument->SetTitle(name);
}

namespace {

// The frame of the document's first view that still has one.
CFrameWnd* FrameOf(CDocument* pDoc)
{
    for (int i = 0; i < pDoc->GetViewCount(); ++i)
        if (CFrameWnd* pFrame = pDoc->GetView(i)->GetParentFrame())
            return pFrame;
    return nullptr;
}

}  // namespace

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* pszPathName, BOOL bMakeVisible)
{
    CDocument* pDoc = m_pOnlyDoc;
    const bool bCreated = pDoc == nullptr;
    if (bCreated) {
        pDoc = CreateNewDocument();
        if (pDoc == nullptr)
            return nullptr;
    } else if (!pDoc->SaveModified()) {
        return nullptr;  // the user kept it, or its save failed
    }

    CFrameWnd* pFrame = FrameOf(pDoc);
    if (pFrame != nullptr && pszPathName != nullptr)
        return OpenInFrame(pszPathName, pDoc, pFrame, bMakeVisible);

    const bool bNewFrame = pFrame == nullptr;
    if (bNewFrame) {
        // While its frame is made, a failure that takes the view away must
        // not close the document under this function: it stays until the
        // outcome is known, and is deleted here when it was made here.
        const BOOL bAutoDelete = pDoc->m_bAutoDelete;
        pDoc->m_bAutoDelete = FALSE;
        try {
            pFrame = CreateNewFrame(pDoc, nullptr);
        } catch (...) {
            pDoc->m_bAutoDelete = bAutoDelete;
            if (bCreated)
                delete pDoc;
            throw;
        }
        pDoc->m_bAutoDelete = bAutoDelete;
        if (pFrame == nullptr) {
            if (bCreated)
                delete pDoc;
            return nullptr;
        }
    }

    bool bLoaded = false;
    try {
        if (pszPathName == nullptr) {
            SetDefaultTitle(pDoc);
            bLoaded = pDoc->OnNewDocument() != FALSE;
        } else {
            bLoaded = pDoc->OnOpenDocument(pszPathName) != FALSE;
            if (bLoaded)
                pDoc->SetPathName(pszPathName);
        }
    } catch (...) {
        // What the host's loading threw leaves no hidden frame behind.
        if (bNewFrame)
            pFrame->DestroyWindow();
        throw;
    }
    if (!bLoaded) {
        // A frame made for it goes, and with its view the document.
        if (bNewFrame)
            pFrame->DestroyWindow();
        return nullptr;
    }

    if (bNewFrame) {
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->m_pMainWnd == nullptr)
            pApp->m_pMainWnd = pFrame;
    }
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}

CDocument* CSingleDocTemplate::OpenInFrame(const char* pszPathName, CDocument* pOpen, CFrameWnd* pFrame,
                                           BOOL bMakeVisible)
{
    // The file is read into a document of its own: one that cannot be read
    // leaves the open document as it was.
    CDocument* pDoc = CreateNewDocument();  // not yet the type's one document
    if (pDoc == nullptr)
        return nullptr;
    LinkDocument(pDoc);
    bool bLoaded = false;
    try {
        bLoaded = pDoc->OnOpenDocument(pszPathName) != FALSE;
    } catch (...) {
        delete pDoc;
        throw;
    }
    if (!bLoaded) {
        delete pDoc;
        return nullptr;
    }
    // The new document takes the open one's place, frame and views; the
    // open one, shown nowhere now, is closed.
    RemoveDocument(pOpen);
    AddDocument(pDoc);
    MoveViews(pOpen, pDoc);
    pDoc->SetPathName(pszPathName);
    pOpen->OnCloseDocument();
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}
