#include "util/context/appname.h"

#include <afxwin.h>

const char* qv::AppName()
{
    CWinApp* pApp = AfxGetModuleState()->m_pCurrentWinApp;
    return pApp != nullptr && pApp->m_pszAppName != nullptr ? pApp->m_pszAppName : "";
}
