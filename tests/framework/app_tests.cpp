// The application object's strings: what a host assigns to a field stays
// the host's, and the framework frees only the copies it made itself.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/cut_path.h"
#include "tests/support/import_patch.h"

namespace {

// Every block that the framework gives back to the run-time while the watch
// lives, through free or operator delete. A pointer that the test names as
// the host's own is recorded but not passed on, so that freeing it shows as
// a failed check rather than as a damaged heap. A string counts as freed
// when it lay in a block that was freed: the framework may keep it inside
// a larger block.
class FreeWatch {
public:
    FreeWatch()
        : m_free(qvtest::FrameworkModule(), "msvcrt.dll", "free", reinterpret_cast<const void*>(&Free)),
          m_delete(qvtest::FrameworkModule(), "libstdc++-6.dll", "_ZdlPv", reinterpret_cast<const void*>(&Delete)),
          m_sizedDelete(qvtest::FrameworkModule(), "libstdc++-6.dll", "_ZdlPvj",
                        reinterpret_cast<const void*>(&SizedDelete))
    {
        s_realFree = m_free.Original<FreeFn>();
        s_realDelete = m_delete.Original<DeleteFn>();
        s_realSizedDelete = m_sizedDelete.Original<SizedDeleteFn>();
        s_pWatch = this;
    }
    ~FreeWatch() { s_pWatch = nullptr; }
    FreeWatch(const FreeWatch&) = delete;
    FreeWatch& operator=(const FreeWatch&) = delete;

    bool IsPatched() const { return m_free.IsPatched() && m_delete.IsPatched() && m_sizedDelete.IsPatched(); }
    void HostOwns(const void* p) { m_hostOwned.push_back(p); }
    bool Freed(const void* p) const
    {
        const char* c = static_cast<const char*>(p);
        return std::any_of(m_freed.begin(), m_freed.end(),
                           [c](const Block& b) { return c >= b.start && c < b.start + (b.size > 0 ? b.size : 1); });
    }

private:
    using FreeFn = void(__cdecl*)(void*);
    using DeleteFn = void (*)(void*);
    using SizedDeleteFn = void (*)(void*, size_t);
    struct Block {
        const char* start;
        size_t size;
    };

    // Records the block; false when it is the host's and must not be
    // given back.
    static bool Record(void* p)
    {
        FreeWatch* self = s_pWatch;
        if (self == nullptr)
            return true;
        const bool bHostOwned =
            std::find(self->m_hostOwned.begin(), self->m_hostOwned.end(), p) != self->m_hostOwned.end();
        // Only a block of the heap has a size to ask for (operator new
        // takes its blocks from the same heap).
        self->m_freed.push_back({static_cast<const char*>(p), bHostOwned || p == nullptr ? 0 : _msize(p)});
        return !bHostOwned;
    }
    static void __cdecl Free(void* p)
    {
        if (Record(p))
            s_realFree(p);
    }
    static void Delete(void* p)
    {
        if (Record(p))
            s_realDelete(p);
    }
    static void SizedDelete(void* p, size_t n)
    {
        if (Record(p))
            s_realSizedDelete(p, n);
    }

    static FreeWatch* s_pWatch;
    static FreeFn s_realFree;
    static DeleteFn s_realDelete;
    static SizedDeleteFn s_realSizedDelete;

    qvtest::ImportPatch m_free;
    qvtest::ImportPatch m_delete;
    qvtest::ImportPatch m_sizedDelete;
    std::vector<const void*> m_hostOwned;
    std::vector<Block> m_freed;
};

FreeWatch* FreeWatch::s_pWatch = nullptr;
FreeWatch::FreeFn FreeWatch::s_realFree = nullptr;
FreeWatch::DeleteFn FreeWatch::s_realDelete = nullptr;
FreeWatch::SizedDeleteFn FreeWatch::s_realSizedDelete = nullptr;

// An application object of the test's own, on the heap. Like the only one
// of a host, it takes the module state over while it lives; the test
// host's own is put back when the test ends.
class HeapApp : public testing::Test {
protected:
    void SetUp() override
    {
        m_pHostApp = AfxGetModuleState()->m_pCurrentWinApp;
        m_hHostInstance = AfxGetModuleState()->m_hCurrentInstanceHandle;
    }
    void TearDown() override
    {
        m_app.reset();
        AfxGetModuleState()->m_pCurrentWinApp = m_pHostApp;
        AfxGetModuleState()->m_hCurrentInstanceHandle = m_hHostInstance;
    }

    CWinApp& MakeApp(const char* pszName)
    {
        m_app = std::make_unique<CWinApp>(pszName);
        return *m_app;
    }
    void DestroyApp() { m_app.reset(); }

private:
    std::unique_ptr<CWinApp> m_app;
    CWinApp* m_pHostApp = nullptr;
    HINSTANCE m_hHostInstance = nullptr;
};

enum class Field { kAppName, kRegistryKey, kProfileName };

const char*& FieldOf(CWinApp& app, Field field)
{
    switch (field) {
    case Field::kAppName:
        return app.m_pszAppName;
    case Field::kRegistryKey:
        return app.m_pszRegistryKey;
    case Field::kProfileName:
        break;
    }
    return app.m_pszProfileName;
}

// The framework's GetModuleFileNameA answers for a path of its own, as the
// system answers, while the object lives.
class FakeModulePath {
public:
    FakeModulePath(std::string path, qvtest::PathCut cut)
        : m_patch(qvtest::FrameworkModule(), "kernel32.dll", "GetModuleFileNameA",
                  reinterpret_cast<const void*>(&Answer))
    {
        s_path = std::move(path);
        s_cut = cut;
    }
    ~FakeModulePath() { s_path.clear(); }
    FakeModulePath(const FakeModulePath&) = delete;
    FakeModulePath& operator=(const FakeModulePath&) = delete;

    bool IsPatched() const { return m_patch.IsPatched(); }

private:
    static DWORD WINAPI Answer(HMODULE, LPSTR pszBuffer, DWORD cchBuffer)
    {
        return qvtest::WritePathAsTheSystem(s_path, pszBuffer, cchBuffer, s_cut);
    }

    static std::string s_path;
    static qvtest::PathCut s_cut;
    qvtest::ImportPatch m_patch;
};

std::string FakeModulePath::s_path;
qvtest::PathCut FakeModulePath::s_cut = qvtest::PathCut::kTerminated;

std::string ThisProgram()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

}  // namespace

// An application made without a name is named after its executable's
// file, however long the path to it: one too long for the first buffer is
// cut by the system, and under Windows XP left without a terminator. Only
// a path longer than any Windows has gives no name.
TEST_F(HeapApp, UnnamedAppIsNamedAfterItsExecutable)
{
    const std::string fits = "C:\\Program Files\\Quorvane\\Ledger Host.exe";
    const std::string deep = qvtest::PathTooLong(fits);
    const std::string deeper = "C:\\" + std::string(5000, 'q') + "\\Ledger Host.exe";
    const std::string endless = "C:\\" + std::string(70000, 'q') + "\\Ledger Host.exe";
    const struct {
        const char* label;
        const std::string& path;
        qvtest::PathCut cut;
        const char* name;
    } cases[] = {
        {"a path that fits", fits, qvtest::PathCut::kTerminated, "Ledger Host"},
        {"a path too long, cut unterminated", deep, qvtest::PathCut::kUnterminated, "Ledger Host"},
        {"a path too long, cut and terminated", deep, qvtest::PathCut::kTerminated, "Ledger Host"},
        {"a path of 5000 characters, unterminated", deeper, qvtest::PathCut::kUnterminated, "Ledger Host"},
        {"a path longer than Windows has, unterminated", endless, qvtest::PathCut::kUnterminated, ""},
        {"a path longer than Windows has, terminated", endless, qvtest::PathCut::kTerminated, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeModulePath fake(c.path, c.cut);
        ASSERT_TRUE(fake.IsPatched());
        EXPECT_STREQ(c.name, MakeApp(nullptr).m_pszAppName);
        DestroyApp();
    }
    // And the system's own answer.
    std::string name = ThisProgram();
    name = name.substr(name.find_last_of('\\') + 1);
    name = name.substr(0, name.find_last_of('.'));
    EXPECT_STREQ(name.c_str(), MakeApp(nullptr).m_pszAppName);
}

// A field given a string of the host's own (a literal, a buffer on the
// stack) keeps it through SetRegistryKey and the object's end; neither
// frees it, while the framework's own copy of the name is freed.
TEST_F(HeapApp, HostStringsAreNeverFreed)
{
    const struct {
        const char* label;
        Field field;
    } fields[] = {
        {"m_pszAppName", Field::kAppName},
        {"m_pszRegistryKey", Field::kRegistryKey},
        {"m_pszProfileName", Field::kProfileName},
    };
    for (const auto& f : fields) {
        for (const bool bLiteral : {true, false}) {
            for (const bool bSetRegistryKey : {false, true}) {
                SCOPED_TRACE(testing::Message() << f.label << " given " << (bLiteral ? "a literal" : "a stack buffer")
                                                << (bSetRegistryKey ? ", then SetRegistryKey" : ", then destroyed"));
                CWinApp& app = MakeApp("Heap Host");
                const char* const pszOwnName = app.m_pszAppName;
                char buffer[] = "the host's buffer";
                const char* const pszHost = bLiteral ? "the host's literal" : buffer;
                const std::string hostText = pszHost;
                FieldOf(app, f.field) = pszHost;

                FreeWatch watch;
                ASSERT_TRUE(watch.IsPatched());
                watch.HostOwns(pszHost);
                if (bSetRegistryKey) {
                    const char key[] = "Quorvane Tests";
                    app.SetRegistryKey(key);
                    EXPECT_FALSE(watch.Freed(pszHost));
                    EXPECT_STREQ(key, app.m_pszRegistryKey);
                    EXPECT_NE(key, app.m_pszRegistryKey) << "the framework's copy";
                    // The profile is named after the application, whoever owns its name.
                    EXPECT_STREQ(f.field == Field::kAppName ? hostText.c_str() : "Heap Host", app.m_pszProfileName);
                    EXPECT_EQ(f.field == Field::kAppName ? pszHost : pszOwnName, app.m_pszAppName);
                }
                DestroyApp();
                EXPECT_FALSE(watch.Freed(pszHost));
                EXPECT_EQ(hostText, pszHost);
                EXPECT_TRUE(watch.Freed(pszOwnName)) << "the framework's copy of the name, left in the field or not";
            }
        }
    }
}

// A setter stores a copy of its own and frees the copy it replaces while
// the field still points at it. A copy that the host took out of the
// field (as a test that names the application for a while does) stays
// valid for the host to put back, until the application goes.
TEST_F(HeapApp, SettersFreeOnlyTheCopyTheFieldHolds)
{
    CWinApp& app = MakeApp("First");
    const char* const pszFirst = app.m_pszAppName;
    char name[] = "Second";
    {
        FreeWatch watch;
        ASSERT_TRUE(watch.IsPatched());
        app.SetAppName(name);
        EXPECT_TRUE(watch.Freed(pszFirst)) << "the field held it";
    }
    EXPECT_NE(name, app.m_pszAppName);
    name[0] = 'X';
    EXPECT_STREQ("Second", app.m_pszAppName) << "a copy, not the caller's buffer";

    // The host keeps the framework's copy and gives the field its own name.
    const char* const pszSecond = app.m_pszAppName;
    const char* const pszHostName = "the host's name";
    app.m_pszAppName = pszHostName;
    const char* pszThird = nullptr;
    {
        FreeWatch watch;
        watch.HostOwns(pszHostName);
        app.SetAppName("Third");
        pszThird = app.m_pszAppName;
        EXPECT_FALSE(watch.Freed(pszSecond)) << "the host may still put it back";
        EXPECT_FALSE(watch.Freed(pszHostName));
    }
    EXPECT_STREQ("Second", pszSecond);
    EXPECT_STREQ("Third", pszThird);

    // Put back, the kept copy is the field's again; another field naming
    // the same copy keeps it alive when the name is replaced.
    app.m_pszAppName = pszSecond;
    app.m_pszProfileName = pszSecond;
    {
        FreeWatch watch;
        app.SetAppName("Fourth");
        EXPECT_FALSE(watch.Freed(pszSecond)) << "the profile name still points at it";
        EXPECT_FALSE(watch.Freed(pszThird)) << "not the field's: kept";
        app.SetProfileName(nullptr);
        EXPECT_TRUE(watch.Freed(pszSecond)) << "no field points at it any more";
        EXPECT_EQ(nullptr, app.m_pszProfileName);
        const char* const pszFourth = app.m_pszAppName;
        DestroyApp();
        EXPECT_TRUE(watch.Freed(pszThird));
        EXPECT_TRUE(watch.Freed(pszFourth));
    }
}

// What a profile name setter stores is the framework's: the profile file
// it names is read through the copy.
TEST_F(HeapApp, ProfileNameSetterNamesTheProfileFile)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string file = std::string(temp) + "qvapp-" + std::to_string(GetCurrentProcessId()) + ".ini";
    ASSERT_TRUE(WritePrivateProfileStringA("Settings", "Name", "from the file", file.c_str()));
    CWinApp& app = MakeApp("Heap Host");
    app.SetProfileName(file.c_str());
    file.assign(file.size(), 'x');  // the caller's text is gone; the copy is not
    EXPECT_STREQ("from the file", app.GetProfileString("Settings", "Name"));
    DeleteFileA(app.m_pszProfileName);
}
