// A string of the host application's profile, copied into a plain buffer.
#include <afxwin.h>
#include <quorvanev6.h>

extern "C" int QVCALL QVGetProfileString(LPCSTR pszSection, LPCSTR pszEntry, LPCSTR pszDefault, LPSTR pszBuffer,
                                         int cchBuffer)
{
    CWinApp* pApp = AfxGetModuleState()->m_pCurrentWinApp;
    const CString value = pApp != nullptr ? pApp->GetProfileString(pszSection, pszEntry, pszDefault)
                                          : CString(pszDefault);
    // Without room for the terminator nothing is written, and nothing in
    // the caller's buffer is read either.
    if (cchBuffer < 1)
        return 0;
    lstrcpynA(pszBuffer, value, cchBuffer);
    return lstrlenA(pszBuffer);
}
