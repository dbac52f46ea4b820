// Message boxes with texts of the message catalogue, or of any string of
// the resource chain.
#include <afxwin.h>
#include <quorvanev6.h>

#include "util/context/appname.h"

extern "C" int QVCALL QVUserMessageEx(HWND hWnd, UINT nIDMessage, LPCSTR pszCaption, LPCSTR pszInsert1,
                                      LPCSTR pszInsert2, UINT nType)
{
    // The id is not checked: an id that no module holds shows an empty text.
    CString text;
    if (pszInsert2 != nullptr)
        AfxFormatString2(text, nIDMessage, pszInsert1, pszInsert2);
    else
        AfxFormatString1(text, nIDMessage, pszInsert1);
    MessageBeep(nType);
    return MessageBoxA(hWnd, text, pszCaption, nType);
}

extern "C" int QVCALL QVUserMessage(HWND hWnd, UINT nIDMessage, LPCSTR pszInsert1, LPCSTR pszInsert2,
                                    UINT nType)
{
    // The default caption: the owner's class name, else the application's
    // name; 31 characters at most.
    char caption[32] = "";
    if (hWnd == nullptr || GetClassNameA(hWnd, caption, sizeof caption) == 0) {
        // A handle that names no window has no class name: the application's
        // name serves as for a box without an owner.
        lstrcpynA(caption, qv::AppName(), sizeof caption);
    }
    return QVUserMessageEx(hWnd, nIDMessage, caption, pszInsert1, pszInsert2, nType);
}
