// Device contexts, GDI objects and menus.
//
//   CDC         a device context: the output context drawing goes to
//               (m_hDC) and the attribute context queries read (m_hAttribDC)
//   CPaintDC    the context of a WM_PAINT (BeginPaint ... EndPaint)
//   CClientDC   a window's client area (GetDC ... ReleaseDC)
//   CWindowDC   a whole window, its frame too (GetWindowDC ... ReleaseDC)
//   CGdiObject  a GDI object: the base of the six below
//   CPen, CBrush, CFont, CBitmap, CPalette, CRgn
//   CMenu       a menu or a popup menu
//
// Ownership. An object owns the handle it made or was given (Create...,
// Load..., Attach) and gives it back as it goes: a CDC deletes its context
// (DeleteDC), a GDI object its object (DeleteObject), a CMenu its menu
// (DestroyMenu); Detach lets the handle go without that. CPaintDC, CClientDC
// and CWindowDC give their context back to the window (EndPaint, ReleaseDC)
// instead. Delete a GDI object only once no context holds it selected: put
// back what SelectObject returned first.
//
// Temporary objects. FromHandle of a handle that no object of this thread
// holds, the previous object that SelectObject returns, GetSubMenu's popup
// and the like give a temporary object: it owns nothing (its handle is
// never deleted through it), and it lives until the thread's idle time
// (CWinThread::OnIdle calls DeleteTempMap), so a host keeps no pointer to
// one across messages and never deletes one. Each thread has its own maps,
// one per kind (contexts, GDI objects, menus), as it has for windows.
//
// A GDI object's temporary is of the class of the object's kind (a pen's is
// a CPen, a font's a CFont), so the casts of SelectObject's results hold.
// A stock object (CreateStockObject, SelectStockObject) belongs to the
// system and to every context: an object may hold one, and deleting it
// deletes nothing.
#pragma once

#pragma push_macro("new")  // a source's #define new DEBUG_NEW, put aside (afxdiag.h)
#undef new

#include "afxcore.h"
#include "afxstr.h"
#include "afxtypes.h"
#include "afxwnd.h"

class CBitmap;
class CBrush;
class CDC;
class CFont;
class CGdiObject;
class CPalette;
class CPen;
class CRgn;

// ---- GDI objects ----

class AFX_API CGdiObject : public CObject {
    DECLARE_DYNCREATE(CGdiObject)
public:
    CGdiObject();
    // Deletes the object it holds (DeleteObject).
    ~CGdiObject() override;

    HGDIOBJ m_hObject;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }

    // The object of a handle: the permanent one of this thread, else a
    // temporary of the class of the handle's kind; null for a null handle.
    // Throws CMemoryException when the map cannot grow.
    static CGdiObject* FromHandle(HGDIOBJ hObject);
    static CGdiObject* FromHandlePermanent(HGDIOBJ hObject);
    static void DeleteTempMap();
    // False for a null handle, an object that holds one already, or a
    // handle that another object of this thread holds.
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    // Deletes the object it holds; false when it held none or the system
    // refused (an object selected into a context).
    BOOL DeleteObject();

    // The object's description (LOGPEN, LOGBRUSH, LOGFONT, BITMAP, a
    // palette's entry count): the bytes written, 0 on failure.
    int GetObject(int nCount, LPVOID lpObject) const;
    // OBJ_PEN, OBJ_BRUSH...; 0 for none.
    UINT GetObjectType() const;
    // A stock object of the system (WHITE_BRUSH, BLACK_PEN, SYSTEM_FONT...).
    BOOL CreateStockObject(int nIndex);
    // A brush's origin or a palette's mapping set again at the next select.
    BOOL UnrealizeObject();
    BOOL operator==(const CGdiObject& obj) const { return obj.m_hObject == m_hObject; }
    BOOL operator!=(const CGdiObject& obj) const { return obj.m_hObject != m_hObject; }

protected:
    // Takes a handle just made: the object's from now on, or deleted again
    // (and false) when it was null or the object cannot take it.
    BOOL Adopt(HGDIOBJ hMade);

private:
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
};

class AFX_API CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen();
    // A pen made at once; CResourceException when the system refuses.
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0, const DWORD* lpStyle = nullptr);

    static CPen* FromHandle(HPEN hPen);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    // A geometric or cosmetic pen (ExtCreatePen): PS_GEOMETRIC | PS_SOLID |
    // PS_ENDCAP_FLAT..., its brush, and PS_USERSTYLE's dashes.
    BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
                   const DWORD* lpStyle = nullptr);
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen);
    int GetLogPen(LOGPEN* pLogPen) const;
    int GetExtLogPen(EXTLOGPEN* pLogPen) const;
};

class AFX_API CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush();
    // Brushes made at once (solid, hatched, of a bitmap's pattern);
    // CResourceException when the system refuses.
    explicit CBrush(COLORREF crColor);
    CBrush(int nIndex, COLORREF crColor);
    explicit CBrush(CBitmap* pBitmap);

    static CBrush* FromHandle(HBRUSH hBrush);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

    BOOL CreateSolidBrush(COLORREF crColor);
    // nIndex HS_HORIZONTAL, HS_CROSS...
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
    // The system's brush of colour nIndex (COLOR_WINDOW...), which deleting
    // leaves alone.
    BOOL CreateSysColorBrush(int nIndex);
    int GetLogBrush(LOGBRUSH* pLogBrush) const;
};

class AFX_API CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    CFont();

    static CFont* FromHandle(HFONT hFont);
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }

    BOOL CreateFontIndirect(const LOGFONTA* lpLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename);
    // A font of nPointSize tenths of a point (120: 12 points) for the
    // context pDC, in its logical units (its mapping mode); the screen's
    // when pDC is null.
    BOOL CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC = nullptr);
    // The same with lfHeight in tenths of a point.
    BOOL CreatePointFontIndirect(const LOGFONTA* lpLogFont, CDC* pDC = nullptr);
    int GetLogFont(LOGFONTA* pLogFont) const;
};

class AFX_API CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap();

    static CBitmap* FromHandle(HBITMAP hBitmap);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    // A bitmap of the resource chain.
    BOOL LoadBitmap(LPCSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource);
    // One of the system's (OBM_CHECK...).
    BOOL LoadOEMBitmap(UINT nIDBitmap);
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateBitmapIndirect(LPBITMAP lpBitmap);
    // A bitmap of the format of pDC (the screen's when null).
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight);

    int GetBitmap(BITMAP* pBitMap) const;
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits);
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const;
    // A size a host records with the bitmap, in 0.1 mm (drawing ignores it).
    CSize SetBitmapDimension(int nWidth, int nHeight);
    CSize GetBitmapDimension() const;
};

class AFX_API CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    CPalette();

    static CPalette* FromHandle(HPALETTE hPalette);
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }

    BOOL CreatePalette(LPLOGPALETTE lpLogPalette);
    BOOL CreateHalftonePalette(CDC* pDC);
    int GetEntryCount() const;
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const;
    UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors);
    void AnimatePalette(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors);
    UINT GetNearestPaletteIndex(COLORREF crColor) const;
    BOOL ResizePalette(UINT nNumEntries);
};

class AFX_API CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    CRgn();

    static CRgn* FromHandle(HRGN hRgn);
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }

    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgnIndirect(LPCRECT lpRect);
    // nPolyFillMode ALTERNATE or WINDING.
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nPolyFillMode);
    BOOL CreatePolyPolygonRgn(const POINT* lpPoints, const INT* lpPolyCounts, int nCount, int nPolyFillMode);
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3);

    // This region becomes pRgn1 combined with pRgn2 (RGN_AND, RGN_OR,
    // RGN_XOR, RGN_DIFF; RGN_COPY takes pRgn1 alone); the region's kind
    // (NULLREGION, SIMPLEREGION, COMPLEXREGION) or ERROR. This region must
    // exist already (CreateRectRgn(0, 0, 0, 0), say).
    int CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode);
    int CopyRgn(CRgn* pRgnSrc);
    BOOL EqualRgn(CRgn* pRgn) const;
    int OffsetRgn(int x, int y);
    int OffsetRgn(POINT point);
    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(LPCRECT lpRect);
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT point) const;
    BOOL RectInRegion(LPCRECT lpRect) const;
    int GetRgnBox(LPRECT lpRect) const;
};

// ---- Device contexts ----

// The drawing goes to m_hDC; what a drawing asks of the context (the text's
// extent and metrics, the device's capabilities, the clip box, the mapping
// of points) is read from m_hAttribDC. The two are the same context but in
// a class that splits them (a print preview draws on the screen what it
// measures on the printer); the members that set state set it in both, and
// are virtual, as are the ones that put out text, so that such a class can
// take them.
class AFX_API CDC : public CObject {
    DECLARE_DYNCREATE(CDC)
public:
    CDC();
    // Deletes the context it holds (DeleteDC); the window contexts below
    // give theirs back instead.
    ~CDC() override;

    HDC m_hDC;
    HDC m_hAttribDC;
    BOOL m_bPrinting;  // drawing for the printer or a preview of it

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    // The window whose context this is, or null (a memory or a printer's).
    CWnd* GetWindow() const;
    BOOL IsPrinting() const { return m_bPrinting; }

    // The object of a context: the permanent one of this thread, else a
    // temporary; null for a null handle.
    static CDC* FromHandle(HDC hDC);
    static void DeleteTempMap();
    // Takes the context as both m_hDC and m_hAttribDC. False for a null
    // handle, an object that holds one already, or a context that another
    // object of this thread holds.
    BOOL Attach(HDC hDC);
    HDC Detach();
    virtual void SetAttribDC(HDC hDC);
    virtual void SetOutputDC(HDC hDC);
    virtual void ReleaseAttribDC();
    virtual void ReleaseOutputDC();

    BOOL CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData);
    BOOL CreateIC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData);
    // A memory context like pDC's (the screen's when null), holding a 1x1
    // monochrome bitmap until a bitmap is selected.
    BOOL CreateCompatibleDC(CDC* pDC);
    // Deletes the context it holds; false when it held none.
    BOOL DeleteDC();

    // ---- State (both contexts) ----
    virtual int SaveDC();
    // nSavedDC a level SaveDC gave, or -1 for the last.
    virtual BOOL RestoreDC(int nSavedDC);

    // Each gives the object it replaced: the permanent object that held
    // it, else a temporary; null when the selection failed.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    virtual CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectObject(CGdiObject* pObject);
    // A region is copied as the clip region: its kind (SIMPLEREGION...) or
    // ERROR, as SelectClipRgn.
    int SelectObject(CRgn* pRgn);
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    virtual CGdiObject* SelectStockObject(int nIndex);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* GetCurrentPalette() const;

    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette();

    virtual COLORREF SetTextColor(COLORREF crColor);
    virtual COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetTextColor() const;
    COLORREF GetBkColor() const;
    // OPAQUE or TRANSPARENT.
    int SetBkMode(int nBkMode);
    int GetBkMode() const;
    // R2_COPYPEN, R2_XORPEN, R2_NOT...
    int SetROP2(int nDrawMode);
    int GetROP2() const;
    int SetPolyFillMode(int nPolyFillMode);
    int GetPolyFillMode() const;
    int SetStretchBltMode(int nStretchMode);
    int GetStretchBltMode() const;
    UINT SetTextAlign(UINT nFlags);
    UINT GetTextAlign() const;
    int SetTextCharacterExtra(int nCharExtra);
    CPoint GetCurrentPosition() const;

    // ---- Mapping modes and coordinates ----
    virtual int SetMapMode(int nMapMode);
    int GetMapMode() const;
    virtual CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CPoint GetViewportOrg() const;
    virtual CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    virtual CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    CSize GetViewportExt() const;
    virtual CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    virtual CPoint OffsetWindowOrg(int nWidth, int nHeight);
    CPoint GetWindowOrg() const;
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    virtual CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    CSize GetWindowExt() const;

    // Logical to device units and back, by the attribute context's mapping.
    // A size is a distance: it keeps its sign whichever way the axes run.
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    void LPtoDP(LPRECT lpRect) const;
    void LPtoDP(LPSIZE lpSize) const;
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    void DPtoLP(LPRECT lpRect) const;
    void DPtoLP(LPSIZE lpSize) const;
    // Sizes in 0.01 mm (an OLE object's, a bitmap's dimension) to and
    // from device and logical units.
    void HIMETRICtoDP(LPSIZE lpSize) const;
    void DPtoHIMETRIC(LPSIZE lpSize) const;
    void HIMETRICtoLP(LPSIZE lpSize) const;
    void LPtoHIMETRIC(LPSIZE lpSize) const;

    // ---- Clipping ----
    virtual int SelectClipRgn(CRgn* pRgn);
    // nMode RGN_AND, RGN_COPY...; a null pRgn with RGN_COPY clips nothing.
    int SelectClipRgn(CRgn* pRgn, int nMode);
    virtual int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    virtual int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect);
    virtual int OffsetClipRgn(int x, int y);
    int GetClipBox(LPRECT lpRect) const;
    BOOL PtVisible(int x, int y) const;
    BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
    BOOL RectVisible(LPCRECT lpRect) const;

    // ---- Lines and shapes (with the pen and brush selected) ----
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Polyline(const POINT* lpPoints, int nCount);
    BOOL PolyBezier(const POINT* lpPoints, int nCount);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL RoundRect(LPCRECT lpRect, POINT point);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect);
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Pie(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Chord(LPCRECT lpRect, POINT ptStart, POINT ptEnd);

    // ---- Rectangles and regions (with a brush or colour given) ----
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void InvertRect(LPCRECT lpRect);
    // A rectangle of one colour; the background colour is put back after.
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    // A one-pixel frame, its top and left lines of clrTopLeft, its right
    // and bottom of clrBottomRight (a raised or sunken edge).
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // The dotted frame of a focused item; drawn again, it goes (XOR).
    void DrawFocusRect(LPCRECT lpRect);
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
    BOOL DrawIcon(int x, int y, HICON hIcon);
    BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
    BOOL InvertRgn(CRgn* pRgn);
    BOOL PaintRgn(CRgn* pRgn);

    // ---- Pixels and bitmaps ----
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
    BOOL SetPixelV(int x, int y, COLORREF crColor);
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
    // pSrcDC may be null for a raster operation without a source
    // (PATCOPY, BLACKNESS...).
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop);
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);

    // ---- Text ----
    virtual BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount,
                            LPINT lpDxWidths);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths);
    virtual CSize TabbedTextOut(int x, int y, LPCSTR lpszString, int nCount, int nTabPositions,
                                LPINT lpnTabStopPositions, int nTabOrigin);
    // The height of the text drawn (DT_CALCRECT: measured, nothing drawn,
    // lpRect set to fit).
    virtual int DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    // Measures on the attribute context; the Output forms on the output one.
    CSize GetTextExtent(LPCSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    CSize GetOutputTextExtent(LPCSTR lpszString, int nCount) const;
    CSize GetOutputTextExtent(const CString& str) const;
    CSize GetTabbedTextExtent(LPCSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const;
    BOOL GetTextMetrics(LPTEXTMETRICA lpMetrics) const;
    BOOL GetOutputTextMetrics(LPTEXTMETRICA lpMetrics) const;
    int GetTextFace(int nCount, LPSTR lpszFacename) const;
    int GetTextFace(CString& rString) const;
    BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const;

    // ---- The device ----
    int GetDeviceCaps(int nIndex) const;

    // ---- Printing (on a printer's context) ----
    int StartDoc(LPDOCINFOA lpDocInfo);
    int StartDoc(LPCSTR lpszDocName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();
    int SetAbortProc(BOOL(CALLBACK* lpfn)(HDC, int));
    virtual int Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData);
    int ExtEscape(int nEscape, int nInputSize, LPCSTR lpszInputData, int nOutputSize, LPSTR lpszOutputData);

private:
    // The handle the contexts gave back, or null.
    HGDIOBJ SelectBoth(HGDIOBJ hObject);

    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
};

// The context of one WM_PAINT, taken in the window's OnPaint: the update
// region is validated and the context given back (EndPaint) as the object
// goes. The constructor throws CResourceException when the system gives
// no context.
class AFX_API CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;  // what BeginPaint gave: the rectangle to paint, fErase

protected:
    HWND m_hWnd;
};

// The context of a window's client area (GetDC), given back as the object
// goes (ReleaseDC); a null pWnd gives the screen's. Throws
// CResourceException when the system gives none.
class AFX_API CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

// The context of a whole window, its caption and borders too
// (GetWindowDC); as CClientDC otherwise.
class AFX_API CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};

// ---- Menus ----

// A menu owned by its object, destroyed as it goes (DestroyMenu). A popup
// appended to another menu belongs to that menu from then on (destroying
// the menu destroys it): Detach its object, or keep the popup's object
// only until the menu is given away. GetSubMenu and FromHandle give
// temporary objects.
class AFX_API CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu();
    ~CMenu() override;

    HMENU m_hMenu;
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    static CMenu* FromHandle(HMENU hMenu);
    static CMenu* FromHandlePermanent(HMENU hMenu);
    static void DeleteTempMap();
    // False for a null handle, an object that holds one already, or a menu
    // that another object of this thread holds.
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // A menu of the resource chain.
    BOOL LoadMenu(LPCSTR lpszResourceName);
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenuIndirect(const void* lpMenuTemplate);
    BOOL DestroyMenu();

    // nFlags MF_STRING, MF_POPUP (nIDNewItem the popup's HMENU),
    // MF_SEPARATOR, MF_GRAYED, MF_CHECKED...; nPosition an id, or a
    // position with MF_BYPOSITION.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
    // RemoveMenu leaves a popup to live on (its handle still valid);
    // DeleteMenu destroys it.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    // The previous state (MF_ENABLED/MF_GRAYED, MF_CHECKED/MF_UNCHECKED),
    // or (UINT)-1 when there is no such item.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
    UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE);

    int GetMenuItemCount() const;
    // The item's id; 0 for a separator, (UINT)-1 for a popup or no item.
    UINT GetMenuItemID(int nPos) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFOA lpMenuItemInfo, BOOL fByPos = FALSE);
    BOOL SetMenuItemInfo(UINT uItem, LPMENUITEMINFOA lpMenuItemInfo, BOOL fByPos = FALSE);
    BOOL InsertMenuItem(UINT uItem, LPMENUITEMINFOA lpMenuItemInfo, BOOL fByPos = FALSE);
    // The popup at nPos (temporary unless an object holds it), or null.
    CMenu* GetSubMenu(int nPos) const;

    // Shows a popup at (x, y) in screen coordinates and runs it; its
    // commands go to pWnd (WM_COMMAND), or with TPM_RETURNCMD the chosen
    // id is returned (0 for none).
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

    BOOL operator==(const CMenu& menu) const { return menu.m_hMenu == m_hMenu; }
    BOOL operator!=(const CMenu& menu) const { return menu.m_hMenu != m_hMenu; }

private:
    BOOL Adopt(HMENU hMade);

    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
};

#pragma pop_macro("new")
