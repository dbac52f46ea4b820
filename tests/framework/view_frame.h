// A frame with a view of the test's class, made as a document type makes
// them, for the view tests.
#pragma once

#include <afxwin.h>

#include "tests/framework/view_ids.h"
#include "tests/support/take_quit.h"
#include "tests/support/watchdog.h"

namespace qvtest {

// A frame with a view of class V for a document of the test's, made as a
// document type makes them, and ended with the test.
template <typename V, typename D = CDocument>
class Framed {
public:
    Framed()
    {
        m_doc.m_bAutoDelete = FALSE;
        m_pFrame = new CFrameWnd;
        CCreateContext context = {RUNTIME_CLASS(V), &m_doc, nullptr};
        if (!m_pFrame->LoadFrame(IDR_VIEW_FRAME, WS_OVERLAPPEDWINDOW, nullptr, &context)) {
            delete m_pFrame;
            m_pFrame = nullptr;
            return;
        }
        m_hFrame = m_pFrame->GetSafeHwnd();
        m_pView = static_cast<V*>(m_pFrame->GetActiveView());
        ::SetWindowPos(m_hFrame, nullptr, 20, 20, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
        ::ShowWindow(m_hFrame, SW_SHOWNOACTIVATE);
    }
    ~Framed()
    {
        if (m_hFrame != nullptr && ::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        qvtest::TakeQuit();
    }
    Framed(const Framed&) = delete;
    Framed& operator=(const Framed&) = delete;

    bool Made() const { return m_pView != nullptr; }
    V* View() const { return m_pView; }
    D& Doc() { return m_doc; }
    HWND Hwnd() const { return m_pView->GetSafeHwnd(); }
    HWND Frame() const { return m_hFrame; }

    // The view's client area with no scroll bar: what it has now, and the
    // bars' room given back.
    CSize Room() const
    {
        RECT rc;
        ::GetClientRect(Hwnd(), &rc);
        const LONG dwStyle = ::GetWindowLongA(Hwnd(), GWL_STYLE);
        return CSize(rc.right + ((dwStyle & WS_VSCROLL) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0),
                     rc.bottom + ((dwStyle & WS_HSCROLL) ? ::GetSystemMetrics(SM_CYHSCROLL) : 0));
    }
    // Sizes the frame so that the view's room is cx by cy.
    void SetRoom(int cx, int cy)
    {
        RECT rc;
        ::GetWindowRect(m_hFrame, &rc);
        const CSize room = Room();
        ::SetWindowPos(m_hFrame, nullptr, 0, 0, rc.right - rc.left + cx - room.cx,
                       rc.bottom - rc.top + cy - room.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CSize Client() const
    {
        RECT rc;
        ::GetClientRect(Hwnd(), &rc);
        return CSize(rc.right, rc.bottom);
    }

private:
    qvtest::Watchdog m_watchdog;
    D m_doc;
    CFrameWnd* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    V* m_pView = nullptr;
};

}  // namespace qvtest
