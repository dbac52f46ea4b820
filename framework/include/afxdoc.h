// Documents, views and frame windows.
//
//   CDocument     what the user works on, with its file's path
//   CView         a child window that shows one document
//   CFrameWnd     a frame window with an active view
//   CMDIFrameWnd  a frame that holds child frames (multiple documents)
//   CMDIChildWnd  one child frame of a CMDIFrameWnd
#pragma once

#include "afxwnd.h"

class CFrameWnd;

class AFX_API CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const char* pszPathName);

    CString m_strPathName;  // full path of the document's file; empty until saved
};

class AFX_API CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    // Makes the view's window in a frame and shows pDocument in it; the
    // view becomes the frame's active view.
    bool Create(CFrameWnd* pFrame, CDocument* pDocument);

    CDocument* GetDocument() const { return m_pDocument; }

    CDocument* m_pDocument;

private:
    CFrameWnd* m_pFrame;
};

class AFX_API CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    bool Create(const char* pszTitle, DWORD dwStyle = WS_OVERLAPPEDWINDOW, HWND hWndParent = nullptr);

    // The frame whose view the user works in: this one, for a frame that
    // holds no child frames.
    virtual CFrameWnd* GetActiveFrame();
    // The document of the active view, or null.
    virtual CDocument* GetActiveDocument();

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pView);

private:
    CView* m_pViewActive;
};

class AFX_API CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    // Makes the frame and its MDI client window.
    bool Create(const char* pszTitle, DWORD dwStyle = WS_OVERLAPPEDWINDOW);

    // The active child frame; the frame itself while no child is open.
    CFrameWnd* GetActiveFrame() override;

    HWND m_hWndMDIClient;

protected:
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class AFX_API CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIChildWnd)
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // Opens the child in pFrame's client area; it becomes the active child.
    bool Create(const char* pszTitle, CMDIFrameWnd* pFrame);
    bool DestroyWindow() override;
    void MDIActivate();

protected:
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND m_hWndMDIClient;
};
