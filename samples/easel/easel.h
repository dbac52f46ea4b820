// Easel: a single-document drawing program on the framework. A drawing is
// strokes of a pen, each with its own width and color, drawn with the
// mouse and kept in a file through the framework's archives; the library's
// services where an application uses them.
//
//   CStroke            one stroke: its pen and its points, serializable
//   CEaselCommandLine  the application's command line
//   CEaselApp          the application: start-up, About
//   CMainFrame         the main window, holding the view and the bars
//   CEaselDoc          the strokes, in the order they were drawn, and the
//                      pen the next one is drawn with
//   CEaselView         the drawing, in a view that scrolls
//   CPenPage           the pen sheet's page: width and color
#pragma once

#include <afxwin.h>
#include <afxbars.h>
#include <afxtempl.h>
#include <afxview.h>

// The build stamp of the library that Easel requires at start-up
// (stamp.cpp): the library it was built against.
extern const unsigned long kEaselRequiredStamp;

// The drawing's extent, in hundredths of an inch (the view's mapping mode,
// MM_LOENGLISH, in which y grows upwards): eight inches by six, its top
// left corner at (0, 0), so that its points have x from 0 to kDrawingWidth
// and y from -kDrawingHeight to 0. A sheet of paper holds it at its size.
constexpr int kDrawingWidth = 800;
constexpr int kDrawingHeight = 600;

// What a pen may be: a width in hundredths of an inch, any color of red,
// green and blue. A file with a stroke of another pen, or with a point
// outside the drawing, is refused as damaged.
constexpr int kMinPenWidth = 1;
constexpr int kMaxPenWidth = 40;
constexpr int kDefaultPenWidth = 4;
constexpr COLORREF kDefaultPenColor = RGB(0, 0, 0);
// The most points one stroke holds: a stroke drawn on past them ends there.
constexpr int kMostPoints = 20000;

// Whether a point lies in the drawing.
bool InDrawing(POINT point);

class CStroke : public CObject {
    DECLARE_SERIAL(CStroke)
public:
    CStroke();
    CStroke(int nPenWidth, COLORREF crPen);
    ~CStroke() override;

    // A stroke is read whole and checked (its pen, its points in the
    // drawing): one that Easel could not have drawn throws
    // CArchiveException (genericException).
    void Serialize(CArchive& ar) override;

    // A point more, unless the stroke holds kMostPoints already (false).
    bool AddPoint(CPoint point);
    // Draws the stroke on pDC, in the drawing's units, with its own pen;
    // a stroke of one point is a dot of the pen's width.
    void Draw(CDC* pDC) const;
    // The rectangle its pen touches, in the drawing's units, normalized as
    // numbers (top the least y): its points' span widened by the pen's
    // width on every side (the line reaches half of it past a point; the
    // rest keeps the rounding of its ends and of the mapping inside). Kept
    // up to date as points come, so that a stroke taken away while it is
    // being drawn still repaints what it covered.
    const CRect& GetBoundingRect() const { return m_rectBounding; }

    int m_nPenWidth;
    COLORREF m_crPen;
    CArray<CPoint, CPoint> m_points;

private:
    // The bounding rectangle grown to cover the pen at point (made anew at
    // the first).
    void Cover(CPoint point, bool bFirst);

    CRect m_rectBounding;
};

// Easel's command line, the framework's reading of it with one option
// that takes a value ("--key" reaches ParseParam as the flag "-key"):
// easel.exe [--key NAME] [FILE]. Other flags go to the framework.
class CEaselCommandLine : public CCommandLineInfo {
public:
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

    CString m_strKey = "Quorvane Samples";  // --key NAME
    bool m_bMissingValue = false;           // an option ended the line without its value

protected:
    // Whether pszFlag (as the framework passes it: "-key") is an option,
    // and where the next word goes (*ppValue). A command line derived from
    // Easel's adds its own options here.
    virtual bool Option(const char* pszFlag, CString** ppValue);

private:
    CString* m_pValue = nullptr;  // the option whose value the next word is, or null
};

class CEaselApp : public CWinApp {
public:
    CEaselApp();
    ~CEaselApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    int m_nExitCode;

protected:
    // Start-up in its three steps, each false when Easel is to end (its
    // exit code set), as Cardfile's: the library must be the build Easel
    // was built against, or later; the command line (an option without
    // its value ends Easel with exit code 2); the profile, the document
    // type, and the main window with the drawing the command line names
    // (or a new one).
    bool RequireLibrary();
    bool ReadCommandLine(CEaselCommandLine& cmdInfo);
    bool OpenMainWindow(CEaselCommandLine& cmdInfo);

    void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

// Easel's one application object (theapp.cpp). A program built on Easel
// brings its own instead.
extern CEaselApp theApp;

// The main window: the view, the toolbar (docked along the top, dockable
// along any side or floating; its buttons' tips and prompts from the
// string table), and the status bar with the prompt of the highlighted
// command and the keys' indicators. View > Toolbar and View > Status Bar
// are the frame's own.
class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;

protected:
    int OnCreate(LPCREATESTRUCTA lpCreateStruct);

    DECLARE_MESSAGE_MAP()
};

class CEaselDoc : public CDocument {
    DECLARE_DYNCREATE(CEaselDoc)
public:
    CEaselDoc();
    ~CEaselDoc() override;

    // The file: the count of strokes, then each stroke as an object of the
    // framework's archives. A stroke's class is stored with its schema,
    // the version of the file's form: a file of another form is refused in
    // the framework's words.
    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;
    void DeleteContents() override;
    // The document's own file, when it exists, is backed up (".bak")
    // before it is written over.
    BOOL OnSaveDocument(const char* pszPathName) override;

    const CTypedPtrList<CObList, CStroke*>& GetStrokes() const { return m_strokeList; }
    // A new stroke with the document's pen, its first point given, at the
    // end of the drawing; the document is marked modified.
    CStroke* NewStroke(CPoint ptFirst);
    // The stroke drawn to its end: the views but pSender are told of it
    // (the stroke as the hint).
    void FinishStroke(CStroke* pStroke, CView* pSender);

    // The pen the next stroke is drawn with; a new drawing, or one opened,
    // starts with the default pen.
    int m_nPenWidth;
    COLORREF m_crPen;

protected:
    // Edit > Undo takes away the last stroke; Edit > Clear All every one.
    // Each view repaints what the change touched: the stroke's rectangle
    // (its hint), or all.
    void OnEditUndo();
    void OnEditClearAll();
    void OnUpdateNeedsStroke(CCmdUI* pCmdUI);
    // Pen Properties: the pen sheet, over the document's pen.
    void OnPenProperties();

    DECLARE_MESSAGE_MAP()

private:
    void RemoveAllStrokes();

    CTypedPtrList<CObList, CStroke*> m_strokeList;
};

// The drawing, in a view that scrolls over its eight inches by six
// (MM_LOENGLISH): OnDraw draws each stroke the paint (or the printer's
// page) touches. The left
// button draws a stroke with the document's pen while it is held (the
// mouse captured, so that a stroke drawn past the window's edge goes on,
// its points kept in the drawing). A change of the document repaints only
// the rectangle it touched: the stroke's, given as the hint.
class CEaselView : public CScrollView {
    DECLARE_DYNCREATE(CEaselView)
public:
    CEaselView();
    ~CEaselView() override;

    CEaselDoc* GetDocument() const { return static_cast<CEaselDoc*>(m_pDocument); }

    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // Printing: the drawing is one page, at its size (the scrolling view's
    // mapping mode, without its scroll); the Print dialog asks first. The
    // page is drawn by OnPrint's default, OnDraw, in print and in preview.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;

    // The stroke's rectangle in the window's device units, as the view
    // shows it now (scrolled), with a pixel more around it for the
    // rounding of the mapping.
    CRect DeviceRect(const CStroke& stroke);

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    // The capture taken away mid-stroke (a window of another program, a
    // box): the stroke ends where it is.
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // The point of a mouse message (device units of the window) in the
    // drawing's units, kept inside the drawing.
    CPoint DrawingPoint(CPoint point);
    void EndStroke();

    CStroke* m_pStroke = nullptr;  // the stroke being drawn, the document's
    CPoint m_ptLast;               // its last point
};

// The pen sheet's page: the width, checked as the page is left, and the
// color, chosen in the system's Color dialog.
class CPenPage : public CPropertyPage {
public:
    CPenPage();
    ~CPenPage() override;

    BOOL OnInitDialog() override;

    int m_nWidth;
    COLORREF m_crColor;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChooseColor();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()

private:
    void ShowColor();

    CBrush m_brushSwatch;  // of m_crColor, once the page is made
};
