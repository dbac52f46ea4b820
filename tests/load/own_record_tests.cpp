// The library's own version record when its version resource cannot be
// read at load: the library built without that resource.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <string>

#include "tests/support/catalogue_texts.h"
#include "tests/support/modal_watch.h"
#include "win/handles.h"

namespace {

typedef int(QVCALL* GetVersionFn)(DWORD);
typedef int(QVCALL* GetVersionInfoExFn)(HMODULE, QVVERSIONINFOEX*);
typedef void(QVCALL* AboutDlgExFn)(HMODULE, CWnd*);

// An export of the loaded copy, as the function type it has.
template <typename F>
F Export(HMODULE hModule, const char* pszName)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(hModule, pszName)));
}

// quorvanev6.dll copied into a folder of its own, without its version
// resource, and loaded from there for the length of a test.
class LibraryWithoutVersion : public testing::Test {
protected:
    void SetUp() override
    {
        char exe[MAX_PATH];
        GetModuleFileNameA(nullptr, exe, MAX_PATH);
        std::string path = exe;
        path = path.substr(0, path.find_last_of('\\') + 1) + "noversion\\quorvanev6.dll";
        ASSERT_EQ(nullptr, GetModuleHandleA("quorvanev6.dll")) << "this host must not import the library";
        m_library.reset(LoadLibraryA(path.c_str()));
        ASSERT_TRUE(m_library) << path;
        getVersion = Export<GetVersionFn>(m_library.get(), "QVGetVersion");
        getVersionInfoEx = Export<GetVersionInfoExFn>(m_library.get(), "QVGetVersionInfoEx");
        aboutDlgEx = Export<AboutDlgExFn>(m_library.get(), "QVAboutDlgEx");
        ASSERT_TRUE(getVersion != nullptr && getVersionInfoEx != nullptr && aboutDlgEx != nullptr);
    }

    qv::UniqueModule m_library;
    GetVersionFn getVersion = nullptr;
    GetVersionInfoExFn getVersionInfoEx = nullptr;
    AboutDlgExFn aboutDlgEx = nullptr;
};

}  // namespace

// The load goes on with an all-zero record: its stamp 0 passes only the
// requirement 0, and any other is refused with its message.
TEST_F(LibraryWithoutVersion, OwnStampIsZero)
{
    QVVERSIONINFOEX info;
    EXPECT_EQ(0, getVersionInfoEx(m_library.get(), &info)) << "the copy still has a version resource";
    std::string shown;
    qvtest::ModalWatch watch([&](HWND hBox) {
        shown = qvtest::MessageBoxText(hBox);
        qvtest::PressButton(hBox, IDOK);
    });
    EXPECT_EQ(0, getVersion(0));
    EXPECT_EQ(0, watch.Count());
    EXPECT_EQ(0, getVersion(1));
    ASSERT_EQ(1, watch.Count());
    EXPECT_EQ(qvtest::Filled(qvtest::kLibraryTooOldFormat, "1792.01"), shown);
}

// The About box shows the library's part as an empty name, version 00.00
// and build 1792.00.
TEST_F(LibraryWithoutVersion, AboutBoxShowsTheZeroRecord)
{
    std::string about;
    qvtest::ModalWatch watch([&](HWND hDlg) {
        about = qvtest::ItemText(hDlg, IDC_ABOUT_TEXT);
        qvtest::PressButton(hDlg, IDOK);
    });
    aboutDlgEx(nullptr, nullptr);
    ASSERT_EQ(1, watch.Count());
    EXPECT_EQ(qvtest::Filled(qvtest::kAboutTitleFormat, "Quorvane Test Host", "(C) Test Host") +
                  qvtest::Filled(qvtest::kAboutVersionFormat, "02.05", "214.09") +
                  qvtest::Filled(qvtest::kAboutLibraryFormat, "00.00", "1792.00"),
              about);
}
