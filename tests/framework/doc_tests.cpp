// Documents, views and frames made from a registered document type, the
// route of commands and of menu state, and who deletes what.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/framework/framework_ids.h"
#include "tests/support/modal_watch.h"
#include "tests/support/watchdog.h"
#include "tests/support/take_quit.h"

namespace {

// How many objects of a class were made and destroyed.
struct Lives {
    int made = 0;
    int gone = 0;
};
Lives g_docLives, g_frameLives, g_viewLives, g_mainLives;
std::vector<std::string> g_handled;  // who took each command, in order

class ProbeDoc : public CDocument {
    DECLARE_DYNCREATE(ProbeDoc)
public:
    ProbeDoc() { ++g_docLives.made; }
    ~ProbeDoc() override { ++g_docLives.gone; }
    // The probe's paths are names only, never read from or written to the
    // disk (the defaults would, through Serialize).
    BOOL OnOpenDocument(const char* pszPathName) override
    {
        if (std::string(pszPathName).find("missing") != std::string::npos)
            return FALSE;
        DeleteContents();
        SetModifiedFlag(FALSE);
        return TRUE;
    }
    BOOL OnSaveDocument(const char*) override
    {
        SetModifiedFlag(FALSE);
        return TRUE;
    }

protected:
    void OnProbe() { g_handled.push_back("document"); }
    void OnUpdateProbe(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(1);
        pCmdUI->SetText("Updated by the document");
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(ProbeDoc, CDocument)
BEGIN_MESSAGE_MAP(ProbeDoc, CDocument)
    ON_COMMAND(ID_PROBE_DOC, OnProbe)
    ON_COMMAND(ID_PROBE_VIEW, OnProbe)  // the view comes first on the route
    ON_UPDATE_COMMAND_UI(ID_PROBE_UPDATED, OnUpdateProbe)
END_MESSAGE_MAP()

class ProbeView : public CView {
    DECLARE_DYNCREATE(ProbeView)
public:
    ProbeView() { ++g_viewLives.made; }
    ~ProbeView() override { ++g_viewLives.gone; }

protected:
    void OnProbe() { g_handled.push_back("view"); }
    void OnRange(UINT nID) { g_handled.push_back("view range " + std::to_string(nID - ID_PROBE_RANGE1 + 1)); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(ProbeView, CView)
BEGIN_MESSAGE_MAP(ProbeView, CView)
    ON_COMMAND(ID_PROBE_VIEW, OnProbe)
    ON_COMMAND_RANGE(ID_PROBE_RANGE1, ID_PROBE_RANGE3, OnRange)
END_MESSAGE_MAP()

class ProbeChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(ProbeChild)
public:
    ProbeChild() { ++g_frameLives.made; }
    ~ProbeChild() override { ++g_frameLives.gone; }

protected:
    void OnProbe() { g_handled.push_back("child frame"); }
    void OnProbeMain() { g_handled.push_back("child frame, before the main frame"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(ProbeChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(ProbeChild, CMDIChildWnd)
    ON_COMMAND(ID_PROBE_CHILD, OnProbe)
    ON_COMMAND(ID_PROBE_DOC, OnProbe)  // the document comes first
END_MESSAGE_MAP()

class ProbeMain : public CMDIFrameWnd {
    DECLARE_DYNAMIC(ProbeMain)
public:
    ProbeMain() { ++g_mainLives.made; }
    ~ProbeMain() override { ++g_mainLives.gone; }

protected:
    void OnProbe() { g_handled.push_back("main frame"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNAMIC(ProbeMain, CMDIFrameWnd)
BEGIN_MESSAGE_MAP(ProbeMain, CMDIFrameWnd)
    ON_COMMAND(ID_PROBE_MAIN, OnProbe)
    ON_COMMAND(ID_PROBE_CHILD, OnProbe)  // the child frame comes first
END_MESSAGE_MAP()

// A main frame made as an application makes it (with new, from the test's
// resources) and a document type of the probe classes.
class DocTypeTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_docLives = g_frameLives = g_viewLives = g_mainLives = Lives();
        g_handled.clear();
        m_pMain = new ProbeMain;
        ASSERT_TRUE(m_pMain->LoadFrame(IDR_PROBE_FRAME));
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_template = std::make_unique<CMultiDocTemplate>(IDR_PROBE_TYPE, RUNTIME_CLASS(ProbeDoc),
                                                         RUNTIME_CLASS(ProbeChild), RUNTIME_CLASS(ProbeView));
    }
    void TearDown() override
    {
        if (AfxGetApp()->m_pMainWnd == m_pMain && m_pMain->GetSafeHwnd() != nullptr)
            m_pMain->DestroyWindow();
        AfxGetApp()->m_pMainWnd = nullptr;
        m_template.reset();
        qvtest::TakeQuit();
    }

    HWND Command(UINT nID) { return reinterpret_cast<HWND>(m_pMain->SendMessage(WM_COMMAND, nID)); }

    qvtest::Watchdog m_watchdog;
    ProbeMain* m_pMain = nullptr;
    std::unique_ptr<CMultiDocTemplate> m_template;
};

}  // namespace

// New and Open make a document, a child frame and a view by class; closing
// the document deletes all three, and the main window's end deletes it and
// ends the message loop.
TEST_F(DocTypeTest, MadeByClassAndDeletedWithTheirWindows)
{
    CDocument* pNew = m_template->OpenDocumentFile(nullptr);
    ASSERT_NE(nullptr, pNew);
    EXPECT_TRUE(pNew->IsKindOf(RUNTIME_CLASS(ProbeDoc)));
    EXPECT_STREQ("Probe1", pNew->GetTitle()) << "a new document is named after the type's string";
    EXPECT_EQ(1, g_frameLives.made);
    EXPECT_EQ(1, g_viewLives.made);
    EXPECT_EQ(pNew, m_pMain->GetActiveFrame()->GetActiveDocument());
    CFrameWnd* pChild = m_pMain->GetActiveFrame();
    ASSERT_NE(static_cast<CFrameWnd*>(m_pMain), pChild);
    char caption[64] = "";
    GetWindowTextA(pChild->m_hWnd, caption, sizeof caption);
    EXPECT_STREQ("Probe1", caption);
    pNew->SetModifiedFlag(TRUE);
    GetWindowTextA(pChild->m_hWnd, caption, sizeof caption);
    EXPECT_STREQ("Probe1 *", caption) << "a modified document's frame shows it";

    CDocument* pOpened = m_template->OpenDocumentFile("C:\\probe\\ledger.prb");
    ASSERT_NE(nullptr, pOpened);
    EXPECT_STREQ("ledger.prb", pOpened->GetTitle());
    EXPECT_STREQ("C:\\probe\\ledger.prb", pOpened->GetPathName());
    EXPECT_EQ(2, m_template->GetDocumentCount());
    EXPECT_EQ(pOpened, m_template->FindDocument("c:\\PROBE\\Ledger.prb"));

    // A file that cannot be read leaves nothing behind.
    EXPECT_EQ(nullptr, m_template->OpenDocumentFile("C:\\probe\\missing.prb"));
    EXPECT_EQ(3, g_docLives.made);
    EXPECT_EQ(1, g_docLives.gone);
    EXPECT_EQ(g_frameLives.made - 2, g_frameLives.gone);
    EXPECT_EQ(g_viewLives.made - 2, g_viewLives.gone);
    EXPECT_EQ(2, m_template->GetDocumentCount());

    pOpened->OnCloseDocument();
    EXPECT_EQ(2, g_docLives.gone);
    EXPECT_EQ(g_frameLives.made - 1, g_frameLives.gone) << "the document's frame was not deleted";
    EXPECT_EQ(g_viewLives.made - 1, g_viewLives.gone) << "the document's view was not deleted";
    EXPECT_EQ(pNew, m_pMain->GetActiveFrame()->GetActiveDocument());

    // The main window's end takes the last child frame, its view and its
    // document with it.
    m_pMain->DestroyWindow();
    EXPECT_EQ(1, g_mainLives.gone) << "the main frame made with new was not deleted";
    EXPECT_EQ(g_frameLives.made, g_frameLives.gone);
    EXPECT_EQ(g_viewLives.made, g_viewLives.gone);
    EXPECT_EQ(g_docLives.made, g_docLives.gone);
    EXPECT_EQ(nullptr, AfxGetApp()->m_pMainWnd);
    EXPECT_TRUE(qvtest::TakeQuit()) << "the main window's end did not end the message loop";
}

// A view deleted by code while its window lives takes its window with it
// and, as the document's last view, the document; the frame stays, naming
// no view, until it is closed. Each object goes once.
TEST_F(DocTypeTest, AViewDeletedByCodeLeavesItsDocumentAndFrame)
{
    CDocument* pDoc = m_template->OpenDocumentFile(nullptr);
    ASSERT_NE(nullptr, pDoc);
    CFrameWnd* pChild = m_pMain->GetActiveFrame();
    ASSERT_NE(static_cast<CFrameWnd*>(m_pMain), pChild);
    CView* pView = pChild->GetActiveView();
    ASSERT_NE(nullptr, pView);
    const HWND hView = pView->m_hWnd;
    delete pView;
    EXPECT_FALSE(IsWindow(hView));
    EXPECT_EQ(1, g_viewLives.gone);
    EXPECT_EQ(1, g_docLives.gone) << "the document did not go with its last view";
    EXPECT_EQ(0, m_template->GetDocumentCount());
    EXPECT_EQ(0, g_frameLives.gone);
    EXPECT_EQ(nullptr, pChild->GetActiveView()) << "the frame names a view that is gone";
    pChild->SendMessage(WM_CLOSE);
    EXPECT_EQ(1, g_frameLives.gone);
    EXPECT_EQ(1, g_viewLives.gone);
}

// Each command goes the route: the active view, its document, the child
// frame, the main frame; the first that handles it takes it.
TEST_F(DocTypeTest, CommandsTakeTheRoute)
{
    ASSERT_NE(nullptr, m_template->OpenDocumentFile(nullptr));
    const struct {
        const char* label;
        UINT nID;
        const char* handler;
    } cases[] = {
        {"the view's own", ID_PROBE_VIEW, "view"},
        {"the document's, which the child frame also has", ID_PROBE_DOC, "document"},
        {"the child frame's, which the main frame also has", ID_PROBE_CHILD, "child frame"},
        {"the main frame's", ID_PROBE_MAIN, "main frame"},
        {"a range of the view's", ID_PROBE_RANGE2, "view range 2"},
        {"nobody's", ID_PROBE_UNHANDLED, ""},
    };
    for (const auto& c : cases) {
        g_handled.clear();
        Command(c.nID);
        EXPECT_EQ(c.handler[0] == '\0' ? 0u : 1u, g_handled.size()) << c.label;
        if (!g_handled.empty()) {
            EXPECT_EQ(c.handler, g_handled.front()) << c.label;
        }
    }
    // An accelerator of the frame's resources is a command too.
    MSG msg = {m_pMain->m_hWnd, WM_KEYDOWN, 'P', 0, 0, {0, 0}};
    g_handled.clear();
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE saved = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    const BOOL bTaken = m_pMain->PreTranslateMessage(&msg);
    keys[VK_CONTROL] = saved;
    SetKeyboardState(keys);
    EXPECT_TRUE(bTaken);
    ASSERT_EQ(1u, g_handled.size());
    EXPECT_EQ("main frame", g_handled.front());
}

// As a menu opens, each item's state is asked along the route: an update
// handler sets it, an item with a command handler somewhere is enabled,
// one with none is disabled.
TEST_F(DocTypeTest, MenuItemsAskTheirState)
{
    HMENU hProbe = GetSubMenu(m_pMain->m_hMenuDefault, 1);
    ASSERT_NE(nullptr, hProbe);
    const struct {
        const char* label;
        UINT nID;
        bool bWithDocument;
        bool bEnabled;
        bool bChecked;
    } cases[] = {
        {"the view's, with a document open", ID_PROBE_VIEW, true, true, false},
        {"the view's, with none open", ID_PROBE_VIEW, false, false, false},
        {"the main frame's, with none open", ID_PROBE_MAIN, false, true, false},
        {"the document's update handler", ID_PROBE_UPDATED, true, false, true},
        {"nobody's", ID_PROBE_UNHANDLED, true, false, false},
        {"a range's", ID_PROBE_RANGE2, true, true, false},
    };
    CDocument* pDoc = nullptr;
    for (const auto& c : cases) {
        if (c.bWithDocument && pDoc == nullptr)
            pDoc = m_template->OpenDocumentFile(nullptr);
        if (!c.bWithDocument && pDoc != nullptr) {
            pDoc->OnCloseDocument();
            pDoc = nullptr;
        }
        m_pMain->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hProbe), MAKELPARAM(1, FALSE));
        const UINT state = GetMenuState(hProbe, c.nID, MF_BYCOMMAND);
        EXPECT_EQ(c.bEnabled, (state & (MF_DISABLED | MF_GRAYED)) == 0) << c.label;
        EXPECT_EQ(c.bChecked, (state & MF_CHECKED) != 0) << c.label;
    }
    char text[64] = "";
    GetMenuStringA(hProbe, ID_PROBE_UPDATED, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ("Updated by the document", text);
}

// The Window menu lists the child frames, and its Cascade command is the
// frame's own.
TEST_F(DocTypeTest, WindowMenuListsTheChildFrames)
{
    ASSERT_NE(nullptr, m_template->OpenDocumentFile(nullptr));
    ASSERT_NE(nullptr, m_template->OpenDocumentFile(nullptr));
    HMENU hWindow = CMDIFrameWnd::FindWindowMenu(m_pMain->m_hMenuDefault);
    ASSERT_EQ(GetSubMenu(m_pMain->m_hMenuDefault, 2), hWindow);
    std::vector<std::string> listed;
    for (int i = 0; i < GetMenuItemCount(hWindow); ++i) {
        char text[64] = "";
        if (GetMenuItemID(hWindow, i) >= AFX_IDM_FIRST_MDICHILD &&
            GetMenuStringA(hWindow, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION) > 0)
            listed.push_back(text);
    }
    EXPECT_EQ((std::vector<std::string>{"&1 Probe1", "&2 Probe2"}), listed);
    // Choosing an entry activates its child.
    Command(AFX_IDM_FIRST_MDICHILD);
    EXPECT_STREQ("Probe1", m_pMain->GetActiveFrame()->GetActiveDocument()->GetTitle());
}

// Closing a child frame whose document has unsaved changes asks first:
// Yes saves (a path is known), No discards, Cancel keeps it open.
TEST_F(DocTypeTest, ClosingAModifiedDocumentAsks)
{
    const struct {
        const char* label;
        int nAnswer;
        bool bStaysOpen;
    } cases[] = {
        {"Yes", IDYES, false},
        {"No", IDNO, false},
        {"Cancel", IDCANCEL, true},
    };
    for (const auto& c : cases) {
        CDocument* pDoc = m_template->OpenDocumentFile("C:\\probe\\asked.prb");
        ASSERT_NE(nullptr, pDoc) << c.label;
        pDoc->SetModifiedFlag(TRUE);
        const int nGoneBefore = g_docLives.gone;
        {
            qvtest::BoxRecorder boxes(c.nAnswer);
            m_pMain->GetActiveFrame()->SendMessage(WM_CLOSE);
            ASSERT_EQ(1, boxes.Count()) << c.label;
            EXPECT_EQ("Save changes to asked.prb?", boxes.shown[0].text) << c.label;
        }
        EXPECT_EQ(c.bStaysOpen ? nGoneBefore : nGoneBefore + 1, g_docLives.gone) << c.label;
        if (c.bStaysOpen) {
            EXPECT_EQ(pDoc, m_pMain->GetActiveFrame()->GetActiveDocument()) << c.label;
            pDoc->SetModifiedFlag(FALSE);
            pDoc->OnCloseDocument();
        }
    }
}

// A frame whose window could not be made (its view cannot be made by
// class) is not deleted by the framework: LoadFrame is false and the maker
// deletes it, once. A document type gives back all it made.
TEST_F(DocTypeTest, AFrameThatCouldNotBeMadeIsLeftToItsMaker)
{
    ProbeChild* pChild = new ProbeChild;
    CCreateContext context = {RUNTIME_CLASS(CView), nullptr, nullptr};  // not made by class
    EXPECT_FALSE(pChild->LoadFrame(IDR_PROBE_FRAME, WS_OVERLAPPEDWINDOW, m_pMain, &context));
    EXPECT_EQ(nullptr, pChild->GetSafeHwnd());
    EXPECT_EQ(0, g_frameLives.gone) << "the framework deleted a frame its maker holds";
    delete pChild;
    EXPECT_EQ(1, g_frameLives.gone);

    CMultiDocTemplate noView(IDR_PROBE_TYPE, RUNTIME_CLASS(ProbeDoc), RUNTIME_CLASS(ProbeChild), RUNTIME_CLASS(CView));
    EXPECT_EQ(nullptr, noView.OpenDocumentFile(nullptr));
    EXPECT_EQ(0, noView.GetDocumentCount());
    EXPECT_EQ(g_docLives.made, g_docLives.gone);
    EXPECT_EQ(g_frameLives.made, g_frameLives.gone);
}
