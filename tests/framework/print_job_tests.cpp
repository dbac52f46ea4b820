// A view's print job, through the prefix's printer (tools/printer.sh: Wine's
// PostScript driver, its port a file): the commands as a host maps them,
// the pages drawn through OnPrepareDC and OnPrint and what the printer
// wrote for each, the Print dialog's page range, and a job ended by the
// abort dialog's Cancel or by an exception, which leaves nothing printed
// and no context behind. The tests print to the prefix's one port, and the
// abort dialog's owner is disabled while it prints: they run alone.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <dlgs.h>

#include <string>
#include <vector>

#include "tests/framework/printer_output.h"
#include "tests/framework/view_frame.h"
#include "tests/support/gdi_count.h"
#include "tests/support/modal_watch.h"

namespace {

// What a job is to do, set by each case before it prints.
struct JobPlan {
    UINT nMaxPage = 0;        // 0: the count left unknown
    UINT nCancelOnPage = 0;   // the abort dialog's Cancel pressed while this page prints
    UINT nThrowOnPage = 0;    // OnPrint throws on this page
    int nMapMode = MM_TEXT;   // OnPrepareDC's mapping
    bool bRefuse = false;     // OnPreparePrinting refuses the job
};

// What the view saw of the job.
struct JobSeen {
    std::vector<UINT> pages;  // m_nCurPage of each OnPrint
    int nBegin = 0, nEnd = 0;
    bool bPrinting = true;    // every context was a printing one
    bool bFrameDisabled = true;  // the frame was disabled while each page printed
    CRect rectDraw;           // page 1's
    CSize printable;          // page 1's context: HORZRES, VERTRES
    CSize millimetres;        // HORZSIZE, VERTSIZE
    std::string abortTexts;   // the abort dialog's texts when Cancel was pressed
};

JobPlan g_plan;
JobSeen g_seen;

// The abort dialog of this thread's job: the shown dialog captioned
// "Printing", or null.
BOOL CALLBACK FindAbortProc(HWND hWnd, LPARAM lParam)
{
    if (IsWindowVisible(hWnd) && qvtest::ClassName(hWnd) == "#32770" && qvtest::WindowText(hWnd) == "Printing") {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindAbortDialog()
{
    HWND hFound = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindAbortProc, reinterpret_cast<LPARAM>(&hFound));
    return hFound;
}

BOOL CALLBACK AddTextProc(HWND hWnd, LPARAM lParam)
{
    *reinterpret_cast<std::string*>(lParam) += qvtest::WindowText(hWnd) + "|";
    return TRUE;
}

// The texts of a window's children, each followed by "|".
std::string ChildTexts(HWND hParent)
{
    std::string texts;
    EnumChildWindows(hParent, AddTextProc, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

class JobView : public CView {
    DECLARE_DYNCREATE(JobView)
public:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        if (g_plan.bRefuse)
            return FALSE;
        if (g_plan.nMaxPage != 0)
            pInfo->SetMaxPage(g_plan.nMaxPage);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++g_seen.nBegin; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++g_seen.nEnd; }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        pDC->SetMapMode(g_plan.nMapMode);
        CView::OnPrepareDC(pDC, pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        const UINT nPage = pInfo->m_nCurPage;
        g_seen.pages.push_back(nPage);
        g_seen.bPrinting = g_seen.bPrinting && pDC->IsPrinting();
        g_seen.bFrameDisabled = g_seen.bFrameDisabled && !GetParentFrame()->IsWindowEnabled();
        if (g_seen.pages.size() == 1) {
            g_seen.rectDraw = pInfo->m_rectDraw;
            g_seen.printable = CSize(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
            g_seen.millimetres = CSize(pDC->GetDeviceCaps(HORZSIZE), pDC->GetDeviceCaps(VERTSIZE));
        }
        const CString text = CString("Sheet ") + static_cast<char>('0' + nPage);
        pDC->TextOut(pInfo->m_rectDraw.left + 50, pInfo->m_rectDraw.top, text);
        if (nPage == g_plan.nCancelOnPage) {
            // As the user's click would come: a message the job's own
            // pumping handles before it goes on.
            HWND hAbort = FindAbortDialog();
            g_seen.abortTexts = hAbort != nullptr ? ChildTexts(hAbort) : "";
            if (hAbort != nullptr)
                ::PostMessageA(hAbort, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                             reinterpret_cast<LPARAM>(::GetDlgItem(hAbort, IDCANCEL)));
        }
        if (nPage == g_plan.nThrowOnPage)
            AfxThrowResourceException();
    }

protected:
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(JobView, CView)
BEGIN_MESSAGE_MAP(JobView, CView)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
END_MESSAGE_MAP()

std::vector<std::string> Sheets(const std::vector<UINT>& pages)
{
    std::vector<std::string> texts;
    for (UINT n : pages)
        texts.push_back(std::string("Sheet ") + static_cast<char>('0' + n));
    return texts;
}

// The port, emptied before a job.
class Port {
public:
    Port() : m_path(qvtest::PrinterPort(qvtest::DefaultPrinter())) { DeleteFileA(m_path.c_str()); }
    ~Port() { DeleteFileA(m_path.c_str()); }
    bool Known() const { return !m_path.empty(); }
    bool Written() const { return GetFileAttributesA(m_path.c_str()) != INVALID_FILE_ATTRIBUTES; }
    qvtest::PostScript Read() const { return qvtest::ReadPostScript(qvtest::ReadPort(m_path)); }

private:
    std::string m_path;
};

// The print dialog of this thread's job, if one opened (it has the page
// range's edit fields).
bool IsPrintDialog(HWND hWnd)
{
    return GetDlgItem(hWnd, edt1) != nullptr && GetDlgItem(hWnd, rad3) != nullptr;
}

}  // namespace

// ID_FILE_PRINT_DIRECT prints on the application's printer without a
// dialog: each page from OnPrepareDC and OnPrint, m_nCurPage counting, the
// printer's output holding each page's own text, OnBeginPrinting and
// OnEndPrinting once each whatever ended the job. Cancel in the abort
// dialog and an exception in OnPrint each end the job there with nothing
// written; no device context or GDI object is left behind by any job.
TEST(PrintJob, DirectToThePrefixPrinter)
{
    ASSERT_TRUE(qvtest::GdiObjectCountMoves());
    qvtest::Framed<JobView> framed;
    ASSERT_TRUE(framed.Made());
    framed.Doc().SetTitle("Quarterly figures");
    struct Case {
        const char* label;
        JobPlan plan;
        bool bByCode;  // carried out by OnCmdMsg, not a WM_COMMAND
        std::vector<UINT> pages;
        bool bWritten;
        int nBegin;
    };
    JobPlan threePages, unknown, cancelled, thrown, refused;
    threePages.nMaxPage = 3;
    cancelled.nMaxPage = 4;
    cancelled.nCancelOnPage = 2;
    thrown.nMaxPage = 4;
    thrown.nThrowOnPage = 2;
    refused.bRefuse = true;
    const Case cases[] = {
        {"three pages set by SetMaxPage", threePages, false, {1, 2, 3}, true, 1},
        {"the count unknown: the default OnPrepareDC ends after page 1", unknown, false, {1}, true, 1},
        {"the same carried out by code", threePages, true, {1, 2, 3}, true, 1},
        {"Cancel in the abort dialog on page 2 of 4", cancelled, false, {1, 2}, false, 1},
        {"an exception in OnPrint on page 2 of 4", thrown, true, {1, 2}, false, 1},
        {"OnPreparePrinting refuses", refused, false, {}, false, 0},
    };
    // A first job, which may leave what the driver keeps for the process.
    g_plan = threePages;
    framed.View()->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Port port;
        ASSERT_TRUE(port.Known());
        g_plan = c.plan;
        g_seen = JobSeen();
        bool bDialog = false;
        qvtest::ModalWatch watch([&](HWND hWnd) {
            if (IsPrintDialog(hWnd)) {
                bDialog = true;
                qvtest::PressButton(hWnd, IDCANCEL);
            }
        });
        const DWORD dwObjects = qvtest::GdiObjectCount();
        bool bThrown = false;
        try {
            if (c.bByCode)
                framed.View()->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr, nullptr);
            else
                SendMessageA(framed.Frame(), WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_DIRECT, 0), 0);
        } catch (CException* e) {
            bThrown = e->IsKindOf(RUNTIME_CLASS(CResourceException));
            e->Delete();
        }
        EXPECT_EQ(c.plan.nThrowOnPage != 0, bThrown);
        EXPECT_FALSE(bDialog) << "no Print dialog for a direct job";
        EXPECT_EQ(c.pages, g_seen.pages);
        EXPECT_EQ(c.nBegin, g_seen.nBegin);
        EXPECT_EQ(c.nBegin, g_seen.nEnd);
        EXPECT_TRUE(g_seen.bPrinting);
        EXPECT_TRUE(g_seen.bFrameDisabled) << "the abort dialog's owner is disabled while it prints";
        EXPECT_TRUE(IsWindowEnabled(framed.Frame())) << "and enabled again after";
        EXPECT_EQ(nullptr, FindAbortDialog()) << "the abort dialog is gone";
        EXPECT_EQ(dwObjects, qvtest::GdiObjectCount()) << "the printer's context is deleted";
        if (c.plan.nCancelOnPage != 0) {
            EXPECT_NE(std::string::npos, g_seen.abortTexts.find("Quarterly figures")) << g_seen.abortTexts;
            EXPECT_NE(std::string::npos, g_seen.abortTexts.find("Page 2")) << g_seen.abortTexts;
        }
        ASSERT_EQ(c.bWritten, port.Written());
        if (!c.bWritten)
            continue;
        const qvtest::PostScript ps = port.Read();
        EXPECT_EQ(static_cast<int>(c.pages.size()), ps.nPagesComment);
        EXPECT_EQ(static_cast<int>(c.pages.size()), ps.nShowPages);
        EXPECT_EQ(Sheets(c.pages), ps.pageTexts);
    }
}

// m_rectDraw is the page's printable area in the logical units that
// OnPrepareDC set: the printer's pixels in MM_TEXT, hundredths of an inch
// (y up) in MM_LOENGLISH, which the system measures by the printable
// area's size in millimetres (HORZSIZE, VERTSIZE).
TEST(PrintJob, DrawRectangleInLogicalUnits)
{
    qvtest::Framed<JobView> framed;
    ASSERT_TRUE(framed.Made());
    struct Case {
        const char* label;
        int nMapMode;
    };
    const Case cases[] = {{"MM_TEXT", MM_TEXT}, {"MM_LOENGLISH", MM_LOENGLISH}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Port port;
        g_plan = JobPlan();
        g_plan.nMaxPage = 1;
        g_plan.nMapMode = c.nMapMode;
        g_seen = JobSeen();
        SendMessageA(framed.Frame(), WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_DIRECT, 0), 0);
        ASSERT_EQ(std::vector<UINT>{1}, g_seen.pages);
        const CSize px = g_seen.printable, mm = g_seen.millimetres;
        ASSERT_GT(px.cx, 0);
        ASSERT_GT(mm.cx, 0);
        EXPECT_EQ(0, g_seen.rectDraw.left);
        EXPECT_EQ(0, g_seen.rectDraw.top);
        if (c.nMapMode == MM_TEXT) {
            EXPECT_EQ(px.cx, g_seen.rectDraw.right);
            EXPECT_EQ(px.cy, g_seen.rectDraw.bottom);
        } else {
            EXPECT_NEAR(mm.cx * 100.0 / 25.4, g_seen.rectDraw.right, 1.0);
            EXPECT_NEAR(-mm.cy * 100.0 / 25.4, g_seen.rectDraw.bottom, 1.0);
        }
    }
}

// ID_FILE_PRINT asks in the Print dialog first: the pages the user gives
// there are the ones printed; Cancel prints nothing and begins nothing.
TEST(PrintJob, PagesFromThePrintDialog)
{
    qvtest::Framed<JobView> framed;
    ASSERT_TRUE(framed.Made());
    struct Case {
        const char* label;
        const char* pszFrom;  // null: All
        const char* pszTo;
        int nButton;
        std::vector<UINT> pages;
    };
    const Case cases[] = {
        {"All, Print", nullptr, nullptr, IDOK, {1, 2, 3, 4}},
        {"pages 2 to 3, Print", "2", "3", IDOK, {2, 3}},
        {"pages 2 to 3, Cancel", "2", "3", IDCANCEL, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Port port;
        g_plan = JobPlan();
        g_plan.nMaxPage = 4;
        g_seen = JobSeen();
        int nDialogs = 0;
        qvtest::ModalWatch watch([&](HWND hWnd) {
            if (!IsPrintDialog(hWnd))
                return;
            ++nDialogs;
            qvtest::RunWhenShown(hWnd, [hWnd, &c] {
                if (c.pszFrom != nullptr) {
                    SendDlgItemMessageA(hWnd, rad3, BM_CLICK, 0, 0);
                    SetDlgItemTextA(hWnd, edt1, c.pszFrom);
                    SetDlgItemTextA(hWnd, edt2, c.pszTo);
                }
                qvtest::PressButton(hWnd, c.nButton);
            });
        });
        SendMessageA(framed.Frame(), WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT, 0), 0);
        EXPECT_EQ(1, nDialogs);
        EXPECT_EQ(c.pages, g_seen.pages);
        EXPECT_EQ(c.pages.empty() ? 0 : 1, g_seen.nBegin);
        ASSERT_EQ(!c.pages.empty(), port.Written());
        if (c.pages.empty())
            continue;
        const qvtest::PostScript ps = port.Read();
        EXPECT_EQ(static_cast<int>(c.pages.size()), ps.nShowPages);
        EXPECT_EQ(Sheets(c.pages), ps.pageTexts);
    }
}
