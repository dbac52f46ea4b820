#include "ui/aboutdlg.h"

#include "ui/aboutdlg_logic.h"
#include "frame/ownversion.h"
#include "win/handles.h"

#include <new>

BEGIN_MESSAGE_MAP(CAboutInfoDlg, CDialog)
    ON_MESSAGE(WM_DESTROY, OnDestroy)
END_MESSAGE_MAP()

CAboutInfoDlg::CAboutInfoDlg(QVVERSIONINFOEX versionInfo, CWnd* pParent)
    : CDialog(IDD, pParent), m_VersionInfo(versionInfo)
{
    ComposeAboutText();
    ComposeSystemText();
    ComposeMemoryTexts();
}

CAboutInfoDlg::~CAboutInfoDlg() = default;

void CAboutInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_ABOUT_TEXT, m_strAboutText);
    DDX_Text(pDX, IDC_SYSTEM_TEXT, m_strSystemText);
    DDX_Text(pDX, IDC_MEM_AVAIL_PHYS, m_strMemAvailPhys);
    DDX_Text(pDX, IDC_MEM_TOTAL_PHYS, m_strMemTotalPhys);
    DDX_Text(pDX, IDC_MEM_IN_USE, m_strMemInUse);
}

void CAboutInfoDlg::ComposeAboutText()
{
    CString piece;
    AfxFormatString2(m_strAboutText, IDS_ABOUT_TITLE, m_VersionInfo.szProductName,
                     m_VersionInfo.szLegalCopyright);
    // A record without version numbers (a short record's, or a product
    // version that begins 0.0) shows its version text as a release.
    if (m_VersionInfo.wVersion != 0) {
        AfxFormatString2(piece, IDS_ABOUT_VERSION, qv::VersionPairText(m_VersionInfo.wVersion).c_str(),
                         qv::VersionPairText(m_VersionInfo.wBuild).c_str());
    } else {
        AfxFormatString1(piece, IDS_ABOUT_RELEASE, m_VersionInfo.szProductVersion);
    }
    m_strAboutText += piece;

    const QVVERSIONINFOEX& own = qv::OwnVersionInfo();
    m_strAboutText += own.szProductName;
    AfxFormatString2(piece, IDS_ABOUT_LIBRARY, qv::VersionPairText(own.wVersion).c_str(),
                     qv::LibraryBuildText(own.wBuild).c_str());
    m_strAboutText += piece;
}

void CAboutInfoDlg::ComposeSystemText()
{
    // The line is longer than a short string keeps in place, so making it
    // takes memory; without it the host gets the framework's exception, as
    // from the strings of the box, not the standard library's.
    try {
        m_strSystemText = qv::SystemLineText(GetVersion()).c_str();
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

void CAboutInfoDlg::ComposeMemoryTexts()
{
    MEMORYSTATUS status = {};
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    char text[16];
    QVFormatBytes(static_cast<DWORD>(status.dwTotalPhys), "B", text);
    m_strMemTotalPhys = text;
    QVFormatBytes(static_cast<DWORD>(status.dwAvailPhys), "B", text);
    m_strMemAvailPhys = text;
    QVFormatBytes(qv::MemoryInUse(static_cast<DWORD>(status.dwTotalPhys), static_cast<DWORD>(status.dwAvailPhys),
                                  static_cast<DWORD>(status.dwTotalPageFile),
                                  static_cast<DWORD>(status.dwAvailPageFile)),
                  "B", text);
    m_strMemInUse = text;
}

LRESULT CAboutInfoDlg::OnDestroy(WPARAM, LPARAM)
{
    // The picture control loaded its bitmap from the template itself. Not
    // every system deletes such a bitmap with its control (Windows does;
    // Wine does not), so a host that shows the box again and again would
    // pile up a bitmap each time. STM_SETIMAGE hands the bitmap back and
    // leaves the control without one and without the duty to delete it:
    // the box deletes it, once, on any system.
    const qv::UniqueGdiObject picture(reinterpret_cast<HGDIOBJ>(
        ::SendDlgItemMessageA(m_hWnd, IDC_ABOUT_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, 0)));
    return 0;
}

namespace {

// Runs the box modally; the result, -1 included, is not looked at.
void RunAboutBox(const QVVERSIONINFOEX& info, CWnd* pParent)
{
    CAboutInfoDlg dlg(info, pParent);
    dlg.DoModal();
}

}  // namespace

extern "C" void QVCALL QVAboutDlg(QVVERSIONINFO versionInfo, CWnd* pParent)
{
    // Each text is cut to its short field's room, so that a record whose
    // texts run unterminated to the end of their fields is read no further.
    QVVERSIONINFOEX info = {};
    lstrcpynA(info.szInternalName, versionInfo.szInternalName, 9);
    lstrcpynA(info.szProductName, versionInfo.szProductName, 261);
    lstrcpynA(info.szLegalCopyright, versionInfo.szLegalCopyright, 65);
    lstrcpynA(info.szProductVersion, versionInfo.szProductVersion, 9);
    RunAboutBox(info, pParent);
}

extern "C" void QVCALL QVAboutDlgEx(HMODULE hModule, CWnd* pParent)
{
    // A module whose record cannot be read shows an all-zero record: empty
    // name and copyright, and a Release line with an empty version.
    QVVERSIONINFOEX info = {};
    QVGetVersionInfoEx(hModule, &info);
    RunAboutBox(info, pParent);
}
