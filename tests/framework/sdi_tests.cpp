// A single-document application in real windows: its one document reused
// by New and Open after asking, its frame as the main window, the File
// commands that the framework's own maps carry out for every document type,
// the views told of a change with its hint, and the command line.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/framework/framework_ids.h"
#include "tests/support/modal_watch.h"
#include "tests/support/temp_document.h"
#include "tests/support/watchdog.h"
#include "tests/support/take_quit.h"
#include "win/handles.h"

namespace {

struct Lives {
    int made = 0;
    int gone = 0;
};
Lives g_notes, g_frames, g_views;
std::vector<std::string> g_events;  // what the documents and views did, in order
bool g_bNewThrows = false;          // a new document's loading throws

std::string Leaf(const std::string& path)
{
    return path.substr(path.find_last_of('\\') + 1);
}

void WriteText(const std::string& path, const std::string& text)
{
    qv::UniqueFile file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (file)
        WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// A document of text, its file read and written whole through the
// framework's archive; a file that is not there does not open (silently),
// and one that holds kDamagedNote is damaged.
const char kDamagedNote[] = "a damaged note";

class NoteDoc : public CDocument {
    DECLARE_DYNCREATE(NoteDoc)
public:
    NoteDoc() { ++g_notes.made; }
    ~NoteDoc() override { ++g_notes.gone; }

    BOOL OnNewDocument() override
    {
        if (!CDocument::OnNewDocument())
            return FALSE;
        if (g_bNewThrows)
            throw std::runtime_error("the host's new document");
        g_events.push_back("OnNewDocument");
        return TRUE;
    }
    BOOL OnOpenDocument(const char* pszPathName) override
    {
        if (qvtest::FileBytes(pszPathName) == "(missing)" || !CDocument::OnOpenDocument(pszPathName)) {
            g_events.push_back("OnOpenDocument " + Leaf(pszPathName) + ": failed");
            return FALSE;
        }
        g_events.push_back("OnOpenDocument " + Leaf(pszPathName));
        return TRUE;
    }
    BOOL OnSaveDocument(const char* pszPathName) override
    {
        g_events.push_back("OnSaveDocument " + Leaf(pszPathName));
        return CDocument::OnSaveDocument(pszPathName);
    }
    void Serialize(CArchive& ar) override
    {
        CFile* pFile = ar.GetFile();
        if (ar.IsStoring()) {
            pFile->Write(m_text.data(), static_cast<UINT>(m_text.size()));
            return;
        }
        std::string text(static_cast<size_t>(pFile->GetLength() - pFile->GetPosition()), '\0');
        text.resize(pFile->Read(&text[0], static_cast<UINT>(text.size())));
        if (text == kDamagedNote)
            AfxThrowArchiveException(CArchiveException::genericException);
        m_text = text;
    }
    void DeleteContents() override
    {
        g_events.push_back("DeleteContents");
        m_text.clear();
    }
    void OnCloseDocument() override
    {
        g_events.push_back("OnCloseDocument");
        CDocument::OnCloseDocument();  // deletes this
    }

    std::string m_text;
};
IMPLEMENT_DYNCREATE(NoteDoc, CDocument)

// The memory of every frame deleted in a test, wiped and kept until the
// test ends: code that reaches a frame after its end faults at once
// (its virtual functions are gone) instead of reading what still looks
// like a frame.
std::vector<void*> g_spentFrames;

class NoteFrame : public CFrameWnd {
    DECLARE_DYNCREATE(NoteFrame)
public:
    NoteFrame() { ++g_frames.made; }
    ~NoteFrame() override { ++g_frames.gone; }

    static void* operator new(size_t nSize) { return ::operator new(nSize); }
    static void operator delete(void* p, size_t nSize)
    {
        std::memset(p, 0, nSize);
        g_spentFrames.push_back(p);
    }
};
IMPLEMENT_DYNCREATE(NoteFrame, CFrameWnd)

// A child frame for the same document class in a multiple-document
// application.
class NoteChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(NoteChild)
};
IMPLEMENT_DYNCREATE(NoteChild, CMDIChildWnd)

struct Update {
    CView* pSender;
    LPARAM lHint;
    CObject* pHint;
};

class NoteView : public CView {
    DECLARE_DYNCREATE(NoteView)
public:
    NoteView() { ++g_views.made; }
    ~NoteView() override { ++g_views.gone; }

    void OnInitialUpdate() override
    {
        g_events.push_back("OnInitialUpdate");
        CView::OnInitialUpdate();
    }
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override
    {
        updates.push_back({pSender, lHint, pHint});
        if (m_pDeleteOnUpdate != nullptr)
            delete std::exchange(m_pDeleteOnUpdate, nullptr);
        CView::OnUpdate(pSender, lHint, pHint);
    }

    std::vector<Update> updates;
    CView* m_pDeleteOnUpdate = nullptr;  // a view this one ends as it is told of a change
};
IMPLEMENT_DYNCREATE(NoteView, CView)

// An application with no message map of its own: every File command it
// gets is the framework's. Its file dialogs answer with the name the test
// gives (none: cancelled) and say which was asked for.
class SdiApp : public CWinApp {
public:
    SdiApp() : CWinApp("Sdi Host") {}

    BOOL DoPromptFileName(CString& rFileName, const char*, DWORD, BOOL bOpenFileDialog, CDocTemplate*) override
    {
        prompts.push_back(bOpenFileDialog ? "Open" : "Save As");
        if (answer.empty())
            return FALSE;
        rFileName = answer.c_str();
        return TRUE;
    }

    std::string answer;
    std::vector<std::string> prompts;
};

// A host that maps File New itself, as applications written for the
// familiar framework do.
class OwnNewApp : public SdiApp {
public:
    int nOwnNew = 0;

protected:
    void OnOwnNew() { ++nOwnNew; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(OwnNewApp, SdiApp)
    ON_COMMAND(ID_FILE_NEW, OnOwnNew)
END_MESSAGE_MAP()

// A single-document application object of the test's own, with the notes
// type; like a host's only one it takes the module state over while it
// lives, and the test host's own is put back when the test ends.
class SdiTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_notes = g_frames = g_views = Lives();
        g_events.clear();
        m_pHostApp = AfxGetModuleState()->m_pCurrentWinApp;
        m_hHostInstance = AfxGetModuleState()->m_hCurrentInstanceHandle;
        MakeApp<SdiApp>();
    }
    void TearDown() override
    {
        g_bNewThrows = false;
        EndApp();
        AfxGetModuleState()->m_pCurrentWinApp = m_pHostApp;
        AfxGetModuleState()->m_hCurrentInstanceHandle = m_hHostInstance;
        qvtest::TakeQuit();
        for (void* p : g_spentFrames)
            ::operator delete(p);
        g_spentFrames.clear();
    }

    // The application of the notes type: a single-document one, or else
    // one of multiple documents, whose main frame the test makes.
    template <typename App>
    App& MakeApp(bool bSingle = true, UINT nIDResource = IDR_SDI_TYPE)
    {
        EndApp();
        auto pApp = std::make_unique<App>();
        App& app = *pApp;
        if (bSingle)
            app.AddDocTemplate(new CSingleDocTemplate(nIDResource, RUNTIME_CLASS(NoteDoc), RUNTIME_CLASS(NoteFrame),
                                                      RUNTIME_CLASS(NoteView)));
        else
            app.AddDocTemplate(new CMultiDocTemplate(IDR_SDI_TYPE, RUNTIME_CLASS(NoteDoc), RUNTIME_CLASS(NoteChild),
                                                     RUNTIME_CLASS(NoteView)));
        m_app = std::move(pApp);
        return app;
    }
    void EndApp()
    {
        if (m_app == nullptr)
            return;
        for (int i = 0; i < m_app->GetDocTemplateCount(); ++i) {
            CDocTemplate* pTemplate = m_app->GetDocTemplate(i);
            for (int j = 0; j < pTemplate->GetDocumentCount(); ++j)
                pTemplate->GetDocument(j)->SetModifiedFlag(FALSE);
        }
        if (m_app->m_pMainWnd != nullptr && m_app->m_pMainWnd->GetSafeHwnd() != nullptr)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        qvtest::TakeQuit();
    }

    SdiApp& App() { return *m_app; }
    CFrameWnd* Main() { return static_cast<CFrameWnd*>(m_app->m_pMainWnd); }
    NoteDoc* Doc()
    {
        CDocTemplate* pTemplate = m_app->GetDocTemplate(0);
        return pTemplate->GetDocumentCount() > 0 ? static_cast<NoteDoc*>(pTemplate->GetDocument(0)) : nullptr;
    }
    std::string Caption() { return Main() != nullptr ? qvtest::WindowText(Main()->m_hWnd) : "(no main window)"; }
    void Command(UINT nID) { ::SendMessageA(Main()->m_hWnd, WM_COMMAND, nID, 0); }

    qvtest::Watchdog m_watchdog{30000};
    std::unique_ptr<SdiApp> m_app;
    CWinApp* m_pHostApp = nullptr;
    HINSTANCE m_hHostInstance = nullptr;
};

}  // namespace

// The first New makes the document, its frame and its view, and the frame
// becomes the main window. Afterwards New and Open ask first to save the
// open document's changes: Yes saves, No discards, Cancel keeps it as it
// was. New then loads the one document again; Open reads the file into a
// new document, which takes the frame and its view once the file is read
// whole, and the document it replaces is closed. A file that cannot be
// read (gone, damaged) leaves the open document as it was: its text,
// path, title and unsaved changes.
TEST_F(SdiTest, NewAndOpenAfterAsking)
{
    qvtest::TempDocumentFile a("sdi-a");
    qvtest::TempDocumentFile b("sdi-b");
    qvtest::TempDocumentFile damaged("sdi-d");
    WriteText(a.path(), "A's text");
    WriteText(b.path(), "B's text");
    WriteText(damaged.path(), kDamagedNote);
    const std::string missing = a.path() + ".gone.txt";
    const std::string aName = Leaf(a.path());
    const std::string bName = Leaf(b.path());

    ASSERT_EQ(nullptr, App().m_pMainWnd);
    App().OnFileNew();
    ASSERT_NE(nullptr, Doc());
    ASSERT_NE(nullptr, Main()) << "the template's frame did not become the main window";
    EXPECT_TRUE(Main()->IsKindOf(RUNTIME_CLASS(NoteFrame)));
    EXPECT_EQ(Doc(), Main()->GetActiveDocument());
    EXPECT_TRUE(IsWindowVisible(Main()->m_hWnd));
    EXPECT_EQ((std::vector<std::string>{"DeleteContents", "OnNewDocument", "OnInitialUpdate"}), g_events);
    const HWND hMain = Main()->m_hWnd;

    enum class After { kKept, kNew, kOpened, kRefused };
    const struct {
        const char* label;
        UINT nCommand;
        const std::string* pOpen;  // the file the Open dialog gives
        int nAnswer;               // 0: the document is not modified, nothing is asked
        After after;
        bool bSaved;
        const char* refusal;  // the framework's box for the file, or null
    } cases[] = {
        {"New, unmodified: nothing asked", ID_FILE_NEW, nullptr, 0, After::kNew, false, nullptr},
        {"Open, unmodified: nothing asked", ID_FILE_OPEN, &b.path(), 0, After::kOpened, false, nullptr},
        {"New, Yes: saved first", ID_FILE_NEW, nullptr, IDYES, After::kNew, true, nullptr},
        {"New, No: discarded", ID_FILE_NEW, nullptr, IDNO, After::kNew, false, nullptr},
        {"New, Cancel: kept", ID_FILE_NEW, nullptr, IDCANCEL, After::kKept, false, nullptr},
        {"Open, Yes: saved first", ID_FILE_OPEN, &b.path(), IDYES, After::kOpened, true, nullptr},
        {"Open, No: discarded", ID_FILE_OPEN, &b.path(), IDNO, After::kOpened, false, nullptr},
        {"Open, Cancel: kept", ID_FILE_OPEN, &b.path(), IDCANCEL, After::kKept, false, nullptr},
        {"Open a file that is gone: kept", ID_FILE_OPEN, &missing, IDNO, After::kRefused, false, nullptr},
        {"Open a damaged file: kept", ID_FILE_OPEN, &damaged.path(), IDNO, After::kRefused, false,
         "The file is damaged: its content could not be read."},
    };
    CDocTemplate* pTemplate = App().GetDocTemplate(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from A, read afresh; a modified one has changes.
        WriteText(a.path(), "A's text");
        Doc()->SetModifiedFlag(FALSE);
        NoteDoc* pDoc = static_cast<NoteDoc*>(pTemplate->OpenDocumentFile(a.path().c_str()));
        ASSERT_NE(nullptr, pDoc);
        EXPECT_EQ(aName + " - Probe Notes", Caption());
        if (c.nAnswer != 0) {
            pDoc->m_text = "changed";
            pDoc->SetModifiedFlag(TRUE);
        }
        g_events.clear();
        App().prompts.clear();
        App().answer = c.pOpen != nullptr ? *c.pOpen : "";
        {
            qvtest::BoxRecorder boxes(c.nAnswer != 0 ? c.nAnswer : IDCANCEL);
            Command(c.nCommand);
            ASSERT_EQ((c.nAnswer != 0 ? 1 : 0) + (c.refusal != nullptr ? 1 : 0), boxes.Count());
            if (c.nAnswer != 0) {
                EXPECT_EQ("Save changes to " + aName + "?", boxes.shown[0].text);
            }
            if (c.refusal != nullptr) {
                EXPECT_EQ("Cannot open " + *c.pOpen + ".\n\n" + c.refusal, boxes.shown.back().text);
            }
        }
        EXPECT_EQ(1, g_notes.made - g_notes.gone) << "not one document";
        EXPECT_EQ(1, pTemplate->GetDocumentCount());
        EXPECT_EQ(1, g_frames.made);
        EXPECT_EQ(1, g_views.made);
        ASSERT_NE(nullptr, Doc());
        ASSERT_NE(nullptr, Main());
        EXPECT_EQ(hMain, Main()->m_hWnd);
        EXPECT_EQ(Doc(), Main()->GetActiveDocument());
        EXPECT_EQ(c.nCommand == ID_FILE_OPEN ? std::vector<std::string>{"Open"} : std::vector<std::string>{},
                  App().prompts);
        EXPECT_EQ(c.bSaved ? "changed" : "A's text", qvtest::FileBytes(a.path()));

        std::vector<std::string> expected;
        if (c.bSaved)
            expected.push_back("OnSaveDocument " + aName);
        switch (c.after) {
        case After::kKept:
        case After::kRefused:
            EXPECT_EQ(pDoc, Doc()) << "another document took its place";
            EXPECT_EQ(aName, std::string(pDoc->GetTitle()));
            EXPECT_EQ(a.path(), std::string(pDoc->GetPathName()));
            EXPECT_TRUE(pDoc->IsModified());
            EXPECT_EQ("changed", pDoc->m_text);
            EXPECT_EQ(aName + " * - Probe Notes", Caption());
            if (c.pOpen == &missing)
                expected.push_back("OnOpenDocument " + Leaf(missing) + ": failed");
            if (c.pOpen == &damaged.path())
                expected.insert(expected.end(), {"DeleteContents", "DeleteContents",
                                                 "OnOpenDocument " + Leaf(damaged.path()) + ": failed"});
            break;
        case After::kNew:
            EXPECT_EQ(pDoc, Doc()) << "New made another document";
            expected.insert(expected.end(), {"DeleteContents", "OnNewDocument", "OnInitialUpdate"});
            EXPECT_EQ("Untitled", std::string(pDoc->GetTitle()));
            EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
            EXPECT_EQ("", pDoc->m_text);
            EXPECT_FALSE(pDoc->IsModified());
            EXPECT_EQ("Untitled - Probe Notes", Caption());
            break;
        case After::kOpened:
            expected.insert(expected.end(), {"DeleteContents", "OnOpenDocument " + bName, "OnCloseDocument",
                                             "DeleteContents", "OnInitialUpdate"});
            EXPECT_EQ(b.path(), std::string(Doc()->GetPathName()));
            EXPECT_EQ("B's text", Doc()->m_text);
            EXPECT_FALSE(Doc()->IsModified());
            EXPECT_EQ(bName + " - Probe Notes", Caption());
            break;
        }
        EXPECT_EQ(expected, g_events);
    }
}

// However the main window goes, its document is closed once, and the
// document, frame and view are deleted once each; the message loop ends.
// Cancel keeps all of it.
TEST_F(SdiTest, ClosingTheMainWindowClosesItsDocumentOnce)
{
    const struct {
        const char* label;
        int nAnswer;  // 0: not modified
        void (*close)(CFrameWnd* pMain);
        bool bStays;
    } cases[] = {
        {"the user closes it", 0, [](CFrameWnd* p) { p->SendMessage(WM_CLOSE); }, false},
        {"the user closes it, No to saving", IDNO, [](CFrameWnd* p) { p->SendMessage(WM_CLOSE); }, false},
        {"the user closes it, Cancel", IDCANCEL, [](CFrameWnd* p) { p->SendMessage(WM_CLOSE); }, true},
        {"File Exit", 0, [](CFrameWnd* p) { p->SendMessage(WM_COMMAND, ID_APP_EXIT); }, false},
        {"File Exit, No to saving", IDNO, [](CFrameWnd* p) { p->SendMessage(WM_COMMAND, ID_APP_EXIT); }, false},
        {"File Close", 0, [](CFrameWnd* p) { p->SendMessage(WM_COMMAND, ID_FILE_CLOSE); }, false},
        {"File Close, Cancel", IDCANCEL, [](CFrameWnd* p) { p->SendMessage(WM_COMMAND, ID_FILE_CLOSE); }, true},
        {"DestroyWindow", 0, [](CFrameWnd* p) { p->DestroyWindow(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (Main() == nullptr)
            App().OnFileNew();
        ASSERT_NE(nullptr, Main());
        ASSERT_NE(nullptr, Doc());
        Doc()->SetModifiedFlag(c.nAnswer != 0);
        const Lives notes = g_notes, frames = g_frames, views = g_views;
        g_events.clear();
        {
            qvtest::BoxRecorder boxes(c.nAnswer != 0 ? c.nAnswer : IDCANCEL);
            c.close(Main());
            EXPECT_EQ(c.nAnswer != 0 ? 1 : 0, boxes.Count());
        }
        const int nStays = c.bStays ? 0 : 1;
        const std::vector<std::string> closed = {"OnCloseDocument", "DeleteContents"};
        EXPECT_EQ(c.bStays ? std::vector<std::string>() : closed, g_events);
        EXPECT_EQ(notes.gone + nStays, g_notes.gone);
        EXPECT_EQ(frames.gone + nStays, g_frames.gone);
        EXPECT_EQ(views.gone + nStays, g_views.gone);
        EXPECT_EQ(c.bStays, Main() != nullptr);
        EXPECT_EQ(c.bStays, Doc() != nullptr);
        EXPECT_EQ(!c.bStays, qvtest::TakeQuit()) << "the message loop's end";
    }
}

// Every File command is carried out by the framework's own maps, along the
// route (view, document, frame, application), in an application that maps
// none of them; the File menu's items are enabled by the same route.
TEST_F(SdiTest, FileCommandsNeedNoHostEntries)
{
    qvtest::TempDocumentFile a("sdi-cmd-a");
    qvtest::TempDocumentFile b("sdi-cmd-b");
    WriteText(a.path(), "A's text");
    DeleteFileA(b.path().c_str());
    App().m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4);
    App().OnFileNew();
    ASSERT_NE(nullptr, Main());

    // The menu as it opens: each command has its handler on the route.
    HMENU hFile = GetSubMenu(Main()->m_hMenuDefault, 0);
    ASSERT_NE(nullptr, hFile);
    Main()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), MAKELPARAM(0, FALSE));
    for (UINT nID : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_CLOSE, ID_APP_EXIT})
        EXPECT_EQ(0u, GetMenuState(hFile, nID, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED)) << "item " << nID;
    EXPECT_NE(0u, GetMenuState(hFile, ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED) << "an empty recent list";

    const struct {
        const char* label;
        UINT nID;
        const std::string* pAnswer;  // what the file dialog gives
        const char* prompt;          // the dialog asked for, if any
        const std::string* pPath;    // the document's path after
        const char* text;            // its text after
    } cases[] = {
        {"Open", ID_FILE_OPEN, &a.path(), "Open", &a.path(), "A's text"},
        {"Save", ID_FILE_SAVE, nullptr, nullptr, &a.path(), "saved"},
        {"Save As", ID_FILE_SAVE_AS, &b.path(), "Save As", &b.path(), "saved"},
        {"New", ID_FILE_NEW, nullptr, nullptr, nullptr, ""},
        {"recent file 2 (A, before B)", ID_FILE_MRU_FILE2, nullptr, nullptr, &a.path(), "saved"},
        {"recent file 2 (B, now before A)", ID_FILE_MRU_FILE2, nullptr, nullptr, &b.path(), "saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        App().prompts.clear();
        App().answer = c.pAnswer != nullptr ? *c.pAnswer : "";
        if (c.nID == ID_FILE_SAVE) {
            Doc()->m_text = "saved";
            Doc()->SetModifiedFlag(TRUE);
        }
        Command(c.nID);
        ASSERT_NE(nullptr, Doc());
        EXPECT_EQ(c.prompt != nullptr ? std::vector<std::string>{c.prompt} : std::vector<std::string>{},
                  App().prompts);
        EXPECT_EQ(c.pPath != nullptr ? *c.pPath : "", std::string(Doc()->GetPathName()));
        EXPECT_EQ(c.text, Doc()->m_text);
        EXPECT_FALSE(Doc()->IsModified());
        if (c.nID == ID_FILE_SAVE || c.nID == ID_FILE_SAVE_AS) {
            EXPECT_EQ("saved", qvtest::FileBytes(c.pPath->c_str()));
        }
    }
    EXPECT_EQ(1, g_notes.made - g_notes.gone) << "not one document";
    EXPECT_EQ(1, g_frames.made);

    // The recent files, most recent first, as the menu shows them.
    Main()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), MAKELPARAM(0, FALSE));
    char text[MAX_PATH + 8] = "";
    GetMenuStringA(hFile, ID_FILE_MRU_FILE1, text, sizeof text, MF_BYCOMMAND);
    EXPECT_EQ("&1 " + b.path(), std::string(text));
    GetMenuStringA(hFile, ID_FILE_MRU_FILE2, text, sizeof text, MF_BYCOMMAND);
    EXPECT_EQ("&2 " + a.path(), std::string(text));

    // A recent file that would replace a document the user keeps (Cancel)
    // stays in the list; one whose file is gone leaves it.
    Doc()->SetModifiedFlag(TRUE);
    {
        qvtest::BoxRecorder boxes(IDCANCEL);
        Command(ID_FILE_MRU_FILE2);
        EXPECT_EQ(1, boxes.Count());
    }
    EXPECT_EQ(a.path(), std::string((*App().m_pRecentFileList)[1]));
    EXPECT_EQ(b.path(), std::string(Doc()->GetPathName()));
    Doc()->SetModifiedFlag(FALSE);
    DeleteFileA(a.path().c_str());
    Command(ID_FILE_MRU_FILE2);
    EXPECT_TRUE((*App().m_pRecentFileList)[1].IsEmpty()) << "the file is gone";
    EXPECT_EQ(1, g_notes.made - g_notes.gone);
    ASSERT_NE(nullptr, Doc()) << "a failed open leaves the open document";
    EXPECT_EQ(b.path(), std::string(Doc()->GetPathName()));
    EXPECT_EQ("saved", Doc()->m_text);
}

// The framework's File New in a multiple-document application makes a new
// child frame each time, under the main frame the host made, and the
// document's commands are enabled only while a document is active; a
// host's own entry for a command comes before the framework's.
TEST_F(SdiTest, MultipleDocumentsAndHostEntriesKeepTheirWays)
{
    SdiApp& app = MakeApp<SdiApp>(false);
    CMDIFrameWnd* pMain = new CMDIFrameWnd;
    ASSERT_TRUE(pMain->LoadFrame(IDR_SDI_TYPE));
    app.m_pMainWnd = pMain;
    HMENU hFile = GetSubMenu(pMain->m_hMenuDefault, 0);
    ASSERT_NE(nullptr, hFile);
    const auto enabled = [&](UINT nID) {
        pMain->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), MAKELPARAM(0, FALSE));
        return (GetMenuState(hFile, nID, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED)) == 0;
    };
    for (UINT nID : {ID_FILE_NEW, ID_FILE_OPEN, ID_APP_EXIT})
        EXPECT_TRUE(enabled(nID)) << "item " << nID << ", no document open";
    for (UINT nID : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_CLOSE})
        EXPECT_FALSE(enabled(nID)) << "item " << nID << ", no document open";

    pMain->SendMessage(WM_COMMAND, ID_FILE_NEW);
    pMain->SendMessage(WM_COMMAND, ID_FILE_NEW);
    CDocTemplate* pTemplate = app.GetDocTemplate(0);
    EXPECT_EQ(2, pTemplate->GetDocumentCount());
    EXPECT_EQ(2, g_notes.made);
    EXPECT_EQ(pMain, app.m_pMainWnd) << "a child frame took the main window's place";
    CFrameWnd* pChild = pMain->GetActiveFrame();
    ASSERT_NE(static_cast<CFrameWnd*>(pMain), pChild);
    EXPECT_TRUE(pChild->IsKindOf(RUNTIME_CLASS(NoteChild)));
    EXPECT_EQ("Untitled2", qvtest::WindowText(pChild->m_hWnd));
    EXPECT_EQ("Probe Notes", qvtest::WindowText(pMain->m_hWnd)) << "the main frame names no document";
    for (UINT nID : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_CLOSE})
        EXPECT_TRUE(enabled(nID)) << "item " << nID << ", a document active";

    // File Close closes the active document alone.
    pMain->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_EQ(1, pTemplate->GetDocumentCount());
    EXPECT_EQ(1, g_notes.gone);
    EXPECT_STREQ("Untitled1", pTemplate->GetDocument(0)->GetTitle());
    EXPECT_EQ(pMain, app.m_pMainWnd);

    // A host that maps File New itself gets it, from the menu and the
    // accelerator alike; the framework makes no document then.
    OwnNewApp& own = MakeApp<OwnNewApp>();
    own.OnFileNew();  // the framework's own, called by the host: the main window
    ASSERT_NE(nullptr, Main());
    g_events.clear();
    Command(ID_FILE_NEW);
    ::SendMessageA(Main()->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_FILE_NEW, 1), 0);
    EXPECT_EQ(2, own.nOwnNew);
    EXPECT_EQ(std::vector<std::string>{}, g_events);
}

// The main window that the type makes shows first as the program was
// started to show, and a type without resources of its own is captioned
// with the application's name.
TEST_F(SdiTest, TheMainWindowShowsAsStartedAndNamesTheApplication)
{
    const struct {
        const char* label;
        int nCmdShow;
        bool bIconic;
        bool bZoomed;
    } cases[] = {
        {"normal", SW_SHOWNORMAL, false, false},
        {"minimized", SW_SHOWMINNOACTIVE, true, false},
        {"maximized", SW_SHOWMAXIMIZED, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SdiApp& app = MakeApp<SdiApp>();
        app.m_nCmdShow = c.nCmdShow;
        app.OnFileNew();
        ASSERT_NE(nullptr, Main());
        EXPECT_TRUE(IsWindowVisible(Main()->m_hWnd));
        EXPECT_EQ(c.bIconic, IsIconic(Main()->m_hWnd) != FALSE);
        EXPECT_EQ(c.bZoomed, IsZoomed(Main()->m_hWnd) != FALSE);
    }

    MakeApp<SdiApp>(true, IDR_SDI_BARE).OnFileNew();
    ASSERT_NE(nullptr, Main());
    EXPECT_EQ("Untitled - Sdi Host", Caption());
    Doc()->SetModifiedFlag(TRUE);
    EXPECT_EQ("Untitled * - Sdi Host", Caption());
    Doc()->SetTitle("renamed");
    EXPECT_EQ("renamed * - Sdi Host", Caption());
}

// What a host's loading throws reaches the caller: the first time it
// leaves no document, frame or view, and no main window; a reused document
// keeps its frame.
TEST_F(SdiTest, ALoadThatThrowsLeavesNoHiddenFrame)
{
    CDocTemplate* pTemplate = App().GetDocTemplate(0);
    g_bNewThrows = true;
    EXPECT_THROW(pTemplate->OpenDocumentFile(nullptr), std::runtime_error);
    EXPECT_EQ(nullptr, App().m_pMainWnd);
    EXPECT_EQ(0, pTemplate->GetDocumentCount());
    EXPECT_EQ(1, g_frames.made);
    EXPECT_EQ(g_frames.made, g_frames.gone) << "a frame was left behind";
    EXPECT_EQ(g_views.made, g_views.gone);
    EXPECT_EQ(g_notes.made, g_notes.gone);

    g_bNewThrows = false;
    ASSERT_NE(nullptr, pTemplate->OpenDocumentFile(nullptr));
    const HWND hMain = Main()->m_hWnd;
    g_bNewThrows = true;
    EXPECT_THROW(pTemplate->OpenDocumentFile(nullptr), std::runtime_error);
    ASSERT_NE(nullptr, Main());
    EXPECT_EQ(hMain, Main()->m_hWnd);
    EXPECT_EQ(1, pTemplate->GetDocumentCount());
}

// UpdateAllViews tells every view of the document but the sender, each
// once, with the hint given; the default OnUpdate invalidates the view.
TEST_F(SdiTest, UpdateAllViewsPassesItsHint)
{
    App().OnFileNew();
    ASSERT_NE(nullptr, Main());
    NoteDoc* pDoc = Doc();
    NoteView* pFirst = static_cast<NoteView*>(Main()->GetActiveView());
    ASSERT_NE(nullptr, pFirst);
    std::vector<NoteView*> views = {pFirst};
    for (int i = 0; i < 2; ++i) {
        NoteView* pView = new NoteView;
        ASSERT_TRUE(pView->Create(Main(), pDoc));
        views.push_back(pView);
    }
    ASSERT_EQ(3, pDoc->GetViewCount());
    CObject* const pHint = pDoc;  // any object of the host's: here the document itself

    const struct {
        const char* label;
        int nSender;  // -1: none
        LPARAM lHint;
        CObject* pHint;
    } cases[] = {
        {"from no view, no hint", -1, 0, nullptr},
        {"from the second view, with both hints", 1, 42, pHint},
        {"from the first view, a number only", 0, -7, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        for (NoteView* pView : views) {
            pView->updates.clear();
            ValidateRect(pView->m_hWnd, nullptr);
        }
        CView* pSender = c.nSender >= 0 ? views[static_cast<size_t>(c.nSender)] : nullptr;
        if (c.lHint == 0 && c.pHint == nullptr)
            pDoc->UpdateAllViews(pSender);  // the defaults
        else
            pDoc->UpdateAllViews(pSender, c.lHint, c.pHint);
        for (size_t i = 0; i < views.size(); ++i) {
            const bool bTold = static_cast<int>(i) != c.nSender;
            ASSERT_EQ(bTold ? 1u : 0u, views[i]->updates.size()) << "view " << i;
            EXPECT_EQ(bTold != FALSE, GetUpdateRect(views[i]->m_hWnd, nullptr, FALSE) != FALSE) << "view " << i;
            if (!bTold)
                continue;
            EXPECT_EQ(pSender, views[i]->updates[0].pSender) << "view " << i;
            EXPECT_EQ(c.lHint, views[i]->updates[0].lHint) << "view " << i;
            EXPECT_EQ(c.pHint, views[i]->updates[0].pHint) << "view " << i;
        }
    }

    // A view that ends another as it is told: the one that went is not told.
    for (NoteView* pView : views)
        pView->updates.clear();
    views[0]->m_pDeleteOnUpdate = views[2];
    pDoc->UpdateAllViews(nullptr, 1);
    EXPECT_EQ(1u, views[0]->updates.size());
    EXPECT_EQ(1u, views[1]->updates.size());
    EXPECT_EQ(2, pDoc->GetViewCount());
    EXPECT_EQ(1, g_views.gone);
}

namespace {

// Records each word ParseCommandLine gives, then parses it as the
// framework does.
class RecordingInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override
    {
        words.push_back(std::string(bFlag ? "flag " : "") + pszParam + (bLast ? " (last)" : ""));
        CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
    }
    std::vector<std::string> words;
};

}  // namespace

// The command line reaches ParseParam word by word, as the C run-time
// splits it for argv: quotes keep spaces, backslashes are literal but
// before a quote; a word that begins with '/' or '-' is a flag.
TEST_F(SdiTest, CommandLineWordsReachParseParam)
{
    const struct {
        const char* label;
        const char* pszLine;
        std::vector<std::string> words;
    } cases[] = {
        {"nothing", "", {}},
        {"spaces only", "  \t ", {}},
        {"a path", "C:\\notes\\a.txt", {"C:\\notes\\a.txt (last)"}},
        {"a quoted path with spaces", "\"C:\\my notes\\a b.txt\"", {"C:\\my notes\\a b.txt (last)"}},
        {"words and tabs", " one\ttwo  three ", {"one", "two", "three (last)"}},
        {"flags", "/p -Register /", {"flag p", "flag Register", "flag  (last)"}},
        {"a quoted flag is a flag", "\"/dde\" x", {"flag dde", "x (last)"}},
        {"quotes inside a word", "a\"b c\"d", {"ab cd (last)"}},
        {"an empty quoted word", "\"\" x", {"", "x (last)"}},
        {"backslashes before no quote", "C:\\\\dir\\ x", {"C:\\\\dir\\", "x (last)"}},
        {"an escaped quote", "say\\\"hi\\\"", {"say\"hi\" (last)"}},
        {"two backslashes, then a quote", "\"C:\\dir\\\\\" x", {"C:\\dir\\", "x (last)"}},
        {"three backslashes, then a quote", "a\\\\\\\"b", {"a\\\"b (last)"}},
        {"a quote left open", "\"C:\\my notes", {"C:\\my notes (last)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        App().m_lpCmdLine = c.pszLine;
        RecordingInfo info;
        App().ParseCommandLine(info);
        EXPECT_EQ(c.words, info.words);
    }
}

// The command line decides the start: nothing makes a new document (and,
// in a single-document application, the main window), a file named opens,
// a file that cannot be read leaves nothing and is false, as are the
// commands the framework does not carry out; unknown flags are let pass.
TEST_F(SdiTest, CommandLinesStartTheApplication)
{
    qvtest::TempDocumentFile plain("sdi-line");
    WriteText(plain.path(), "plain text");
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "sdi notes " + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string spaced = folder + "\\my note.txt";
    WriteText(spaced, "spaced text");
    const std::string missing = folder + "\\missing.txt";
    const std::string quotedMissing = "\"" + missing + "\"";

    const std::string quoted = "\"" + spaced + "\"";
    const std::string flagged = "-x " + plain.path();
    const std::string print = "/p " + plain.path();
    const std::string printTo = "/pt " + plain.path() + " Printer Driver Port";
    const struct {
        const char* label;
        const std::string line;
        CCommandLineInfo::ShellCommand nCommand;
        std::string file;
        BOOL bResult;
        const char* caption;  // null: no main window after
        const char* text;
    } cases[] = {
        {"none", "", CCommandLineInfo::FileNew, "", TRUE, "Untitled - Probe Notes", ""},
        {"a file", plain.path(), CCommandLineInfo::FileOpen, plain.path(), TRUE, nullptr, "plain text"},
        {"a quoted path with spaces", quoted, CCommandLineInfo::FileOpen, spaced, TRUE, "my note.txt - Probe Notes",
         "spaced text"},
        {"a missing file", quotedMissing, CCommandLineInfo::FileOpen, missing, FALSE, nullptr, nullptr},
        {"an unknown flag", "/nologo", CCommandLineInfo::FileNew, "", TRUE, "Untitled - Probe Notes", ""},
        {"an unknown flag and a file", flagged, CCommandLineInfo::FileOpen, plain.path(), TRUE, nullptr, "plain text"},
        {"print a file", print, CCommandLineInfo::FilePrint, plain.path(), FALSE, nullptr, nullptr},
        {"register", "/Regserver", CCommandLineInfo::AppRegister, "", FALSE, nullptr, nullptr},
        {"DDE", "/dde", CCommandLineInfo::FileDDE, "", FALSE, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SdiApp& app = MakeApp<SdiApp>();
        g_notes = g_frames = g_views = Lives();
        app.m_lpCmdLine = c.line.c_str();
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(c.nCommand, info.m_nShellCommand);
        EXPECT_EQ(c.file, std::string(info.m_strFileName));
        EXPECT_EQ(c.bResult, app.ProcessShellCommand(info));
        if (!c.bResult) {
            EXPECT_EQ(nullptr, app.m_pMainWnd);
            EXPECT_EQ(nullptr, Doc());
            EXPECT_EQ(g_notes.made, g_notes.gone);
            EXPECT_EQ(g_frames.made, g_frames.gone);
            EXPECT_EQ(g_views.made, g_views.gone);
            continue;
        }
        ASSERT_NE(nullptr, app.m_pMainWnd);
        ASSERT_NE(nullptr, Doc());
        EXPECT_EQ(Doc(), Main()->GetActiveDocument());
        EXPECT_EQ(c.text, Doc()->m_text);
        EXPECT_EQ(c.caption != nullptr ? std::string(c.caption) : Leaf(plain.path()) + " - Probe Notes", Caption());
    }

    // What /pt names.
    App().m_lpCmdLine = printTo.c_str();
    CCommandLineInfo info;
    App().ParseCommandLine(info);
    EXPECT_EQ(CCommandLineInfo::FilePrintTo, info.m_nShellCommand);
    EXPECT_EQ(plain.path(), std::string(info.m_strFileName));
    EXPECT_STREQ("Printer", info.m_strPrinterName);
    EXPECT_STREQ("Driver", info.m_strDriverName);
    EXPECT_STREQ("Port", info.m_strPortName);

    // A host's own File New is what an empty command line runs.
    OwnNewApp& own = MakeApp<OwnNewApp>();
    own.m_lpCmdLine = "";
    CCommandLineInfo none;
    own.ParseCommandLine(none);
    EXPECT_FALSE(own.ProcessShellCommand(none)) << "the host's handler made no main window";
    EXPECT_EQ(1, own.nOwnNew);
    EXPECT_EQ(nullptr, Doc());

    DeleteFileA(spaced.c_str());
    RemoveDirectoryA(folder.c_str());
}
