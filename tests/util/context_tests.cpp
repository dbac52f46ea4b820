// The host's profile strings and its active document, in hosts made of
// real frames, views and documents.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "tests/support/modal_watch.h"
#include "tests/support/test_host.h"
#include "win/handles.h"

namespace {

const char kValue[] = "twenty characters!!!";  // 20 characters

// The application's profile settings for the length of a test.
class ProfileSettings {
public:
    ProfileSettings()
        : m_pszKey(AfxGetApp()->m_pszRegistryKey), m_pszProfile(AfxGetApp()->m_pszProfileName)
    {
    }
    ~ProfileSettings()
    {
        AfxGetApp()->m_pszRegistryKey = m_pszKey;
        AfxGetApp()->m_pszProfileName = m_pszProfile;
    }
    ProfileSettings(const ProfileSettings&) = delete;
    ProfileSettings& operator=(const ProfileSettings&) = delete;

private:
    const char* m_pszKey;
    const char* m_pszProfile;
};

std::string ProfileFile()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + "qvprofile-" + std::to_string(GetCurrentProcessId()) + ".ini";
}

std::string RegistryKeyName()
{
    return "Quorvane Tests " + std::to_string(GetCurrentProcessId());
}

struct SizeCase {
    int size;
    int result;
    const char* text;  // what stands in the buffer; null: nothing written
};

// The value cut to the buffer's size, always terminated; nothing written
// behind the terminator, nothing at all without room for it.
void ExpectCopies(const char* pszSection, const char* pszEntry, const char* pszExpected)
{
    const SizeCase cases[] = {
        {8, 7, "twenty "},
        {21, 20, pszExpected},
        {1, 0, ""},
        {0, 0, nullptr},
        {-1, 0, nullptr},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size);
        char buffer[64];
        std::memset(buffer, 0x5A, sizeof buffer);
        EXPECT_EQ(c.result, QVGetProfileString(pszSection, pszEntry, "the default", buffer, c.size));
        if (c.text == nullptr) {
            EXPECT_EQ(0x5A, static_cast<unsigned char>(buffer[0]));
            continue;
        }
        EXPECT_STREQ(c.text, buffer);
        for (size_t i = std::strlen(c.text) + 1; i < sizeof buffer; ++i)
            ASSERT_EQ(0x5A, static_cast<unsigned char>(buffer[i])) << "byte " << i;
    }
}

}  // namespace

// A host that keeps its profile in a profile file.
TEST(Profile, FromTheProfileFile)
{
    ProfileSettings restore;
    const std::string file = ProfileFile();
    ASSERT_TRUE(WritePrivateProfileStringA("Settings", "Name", kValue, file.c_str()));
    AfxGetApp()->m_pszRegistryKey = nullptr;
    AfxGetApp()->m_pszProfileName = file.c_str();

    ExpectCopies("Settings", "Name", kValue);
    char buffer[64];
    EXPECT_EQ(11, QVGetProfileString("Settings", "Missing", "the default", buffer, sizeof buffer));
    EXPECT_STREQ("the default", buffer);
    DeleteFileA(file.c_str());
}

// A host that keeps its profile in the registry.
TEST(Profile, FromTheRegistry)
{
    ProfileSettings restore;
    const std::string company = RegistryKeyName();
    const std::string key = "Software\\" + company + "\\" + qvtest::kTestAppName + "\\Settings";
    {
        qv::UniqueRegKey hKey;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                                 hKey.put(), nullptr));
        RegSetValueExA(hKey.get(), "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(kValue), sizeof kValue);
    }
    AfxGetApp()->m_pszRegistryKey = company.c_str();
    AfxGetApp()->m_pszProfileName = qvtest::kTestAppName;

    ExpectCopies("Settings", "Name", kValue);
    char buffer[64];
    EXPECT_EQ(11, QVGetProfileString("Settings", "Missing", "the default", buffer, sizeof buffer));
    EXPECT_STREQ("the default", buffer);
    EXPECT_EQ(11, QVGetProfileString("No Such Section", "Name", "the default", buffer, sizeof buffer));
    RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\" + company).c_str());
}

namespace {

// The main window of the application for the length of a test.
class MainWindow {
public:
    explicit MainWindow(CWnd* pWnd) : m_pSaved(AfxGetApp()->m_pMainWnd) { AfxGetApp()->m_pMainWnd = pWnd; }
    ~MainWindow() { AfxGetApp()->m_pMainWnd = m_pSaved; }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

private:
    CWnd* m_pSaved;
};

}  // namespace

TEST(ActiveDoc, BeforeAnyMainWindow)
{
    MainWindow main(nullptr);
    EXPECT_EQ(nullptr, QVGetActiveDoc());
}

// A single-document host: the document of the frame's view.
TEST(ActiveDoc, SingleDocumentFrame)
{
    CDocument doc;
    CFrameWnd frame;  // the frame and the view are this test's own
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create("Single document"));
    MainWindow main(&frame);
    EXPECT_EQ(nullptr, QVGetActiveDoc()) << "no view yet";
    CView view;
    view.m_bAutoDelete = FALSE;
    ASSERT_TRUE(view.Create(&frame, &doc));
    EXPECT_EQ(&doc, QVGetActiveDoc());
}

// A multiple-document host: the active child's document; null while no
// child is open, and for a child whose view has no document.
TEST(ActiveDoc, MultipleDocumentFrame)
{
    CMDIFrameWnd frame;  // every window object here is this test's own
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create("Multiple documents"));
    MainWindow main(&frame);
    EXPECT_EQ(nullptr, QVGetActiveDoc()) << "no child open";

    CDocument first, second;
    CMDIChildWnd child1, child2, child3;
    CView view1, view2, view3;
    for (CWnd* pWnd : std::initializer_list<CWnd*>{&child1, &child2, &child3, &view1, &view2, &view3})
        pWnd->m_bAutoDelete = FALSE;
    ASSERT_TRUE(child1.Create("First", &frame));
    ASSERT_TRUE(view1.Create(&child1, &first));
    EXPECT_EQ(&first, QVGetActiveDoc());

    ASSERT_TRUE(child2.Create("Second", &frame));
    ASSERT_TRUE(view2.Create(&child2, &second));
    EXPECT_EQ(&second, QVGetActiveDoc());

    child1.MDIActivate();
    EXPECT_EQ(&first, QVGetActiveDoc());

    ASSERT_TRUE(child3.Create("Without a document", &frame));
    ASSERT_TRUE(view3.Create(&child3, nullptr));
    EXPECT_EQ(nullptr, QVGetActiveDoc());

    child3.DestroyWindow();
    child2.DestroyWindow();
    child1.DestroyWindow();
    EXPECT_EQ(nullptr, QVGetActiveDoc()) << "every child closed";
}

// A dialog as main window, as in a dialog-based host: no document.
TEST(ActiveDoc, DialogAsMainWindow)
{
    CDialog dlg(IDD_USER_ASK);
    MainWindow main(&dlg);
    CDocument unexpected;
    CDocument* pFound = &unexpected;
    qvtest::ModalWatch watch([&](HWND hDlg) {
        pFound = QVGetActiveDoc();
        qvtest::PressButton(hDlg, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    ASSERT_EQ(1, watch.Count());
    EXPECT_EQ(nullptr, pFound);
}

namespace {
DWORD WINAPI AskFromAnotherThread(LPVOID pResult)
{
    *static_cast<CDocument**>(pResult) = QVGetActiveDoc();
    return 0;
}
}  // namespace

// On a thread that has no framework thread object there is no document.
TEST(ActiveDoc, ThreadWithoutThreadObject)
{
    CDocument doc;
    CFrameWnd frame;  // the frame and the view are this test's own
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create("Single document"));
    CView view;
    view.m_bAutoDelete = FALSE;
    ASSERT_TRUE(view.Create(&frame, &doc));
    MainWindow main(&frame);
    ASSERT_EQ(&doc, QVGetActiveDoc());
    CDocument* pFound = &doc;
    qv::UniqueKernelObject thread(CreateThread(nullptr, 0, AskFromAnotherThread, &pFound, 0, nullptr));
    ASSERT_TRUE(thread);
    WaitForSingleObject(thread.get(), 10000);
    EXPECT_EQ(nullptr, pFound);
}
