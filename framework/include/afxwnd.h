// Command targets, message maps and windows.
//
//   CCmdTarget   an object with a message map
//   CCmdUI       the state of a command's menu item, asked as the menu opens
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
// to the host throws it again: CWnd::CreateEx and the Create and
// LoadFrame functions built on it, CDialog::DoModal and CFileDialog's,
// CWinThread::Run; such a call that starts while an exception is held
// throws it at once. The program's entry (AfxWinMain) catches whatever
// reaches it.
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

#pragma push_macro("new")  // a source's #define new DEBUG_NEW, put aside (afxdiag.h)
#undef new

#include "afxcore.h"
#include "afxstr.h"
#include "afxtypes.h"

#include <shellapi.h>  // HDROP, which <windows.h> leaves out under WIN32_LEAN_AND_MEAN

#include <cstring>

class CCmdTarget;
class CCmdUI;
class CDC;
class CFont;
class CFrameWnd;
class CMenu;
class CRgn;
class CScrollBar;
class CWnd;
typedef void (CCmdTarget::*AFX_PMSG)();
typedef void (CCmdTarget::*AFX_PMSG_RANGE)(UINT);
typedef void (CCmdTarget::*AFX_PMSG_UPDATE)(CCmdUI*);
typedef LRESULT (*AFX_PMSGW)(CWnd* pWnd, WPARAM wParam, LPARAM lParam);

// Handler signatures that a map entry can name.
enum AfxSig : UINT {
    AfxSig_end = 0,  // ends a table
    AfxSig_vv,       // void Handler()                      (commands)
    AfxSig_lwl,      // LRESULT Handler(WPARAM, LPARAM)      (messages)
    AfxSig_vw,       // void Handler(UINT nID)               (a range of commands)
    AfxSig_cmdui,    // void Handler(CCmdUI*)                (a command's state)
    // The window messages of the ON_WM_ entries, and notifications.
    AfxSig_is,       // int Handler(LPCREATESTRUCT)
    AfxSig_vM,       // void Handler()                      (a message)
    AfxSig_vwii,     // void Handler(UINT, int, int)
    AfxSig_vt,       // void Handler(UINT_PTR)
    AfxSig_vwp,      // void Handler(UINT, CPoint)
    AfxSig_vwww,     // void Handler(UINT, UINT, UINT)
    AfxSig_vWp,      // void Handler(CWnd*, CPoint)
    AfxSig_vW,       // void Handler(CWnd*)
    AfxSig_notify,   // void Handler(NMHDR*, LRESULT*)
    AfxSig_vwwS,     // void Handler(UINT, UINT, CScrollBar*)
    AfxSig_hv,       // HCURSOR Handler()
    AfxSig_bWww,     // BOOL Handler(CWnd*, UINT, UINT)
    AfxSig_vMMI,     // void Handler(MINMAXINFO*)
    AfxSig_vD,       // void Handler(HDROP)
    AfxSig_vwl,      // void Handler(UINT, LPARAM)
    AfxSig_vwWb,     // void Handler(UINT, CWnd*, BOOL)
    AfxSig_vbw,      // void Handler(BOOL, UINT)
    AfxSig_bwsp,     // BOOL Handler(UINT, short, CPoint)
    AfxSig_notifyw,  // void Handler(UINT nID, NMHDR*, LRESULT*)   (a range of controls)
    AfxSig_vWL,      // void Handler(WPARAM, LPARAM)                (a thread's message)
    AfxSig_hDWw,     // HBRUSH Handler(CDC*, CWnd*, UINT)
    AfxSig_bD,       // BOOL Handler(CDC*)
    AfxSig_vMwb,     // void Handler(CMenu*, UINT, BOOL)
};

// What a command target is asked by OnCmdMsg: to carry out the command,
// or to give its state (a menu item's, as the menu opens).
enum : int {
    CN_COMMAND = 0,
    CN_UPDATE_COMMAND_UI = -1,
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;              // window message; WM_COMMAND for command entries
    UINT nID;                   // command id, for WM_COMMAND entries
    UINT nLastID;               // last id of a range; nID for one command
    UINT nSig;                  // an AfxSig
    AFX_PMSG pfn;               // AfxSig_vv: the handler itself
    AFX_PMSGW pfnMessage;       // AfxSig_lwl: calls the handler on its object
    AFX_PMSG_RANGE pfnRange;    // AfxSig_vw
    AFX_PMSG_UPDATE pfnUpdate;  // AfxSig_cmdui
    // The notification code a control's entry takes (0 for commands,
    // which a button's click is too); the handler, of whichever signature
    // nSig names, is in pfn.
    UINT nCode;
    // A registered message's entry (ON_REGISTERED_MESSAGE): the variable
    // that holds the message's number, which RegisterWindowMessage gives
    // only as the program runs; null for every other entry.
    const UINT* pnRegisteredMessage;
};

// What a target that asks only whether a command has a handler is told:
// the object that would carry it out.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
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
            {0, 0, 0, AfxSig_end, nullptr, nullptr, nullptr, nullptr, 0, nullptr}}; \
        static const AFX_MSGMAP messageMap = {                           \
            &TheBaseClass::GetThisMessageMap, entries};                  \
        return &messageMap;                                              \
    }

// A command from a menu, an accelerator or a button's click.
#define ON_COMMAND(id, memberFxn)                                        \
    {WM_COMMAND, (UINT)(id), (UINT)(id), AfxSig_vv,                      \
     AFX_MAP_HANDLER(memberFxn, void()), nullptr, nullptr, nullptr, 0, nullptr},

// The commands id to idLast, handled as void memberFxn(UINT nID).
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                          \
    {WM_COMMAND, (UINT)(id), (UINT)(idLast), AfxSig_vw, nullptr, nullptr, \
     static_cast<AFX_PMSG_RANGE>(static_cast<void (ThisClass::*)(UINT)>(memberFxn)), nullptr, 0, nullptr},

// The state of command id (enabled, checked, its text), asked for as a
// menu that holds it opens, and for a status bar's pane of that id in the
// application's idle time: void memberFxn(CCmdUI* pCmdUI). The _RANGE form
// answers for the ids id to idLast (pCmdUI->m_nID says which).
#define ON_UPDATE_COMMAND_UI(id, memberFxn) ON_UPDATE_COMMAND_UI_RANGE(id, id, memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                \
    {WM_COMMAND, (UINT)(id), (UINT)(idLast), AfxSig_cmdui, nullptr, nullptr, \
     nullptr, static_cast<AFX_PMSG_UPDATE>(static_cast<void (ThisClass::*)(CCmdUI*)>(memberFxn)), 0, nullptr},

// Any window message, handled as LRESULT memberFxn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                   \
    {(UINT)(message), 0, 0, AfxSig_lwl,                                  \
     AFX_MAP_HANDLER(memberFxn, LRESULT(WPARAM, LPARAM)), nullptr, nullptr, nullptr, 0, nullptr},

// A message registered with RegisterWindowMessage, whose number is held by
// the UINT variable nMessageVariable (a static one, set as the program
// starts): LRESULT memberFxn(WPARAM, LPARAM). The variable is read as each
// message arrives.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)               \
    {0, 0, 0, AfxSig_lwl, AFX_MAP_HANDLER(memberFxn, LRESULT(WPARAM, LPARAM)), nullptr, nullptr, nullptr, 0, \
     &(nMessageVariable)},

// A message posted to the thread itself (PostThreadMessage, no window), in
// the map of a CWinThread or CWinApp: void memberFxn(WPARAM, LPARAM). The
// thread's message loop gives it to the map before anything else sees it.
#define ON_THREAD_MESSAGE(message, memberFxn)                            \
    {(UINT)(message), 0, 0, AfxSig_vWL, AFX_MAP_HANDLER(memberFxn, void(WPARAM, LPARAM)), nullptr, nullptr, \
     nullptr, 0, nullptr},
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn)        \
    {0, 0, 0, AfxSig_vWL, AFX_MAP_HANDLER(memberFxn, void(WPARAM, LPARAM)), nullptr, nullptr, nullptr, 0, \
     &(nMessageVariable)},

// ---- Window messages, control notifications and their reflection ----
//
// An entry names its handler by bare name (OnSize) or as &Class::Handler,
// the form the familiar wizards write; either is converted to the
// signature the entry calls. GCC forms a pointer to member from a bare
// name only with -fms-extensions, which the framework's target passes on
// to whatever compiles against it (the SDK's package does the same;
// mingw-w64's GCC has the mode on by default).
template <typename C, typename F>
using AfxMemberFn = F C::*;

template <typename F, typename T>
AFX_PMSG AfxMapHandler(F T::*pmf)
{
    // Kept as the base's pointer type, its bits copied, and copied back to
    // the entry's own signature (nSig) before the call.
    F CCmdTarget::*const pmfBase = static_cast<F CCmdTarget::*>(pmf);
    static_assert(sizeof pmfBase == sizeof(AFX_PMSG), "pointers to member functions have one size");
    AFX_PMSG pfn;
    std::memcpy(&pfn, &pmfBase, sizeof pfn);
    return pfn;
}

#define AFX_MAP_HANDLER(memberFxn, ...) \
    AfxMapHandler(static_cast<AfxMemberFn<ThisClass, __VA_ARGS__>>(memberFxn))

// Handlers are members written `afx_msg void OnSize(UINT, int, int);`.
#ifndef afx_msg
#define afx_msg
#endif

// A notification passed back to the control that sent it: its own
// object's map names it with the message moved by WM_REFLECT_BASE.
#define WM_REFLECT_BASE 0xBC00

// Sent in the application's idle time to the main window and each of its
// windows that has an object (wParam TRUE: disable what has no handler):
// a status bar asks its panes' update handlers then (ON_UPDATE_COMMAND_UI).
#define WM_IDLEUPDATECMDUI 0x0363

#define AFX_WM_ENTRY(message, sig, memberFxn, ...) \
    {(UINT)(message), 0, 0, (UINT)(sig), AFX_MAP_HANDLER(memberFxn, __VA_ARGS__), nullptr, nullptr, nullptr, 0, nullptr},

// The common messages, each to its handler of the familiar name; the
// base versions (CWnd) do what the system does (Default).
#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, AfxSig_is, &ThisClass::OnCreate, int(LPCREATESTRUCTA))
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, AfxSig_vM, &ThisClass::OnDestroy, void())
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, AfxSig_vM, &ThisClass::OnClose, void())
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, AfxSig_vwii, &ThisClass::OnSize, void(UINT, int, int))
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, AfxSig_vM, &ThisClass::OnPaint, void())
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, AfxSig_vt, &ThisClass::OnTimer, void(UINT_PTR))
#define ON_WM_LBUTTONDOWN() AFX_WM_ENTRY(WM_LBUTTONDOWN, AfxSig_vwp, &ThisClass::OnLButtonDown, void(UINT, CPoint))
#define ON_WM_LBUTTONUP() AFX_WM_ENTRY(WM_LBUTTONUP, AfxSig_vwp, &ThisClass::OnLButtonUp, void(UINT, CPoint))
#define ON_WM_LBUTTONDBLCLK() \
    AFX_WM_ENTRY(WM_LBUTTONDBLCLK, AfxSig_vwp, &ThisClass::OnLButtonDblClk, void(UINT, CPoint))
#define ON_WM_RBUTTONDOWN() AFX_WM_ENTRY(WM_RBUTTONDOWN, AfxSig_vwp, &ThisClass::OnRButtonDown, void(UINT, CPoint))
#define ON_WM_RBUTTONUP() AFX_WM_ENTRY(WM_RBUTTONUP, AfxSig_vwp, &ThisClass::OnRButtonUp, void(UINT, CPoint))
#define ON_WM_MOUSEMOVE() AFX_WM_ENTRY(WM_MOUSEMOVE, AfxSig_vwp, &ThisClass::OnMouseMove, void(UINT, CPoint))
#define ON_WM_KEYDOWN() AFX_WM_ENTRY(WM_KEYDOWN, AfxSig_vwww, &ThisClass::OnKeyDown, void(UINT, UINT, UINT))
#define ON_WM_KEYUP() AFX_WM_ENTRY(WM_KEYUP, AfxSig_vwww, &ThisClass::OnKeyUp, void(UINT, UINT, UINT))
#define ON_WM_CHAR() AFX_WM_ENTRY(WM_CHAR, AfxSig_vwww, &ThisClass::OnChar, void(UINT, UINT, UINT))
#define ON_WM_CONTEXTMENU() AFX_WM_ENTRY(WM_CONTEXTMENU, AfxSig_vWp, &ThisClass::OnContextMenu, void(CWnd*, CPoint))
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, AfxSig_vW, &ThisClass::OnSetFocus, void(CWnd*))
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, AfxSig_vW, &ThisClass::OnKillFocus, void(CWnd*))
// A scroll bar's, a slider's or a spin button's move: nSBCode the SB_ (or
// TB_) code, nPos the 16-bit position the message carries (a spin
// button's negative one as (short)nPos), pScrollBar the control's object
// (a CSliderCtrl or CSpinButtonCtrl too, cast back by the host), null for
// the window's own scroll bar.
#define ON_WM_HSCROLL() \
    AFX_WM_ENTRY(WM_HSCROLL, AfxSig_vwwS, &ThisClass::OnHScroll, void(UINT, UINT, CScrollBar*))
#define ON_WM_VSCROLL() \
    AFX_WM_ENTRY(WM_VSCROLL, AfxSig_vwwS, &ThisClass::OnVScroll, void(UINT, UINT, CScrollBar*))
// The icon shown while a minimised window without a class icon is dragged:
// HCURSOR OnQueryDragIcon(). A dialog answers it too (its procedure
// returns the handle itself, not through DWLP_MSGRESULT).
#define ON_WM_QUERYDRAGICON() AFX_WM_ENTRY(WM_QUERYDRAGICON, AfxSig_hv, &ThisClass::OnQueryDragIcon, HCURSOR())
// BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message): TRUE when the
// handler set the cursor itself.
#define ON_WM_SETCURSOR() \
    AFX_WM_ENTRY(WM_SETCURSOR, AfxSig_bWww, &ThisClass::OnSetCursor, BOOL(CWnd*, UINT, UINT))
#define ON_WM_GETMINMAXINFO() \
    AFX_WM_ENTRY(WM_GETMINMAXINFO, AfxSig_vMMI, &ThisClass::OnGetMinMaxInfo, void(MINMAXINFO*))
// void OnDropFiles(HDROP hDropInfo): the handler reads the files
// (DragQueryFile) and frees the drop (DragFinish); the base leaves it to the
// system's default, which frees nothing.
#define ON_WM_DROPFILES() AFX_WM_ENTRY(WM_DROPFILES, AfxSig_vD, &ThisClass::OnDropFiles, void(HDROP))
// void OnSysCommand(UINT nID, LPARAM lParam): nID with the system's four
// low bits as the message gives them (nID & 0xFFF0 is the SC_ command).
#define ON_WM_SYSCOMMAND() AFX_WM_ENTRY(WM_SYSCOMMAND, AfxSig_vwl, &ThisClass::OnSysCommand, void(UINT, LPARAM))
// void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized): nState
// WA_ACTIVE, WA_CLICKACTIVE or WA_INACTIVE; pWndOther the window losing or
// gaining the activation, or null.
#define ON_WM_ACTIVATE() AFX_WM_ENTRY(WM_ACTIVATE, AfxSig_vwWb, &ThisClass::OnActivate, void(UINT, CWnd*, BOOL))
// void OnShowWindow(BOOL bShow, UINT nStatus): nStatus 0 for ShowWindow,
// else SW_PARENTOPENING, SW_PARENTCLOSING...
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY(WM_SHOWWINDOW, AfxSig_vbw, &ThisClass::OnShowWindow, void(BOOL, UINT))
// BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt): the keys held
// (MK_), the turn in WHEEL_DELTA steps (forward positive), and the mouse in
// screen coordinates.
#define ON_WM_MOUSEWHEEL() \
    AFX_WM_ENTRY(WM_MOUSEWHEEL, AfxSig_bwsp, &ThisClass::OnMouseWheel, BOOL(UINT, short, CPoint))
// HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor): the brush a
// control (pWnd) of this window paints its background with, asked before
// it draws; pDC its context, whose text and background colours the handler
// may set; nCtlColor CTLCOLOR_EDIT, CTLCOLOR_STATIC, CTLCOLOR_BTN,
// CTLCOLOR_DLG... The one entry takes each of the WM_CTLCOLOR messages. A
// dialog's answer reaches the control as it is (not through
// DWLP_MSGRESULT); a brush the handler returns lives as long as the
// control may paint with it (a member CBrush, not a local one).
#define WM_CTLCOLOR 0x0019
#define ON_WM_CTLCOLOR() AFX_WM_ENTRY(WM_CTLCOLOR, AfxSig_hDWw, &ThisClass::OnCtlColor, HBRUSH(CDC*, CWnd*, UINT))
// BOOL OnEraseBkgnd(CDC* pDC): TRUE when the handler painted the
// background (the paint's fErase is then clear); the base paints the
// class's brush.
#define ON_WM_ERASEBKGND() AFX_WM_ENTRY(WM_ERASEBKGND, AfxSig_bD, &ThisClass::OnEraseBkgnd, BOOL(CDC*))
// void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu): a
// popup about to open, at position nIndex of its menu; a frame's handler
// calls CFrameWnd::OnInitMenuPopup to keep its items' update handlers.
#define ON_WM_INITMENUPOPUP() \
    AFX_WM_ENTRY(WM_INITMENUPOPUP, AfxSig_vMwb, &ThisClass::OnInitMenuPopup, void(CMenu*, UINT, BOOL))

// A control's notification (WM_COMMAND) of code wNotifyCode from control
// id, in the parent's map: void memberFxn(). A button's click is a
// command, so ON_BN_CLICKED and ON_COMMAND of one id are the same entry.
// The _RANGE form takes the controls id to idLast: void memberFxn(UINT nID).
#define ON_CONTROL(wNotifyCode, id, memberFxn)                           \
    {WM_COMMAND, (UINT)(id), (UINT)(id), AfxSig_vv, AFX_MAP_HANDLER(memberFxn, void()), \
     nullptr, nullptr, nullptr, (UINT)(wNotifyCode), nullptr},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)             \
    {WM_COMMAND, (UINT)(id), (UINT)(idLast), AfxSig_vw, nullptr, nullptr, \
     static_cast<AFX_PMSG_RANGE>(static_cast<void (ThisClass::*)(UINT)>(memberFxn)), nullptr, \
     (UINT)(wNotifyCode), nullptr},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)

// A WM_NOTIFY of code wNotifyCode from control id, in the parent's map:
// void memberFxn(NMHDR* pNMHDR, LRESULT* pResult); *pResult is what the
// message answers (0 unless the handler sets it). The _RANGE form takes
// the controls id to idLast: void memberFxn(UINT nID, NMHDR*, LRESULT*).
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                            \
    {WM_NOTIFY, (UINT)(id), (UINT)(id), AfxSig_notify,                   \
     AFX_MAP_HANDLER(memberFxn, void(NMHDR*, LRESULT*)), nullptr, nullptr, nullptr, (UINT)(wNotifyCode), nullptr},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)              \
    {WM_NOTIFY, (UINT)(id), (UINT)(idLast), AfxSig_notifyw,              \
     AFX_MAP_HANDLER(memberFxn, void(UINT, NMHDR*, LRESULT*)), nullptr, nullptr, nullptr, (UINT)(wNotifyCode), \
     nullptr},

// The same notifications in the control's own map, which is asked first:
// what the control's class takes does not reach its parent's map.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                       \
    {WM_REFLECT_BASE + WM_COMMAND, 0, 0, AfxSig_vv, AFX_MAP_HANDLER(memberFxn, void()), \
     nullptr, nullptr, nullptr, (UINT)(wNotifyCode), nullptr},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                        \
    {WM_REFLECT_BASE + WM_NOTIFY, 0, 0, AfxSig_notify,                   \
     AFX_MAP_HANDLER(memberFxn, void(NMHDR*, LRESULT*)), nullptr, nullptr, nullptr, (UINT)(wNotifyCode), nullptr},
// ---- end of window messages and notifications ----

// The state of one command's user interface, as a menu opens: an update
// handler says whether the item is enabled, checked, and what it reads.
// A menu item whose command has neither an update handler nor a command
// handler anywhere on the route is disabled.
class AFX_API CCmdUI {
public:
    CCmdUI();
    virtual ~CCmdUI();

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);  // 0 unchecked, 1 checked
    // Checked as one of a group: a menu item with a bullet; a toolbar's
    // button or a status bar's pane as SetCheck.
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(const char* pszText);

    // Asks pTarget (and the route it passes the question on to) for the
    // state; true when some update handler answered.
    bool DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

    UINT m_nID;
    UINT m_nIndex;     // the item's position in m_hMenu
    UINT m_nIndexMax;  // the menu's item count; a handler that adds or removes items sets both
    HMENU m_hMenu;     // the popup that holds the item, or null
    CWnd* m_pOther;    // the window whose part the item is (a status bar), or null
    bool m_bEnableChanged;
    bool m_bContinueRouting;  // set by a handler that lets the route go on
};

class AFX_API CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    ~CCmdTarget() override;

    // Routes command nID: nCode CN_COMMAND carries it out (pExtra null),
    // as a control's notification code (a positive one) is carried out by
    // the entry of that code (ON_CONTROL, ON_EN_CHANGE and the like),
    // or, with pHandlerInfo, only tells which object would (nothing is
    // called); CN_UPDATE_COMMAND_UI asks its state (pExtra the CCmdUI*).
    // True when a handler of the route took it. A command target passes
    // what its own map does not take on along its route (a view to its
    // document, a frame to its view first, the main frame to the
    // application).
    virtual bool OnCmdMsg(UINT nID, int nCode = CN_COMMAND, void* pExtra = nullptr,
                          AFX_CMDHANDLERINFO* pHandlerInfo = nullptr);

protected:
    // Finds the entry for a message (and, for WM_COMMAND, an id), walking
    // from this class's map to the root; null when none matches.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nID) const;
    // The entry of a notification: of message nMessage (WM_NOTIFY, or a
    // reflected one), code nCode, and a range that holds nID unless
    // bAnyID (a reflected entry names no id).
    const AFX_MSGMAP_ENTRY* FindNotifyEntry(UINT nMessage, UINT nID, UINT nCode, bool bAnyID) const;

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

class AFX_API CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    // An object destroyed while its window lives detaches the window
    // first and then destroys it, in the destructor of each framework
    // class that holds state its handlers use: no handler of the object,
    // and no PostNcDestroy, runs on an object half destroyed.
    ~CWnd() override;

    // The handle is null or a window's; the dump adds the handle and the
    // window's text.
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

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
    // The message this thread's handler is handling now (its window,
    // message, wParam and lParam; the time and point are the system's last
    // ones): a command's handler sees WM_COMMAND with its id in wParam's
    // low word, however the command came (a menu, a button, OnCmdMsg
    // called by code). Zeros outside any handler.
    static const MSG* GetCurrentMessage();

    bool Attach(HWND hWndNew);
    HWND Detach();

    // Makes a window attached to this object from its first message on.
    // A null class name gives the framework's own window class, whose
    // window procedure routes messages through the message map. An
    // exception raised while the window was made (by a handler of
    // WM_CREATE, say) is thrown from here, and no window is left.
    // A window of another class (a control's, say) is subclassed: its
    // messages pass through the object's message map too, and what the map
    // does not take goes to the class's own procedure (DefaultProc).
    // PreCreateWindow may change the class, styles and size first.
    bool CreateEx(DWORD dwExStyle, const char* pszClassName, const char* pszWindowName, DWORD dwStyle,
                  int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenuOrID);
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    virtual bool DestroyWindow();

    // Attaches an existing window and routes its messages through this
    // object, the window's own procedure behind it; Detach gives the
    // window its procedure back.
    bool SubclassWindow(HWND hWnd);

    // The message loop offers each message to the window it is for, its
    // parents up to the top-level window, then the main window
    // (CWinThread::PreTranslateMessage): true when it was taken (an
    // accelerator, a dialog's key) and must not be dispatched.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE)
    {
        ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
    }
    void GetClientRect(RECT* pRect) const { ::GetClientRect(m_hWnd, pRect); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

    // While the object's window is being made (CreateEx, and a child
    // frame's creation by its client). A window that fails to be made is
    // destroyed meanwhile, and an object that deletes itself with its
    // window does not then: whoever made it learns of the failure from
    // the call and deletes it.
    bool IsCreating() const { return m_nCreating > 0; }
    void SetWindowText(const char* pszString);
    void GetWindowText(CString& rString) const;
    CWnd* GetDlgItem(int nID) const;

    // Centres the window over its owner, or over the screen's work area
    // when it has none; kept inside that work area.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);

    // ---- What hosts reach for on a window and its controls ----
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void InvalidateRect(const RECT* lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
    void MoveWindow(const RECT* lpRect, BOOL bRepaint = TRUE)
    {
        ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                     bRepaint);
    }
    void GetWindowRect(RECT* pRect) const { ::GetWindowRect(m_hWnd, pRect); }
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
    int GetWindowText(char* lpszStringBuf, int nMaxCount) const
    {
        return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
    }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    void SetDlgItemText(int nID, const char* pszString) { ::SetDlgItemTextA(m_hWnd, nID, pszString); }
    int GetDlgItemText(int nID, CString& rString) const;
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    // The font the window draws its text with (WM_SETFONT); GetFont gives
    // it as a temporary object, null for the system's font. The window
    // does not own the font: it must live as long as the window uses it.
    void SetFont(HFONT hFont, BOOL bRedraw = TRUE)
    {
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), bRedraw);
    }
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    // The client area's context (GetDC) or the whole window's
    // (GetWindowDC), as a temporary object; each is given back with
    // ReleaseDC. CClientDC and CWindowDC do both in one scope.
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);
    // The window's menu bar and its system menu, as temporary objects
    // unless an object holds them; SetMenu does not give the old menu's
    // ownership away (the caller destroys it). GetSystemMenu(TRUE) puts
    // the system's own back and gives null.
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    CMenu* GetSystemMenu(BOOL bRevert) const;
    void DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
    // A timer whose WM_TIMER comes to this window (OnTimer), or to
    // lpfnTimer when one is given; nonzero when it was set.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr)
    {
        return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
    }
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
    // Routes the messages of a dialog's control through this object (a
    // control class's, say): the control of id nID of pParent.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    // The mouse: SetCapture gives the window every mouse message until the
    // capture is released (::ReleaseCapture) or taken by another window;
    // GetCapture the window that holds it on this thread, or null.
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }

    // Painting. RedrawWindow's rectangle and region name what to redraw
    // (both null: the whole window).
    BOOL RedrawWindow(const RECT* lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void ValidateRect(const RECT* lpRect) { ::ValidateRect(m_hWnd, lpRect); }
    void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE);
    void ValidateRgn(CRgn* pRgn);
    BOOL GetUpdateRect(RECT* lpRect, BOOL bErase = FALSE) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }
    // The region still to paint, copied into pRgn (which must exist:
    // CreateRectRgn(0, 0, 0, 0)); its kind, or ERROR.
    int GetUpdateRgn(CRgn* pRgn, BOOL bErase = FALSE) const;

    // State and placement.
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }
    // Takes the styles in dwRemove away and gives those in dwAdd; nFlags,
    // when not 0, are SetWindowPos's (SWP_FRAMECHANGED, say) for a change
    // that shows in the frame. False when the styles were already so.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    // pWndInsertAfter a window, or one of the places &wndTop, &wndBottom,
    // &wndTopMost, &wndNoTopMost (the system's HWND_TOP...), or null.
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;
    void ClientToScreen(POINT* lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
    void ClientToScreen(RECT* lpRect) const;
    void ScreenToClient(POINT* lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
    void ScreenToClient(RECT* lpRect) const;
    // The nearest parent that is a frame (CFrameWnd), or null.
    CFrameWnd* GetParentFrame() const;
    CWnd* GetTopLevelParent() const;

    // The window's icon: bBigIcon TRUE the large one (Alt+Tab), FALSE the
    // small one (its caption); the icon it had, or null. The window does
    // not own the icon: one loaded from a module is shared and stays.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon)
    {
        return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL,
                                                   reinterpret_cast<LPARAM>(hIcon)));
    }
    HICON GetIcon(BOOL bBigIcon) const
    {
        return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL));
    }

    // A dialog's or a parent's controls by id.
    // The number in control nID: *lpTrans FALSE (and 0) when its text is
    // not one (an empty field, letters) or does not fit.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const
    {
        return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
    }
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    void CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
    UINT IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
    // Checks nIDCheckButton and clears the rest of nIDFirstButton to
    // nIDLastButton; GetCheckedRadioButton gives the checked one, or 0.
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
    {
        ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
    }
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
    }

    // The window's own scroll bars (nBar SB_HORZ or SB_VERT; SB_CTL for a
    // scroll bar control's own, which CScrollBar's members use).
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }
    int GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE)
    {
        ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
    }
    void GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const
    {
        ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
    }
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE) { ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow); }
    BOOL SetScrollInfo(int nBar, SCROLLINFO* lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, SCROLLINFO* lpScrollInfo, UINT nMask = SIF_ALL) const;
    // The largest position the thumb can take: the range's end less the
    // page, less one, when a page is set.
    int GetScrollLimit(int nBar) const;

    // Sends the message to every child (bDeep: and their children), or
    // only to those with an object of their own (bOnlyPerm).
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = FALSE);
    // ---- end of the hosts' helpers ----

    HWND m_hWnd;

    // Who deletes the object. Frames, child frames and views delete
    // themselves once their window is destroyed, whoever destroys it (the
    // user closing it, DestroyWindow, the parent's end): their constructors
    // set the flag. An object of those classes kept anywhere else (on the
    // stack, as a member of another object, in a container) says so before
    // its window is made, by setting m_bAutoDelete to FALSE; it is then
    // left alone and its owner destroys it. A plain CWnd, a dialog and a
    // status bar (nearly always a member of its frame) start with FALSE; one
    // made with new sets TRUE to be deleted with its window. The flag is
    // stated, never guessed: the framework does not look at where an
    // object lives.
    BOOL m_bAutoDelete;

    // Handles one message: through the message map, else by DefaultProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // What the system does with a message that the map does not handle.
    virtual LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Routes a message through the message map; false when nothing in the
    // map handles it.
    virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A command (code 0 from a menu, 1 from an accelerator) goes to
    // OnCmdMsg; so does a control's notification, by its code (a button's
    // click, code 0, is a command), once the control's own object has
    // declined it (OnChildNotify).
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    // A notification (WM_COMMAND or WM_NOTIFY) that this control sent its
    // parent, offered to the control's object before the parent's map;
    // true when the control's object took it. The base looks up the reflected entries (ReflectChildNotify).
    virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // ---- Notifications and the handlers of the ON_WM_ entries ----
    // A WM_NOTIFY: the control's own object first (OnChildNotify, and
    // through it the ON_NOTIFY_REFLECT entries), else the map's ON_NOTIFY
    // entry of the control's id and code; true when one took it.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The control's side of a notification its parent did not handle: the
    // ON_CONTROL_REFLECT or ON_NOTIFY_REFLECT entry of its code.
    bool ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // What the system does with the message being handled: a handler of an
    // ON_WM_ entry calls it (through its base version) to keep that.
    LRESULT Default();

    // The base handlers each do what the system does with the message. A
    // derived class declares its own of the same name and signature, and
    // names the message in its map (ON_WM_SIZE() and so on).
    afx_msg int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    // ---- end of notifications and handlers ----

    // Called for the last message a window receives, once the object is
    // detached from the handle: an object whose m_bAutoDelete is set
    // deletes itself here, unless the window is going because it could not
    // be made (IsCreating).
    virtual void PostNcDestroy();

    WNDPROC m_pfnSuper;  // the procedure of a subclassed window, or null
    int m_nCreating;     // creations of this object's window under way

    DECLARE_MESSAGE_MAP()

private:
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);

    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
};

// The window procedure of the framework's window class; it lets no
// exception out (see above).
AFX_API LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

#pragma pop_macro("new")
