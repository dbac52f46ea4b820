// The strokes and their file: a count, then each stroke as an object of
// the framework's archives (its class named, with its schema, the first
// time), so that the file is read back by the framework's own Open and
// refused by it when damaged or of another form.
#include "easel.h"

#include <quorvanev6.h>

#include <unordered_set>

#include "resource.h"

bool InDrawing(POINT point)
{
    return point.x >= 0 && point.x <= kDrawingWidth && point.y <= 0 && point.y >= -kDrawingHeight;
}

// Schema 1: the pen's width and color, then the points. A file that
// names another schema was written in another form (a later Easel's):
// the framework refuses it as such.
IMPLEMENT_SERIAL(CStroke, CObject, 1)

CStroke::CStroke() : m_nPenWidth(kDefaultPenWidth), m_crPen(kDefaultPenColor) {}

CStroke::CStroke(int nPenWidth, COLORREF crPen) : m_nPenWidth(nPenWidth), m_crPen(crPen) {}

CStroke::~CStroke() = default;

void CStroke::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nPenWidth << static_cast<DWORD>(m_crPen);
        m_points.Serialize(ar);
        return;
    }
    DWORD dwColor = 0;
    ar >> m_nPenWidth >> dwColor;
    m_crPen = dwColor;
    m_points.Serialize(ar);
    // Easel draws no such stroke: a file that holds one was not written
    // by Easel, or was damaged since.
    bool bDrawable = m_nPenWidth >= kMinPenWidth && m_nPenWidth <= kMaxPenWidth && (dwColor & 0xFF000000) == 0 &&
                     !m_points.IsEmpty() && m_points.GetSize() <= kMostPoints;
    for (INT_PTR i = 0; bDrawable && i < m_points.GetSize(); ++i)
        bDrawable = InDrawing(m_points[i]);
    if (!bDrawable)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFile()->GetFilePath());
    for (INT_PTR i = 0; i < m_points.GetSize(); ++i)
        Cover(m_points[i], i == 0);
}

bool CStroke::AddPoint(CPoint point)
{
    if (m_points.GetSize() >= kMostPoints)
        return false;
    m_points.Add(point);
    Cover(point, m_points.GetSize() == 1);
    return true;
}

void CStroke::Cover(CPoint point, bool bFirst)
{
    const CRect dot(point.x - m_nPenWidth, point.y - m_nPenWidth, point.x + m_nPenWidth, point.y + m_nPenWidth);
    if (bFirst)
        m_rectBounding = dot;
    else
        m_rectBounding |= dot;
}

void CStroke::Draw(CDC* pDC) const
{
    if (m_points.IsEmpty())
        return;
    CPen pen(PS_SOLID, m_nPenWidth, m_crPen);
    CPen* pOldPen = pDC->SelectObject(&pen);
    if (m_points.GetSize() == 1) {
        // A line of no length draws nothing: one unit long, its round ends
        // make the dot.
        const POINT dot[2] = {m_points[0], {m_points[0].x + 1, m_points[0].y}};
        pDC->Polyline(dot, 2);
    } else {
        pDC->Polyline(m_points.GetData(), static_cast<int>(m_points.GetSize()));
    }
    pDC->SelectObject(pOldPen);
}

IMPLEMENT_DYNCREATE(CEaselDoc, CDocument)

BEGIN_MESSAGE_MAP(CEaselDoc, CDocument)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_CLEAR_ALL, OnEditClearAll)
    ON_COMMAND(ID_PEN_PROPERTIES, OnPenProperties)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateNeedsStroke)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR_ALL, OnUpdateNeedsStroke)
END_MESSAGE_MAP()

namespace {
// More strokes than any drawing holds: a count past it is damage, and is
// refused before anything is read for it.
constexpr DWORD kMostStrokes = 100000;
}  // namespace

CEaselDoc::CEaselDoc() : m_nPenWidth(kDefaultPenWidth), m_crPen(kDefaultPenColor) {}

CEaselDoc::~CEaselDoc()
{
    RemoveAllStrokes();
}

void CEaselDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(m_strokeList.GetCount()));
        for (POSITION pos = m_strokeList.GetHeadPosition(); pos != nullptr;)
            ar << m_strokeList.GetNext(pos);
        return;
    }
    const DWORD nStrokes = ar.ReadCount();
    if (nStrokes > kMostStrokes)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFile()->GetFilePath());
    // Easel writes each stroke once: a stroke that the file names again
    // (the archive's reference to an object read before) is damage, and
    // would be in the list twice.
    std::unordered_set<const CObject*> read;
    for (DWORD i = 0; i < nStrokes; ++i) {
        CObject* pStroke = ar.ReadObject(RUNTIME_CLASS(CStroke));
        if (pStroke == nullptr || !read.insert(pStroke).second)
            AfxThrowArchiveException(CArchiveException::genericException, ar.GetFile()->GetFilePath());
        m_strokeList.AddTail(static_cast<CStroke*>(pStroke));
    }
}

BOOL CEaselDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_nPenWidth = kDefaultPenWidth;
    m_crPen = kDefaultPenColor;
    return TRUE;
}

void CEaselDoc::DeleteContents()
{
    RemoveAllStrokes();
    CDocument::DeleteContents();
}

void CEaselDoc::RemoveAllStrokes()
{
    while (!m_strokeList.IsEmpty())
        delete m_strokeList.RemoveTail();
}

BOOL CEaselDoc::OnSaveDocument(const char* pszPathName)
{
    // The earlier content of the document's own file is kept as its
    // ".bak". A file of another name that Save As replaces was the user's
    // to keep: the system's dialog asked before it was chosen.
    if (lstrcmpiA(pszPathName, m_strPathName) == 0 && ::GetFileAttributesA(pszPathName) != INVALID_FILE_ATTRIBUTES)
        QVBackupFile(this);
    return CDocument::OnSaveDocument(pszPathName);
}

CStroke* CEaselDoc::NewStroke(CPoint ptFirst)
{
    auto* pStroke = new CStroke(m_nPenWidth, m_crPen);
    pStroke->AddPoint(ptFirst);
    m_strokeList.AddTail(pStroke);
    SetModifiedFlag();
    return pStroke;
}

void CEaselDoc::FinishStroke(CStroke* pStroke, CView* pSender)
{
    UpdateAllViews(pSender, 0, pStroke);
}

void CEaselDoc::OnEditUndo()
{
    if (m_strokeList.IsEmpty())
        return;
    CStroke* pStroke = m_strokeList.RemoveTail();
    SetModifiedFlag();
    // The views repaint the stroke's rectangle, now without it.
    UpdateAllViews(nullptr, 0, pStroke);
    delete pStroke;
}

void CEaselDoc::OnEditClearAll()
{
    if (m_strokeList.IsEmpty())
        return;
    RemoveAllStrokes();
    SetModifiedFlag();
    UpdateAllViews(nullptr);
}

void CEaselDoc::OnUpdateNeedsStroke(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_strokeList.IsEmpty());
}

void CEaselDoc::OnPenProperties()
{
    CPropertySheet sheet(IDS_PEN_SHEET);
    // OK takes the pen; there is nothing to apply before then.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    CPenPage page;
    page.m_nWidth = m_nPenWidth;
    page.m_crColor = m_crPen;
    sheet.AddPage(&page);
    if (sheet.DoModal() != IDOK)
        return;
    m_nPenWidth = page.m_nWidth;
    m_crPen = page.m_crColor;
}
