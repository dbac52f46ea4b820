// Command targets, message maps and windows.
//
//   CCmdTarget   an object with a message map
//   CWnd         a C++ object attached to a window handle
//
// A message map is a static table of entries that names, for a message or
// a command id, the member function that handles it; each map names the map
// of its base class, and a lookup walks from the most derived map to the
// root. A class that declares DECLARE_MESSAGE_MAP() overrides
// GetMessageMap() and defines the table with BEGIN_MESSAGE_MAP ...
// END_MESSAGE_MAP, naming its base class.
//
// Exceptions and Windows' own frames. Handlers run below frames of the
// system (CreateWindowEx, SendMessage, DispatchMessage, the dialog box
// loop), and an exception must not unwind through them. The framework's
// window and dialog procedures catch whatever a handler throws, and what
// the framework itself throws while attaching a window (CMemoryException),
// and hold it: one exception per thread. The framework call that returns
// to the host throws it again: CWnd::CreateEx and the Create functions
// built on it, CDialog::DoModal, CWinThread::Run; such a call that starts
// while an exception is held throws it at once.
//   - The first exception is the one thrown. Holding it ends the run at
//     once: the innermost modal dialog of the thread ends, the message loop
//     throws after the message it is dispatching, and a window being made
//     fails (CreateEx then leaves no window).
//   - While it is held, no handler runs on that thread: messages get the
//     default processing (DefaultProc), and no window of the framework is
//     made. Only PostNcDestroy still runs, so that objects are freed.
//   - An exception that still arises while one is held (from PostNcDestroy,
//     DefaultProc or the framework's own allocation) is disposed of: a
//     CException* is Delete()d, any other exception object destroyed. It
//     is never thrown later.
#pragma once

#include "afxcore.h"
#include "afxstr.h"

class CCmdTarget;
class CWnd;
typedef void (CCmdTarget::*AFX_PMSG)();
typedef LRESULT (*AFX_PMSGW)(CWnd* pWnd, WPARAM wParam, LPARAM lParam);

// Handler signatures that a map entry can name.
enum AfxSig : UINT {
    AfxSig_end = 0,  // ends a table
    AfxSig_vv,       // void Handler()                      (commands)
    AfxSig_lwl,      // LRESULT Handler(WPARAM, LPARAM)      (messages)
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;         // window message; WM_COMMAND for command entries
    UINT nID;              // command id, for WM_COMMAND entries
    UINT nSig;             // an AfxSig
    AFX_PMSG pfn;          // AfxSig_vv: the handler itself
    AFX_PMSGW pfnMessage;  // AfxSig_lwl: calls the handler on its object
};

// Calls a message handler of class T on a window that is a T.
template <typename T, LRESULT (T::*pmf)(WPARAM, LPARAM)>
LRESULT AfxMessageThunk(CWnd* pWnd, WPARAM wParam, LPARAM lParam)
{
    return (static_cast<T*>(pWnd)->*pmf)(wParam, lParam);
}

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                                            \
protected:                                                               \
    static const AFX_MSGMAP* GetThisMessageMap();                        \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                           \
    const AFX_MSGMAP* theClass::GetMessageMap() const                    \
    {                                                                    \
        return GetThisMessageMap();                                      \
    }                                                                    \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                      \
    {                                                                    \
        typedef theClass ThisClass;                                      \
        typedef baseClass TheBaseClass;                                  \
        (void)sizeof(ThisClass*);                                        \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                \
            {0, 0, AfxSig_end, nullptr, nullptr}};                       \
        static const AFX_MSGMAP messageMap = {                           \
            &TheBaseClass::GetThisMessageMap, entries};                  \
        return &messageMap;                                              \
    }

// A command from a menu, an accelerator or a button's click.
#define ON_COMMAND(id, memberFxn)                                        \
    {WM_COMMAND, (UINT)(id), AfxSig_vv,                                  \
     static_cast<AFX_PMSG>(&ThisClass::memberFxn), nullptr},

// Any window message, handled as LRESULT memberFxn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                   \
    {(UINT)(message), 0, AfxSig_lwl, nullptr,                            \
     &AfxMessageThunk<ThisClass, &ThisClass::memberFxn>},

class AFX_API CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    ~CCmdTarget() override;

    // Calls the handler of command nID, when the map chain names one.
    virtual bool OnCmdMsg(UINT nID);

protected:
    // Finds the entry for a message (and, for WM_COMMAND, an id), walking
    // from this class's map to the root; null when none matches.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nID) const;

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

class AFX_API CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;

    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object attached to a window handle. FromHandle makes a temporary
    // object for a window that has none; temporaries live until
    // DeleteTempMap(), which the application's idle time calls. The maps
    // are the calling thread's own: a window's object is found on the
    // thread that made the window, and DeleteTempMap() deletes only this
    // thread's temporaries (the rest go when their thread ends).
    // FromHandle and Attach throw CMemoryException when the map cannot
    // grow; Attach is false for a null handle, an object already attached
    // or a handle that has an object.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    static void DeleteTempMap();

    bool Attach(HWND hWndNew);
    HWND Detach();

    // Makes a window attached to this object from its first message on.
    // A null class name gives the framework's own window class, whose
    // window procedure routes messages through the message map. An
    // exception raised while the window was made (by a handler of
    // WM_CREATE, say) is thrown from here, and no window is left.
    bool CreateEx(DWORD dwExStyle, const char* pszClassName, const char* pszWindowName, DWORD dwStyle,
                  int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenuOrID);
    virtual bool DestroyWindow();
    void SetWindowText(const char* pszString);
    void GetWindowText(CString& rString) const;
    CWnd* GetDlgItem(int nID) const;

    // Centres the window over its owner, or over the screen's work area
    // when it has none; kept inside that work area.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);

    HWND m_hWnd;

    // Handles one message: through the message map, else by DefaultProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // What the system does with a message that the map does not handle.
    virtual LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Routes a message through the message map; false when nothing in the
    // map handles it.
    virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);

    // Called for the last message a window receives; the object is then
    // detached from the handle.
    virtual void PostNcDestroy();

    DECLARE_MESSAGE_MAP()

private:
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);

    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
};

// The window procedure of the framework's window class; it lets no
// exception out (see above).
AFX_API LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
