// Where dumps and traces are written: a file, or the debugger's output.
#include "afxarch.h"
#include "afxcore.h"
#include "afxstr.h"

#include <cstring>

// Turns values into text for a dump or trace and writes it to a file, or to the debugger when
// m_pFile is null. The operators format a value and end in OutputString, the one place that
// chooses between the two. An object is written by its own virtual Dump, which is handed this
// context and streams its parts back into it.
CDumpContext afxDump;

CDumpContext::CDumpContext(CFile* pFile) : m_pFile(pFile), m_nDepth(0) {}

int CDumpContext::GetDepth() const
{
    return m_nDepth;
}

void CDumpContext::SetDepth(int nNewDepth)
{
    m_nDepth = nNewDepth;
}

void CDumpContext::OutputString(const char* lpsz)
{
    // Nothing is written for null here; the operator for strings replaces null by "(null)" before
    // it calls.
    if (lpsz == nullptr || *lpsz == '\0')
        return;
    if (m_pFile != nullptr)
        m_pFile->Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
    else
        ::OutputDebugStringA(lpsz);
}

void CDumpContext::Flush()
{
    if (m_pFile != nullptr)
        m_pFile->Flush();
}

namespace {

// The arguments pass through an ellipsis unchecked, so each must have exactly the type its format
// names; hence the casts in the callers.
CString Formatted(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    CString text;
    text.FormatV(pszFormat, args);
    va_end(args);
    return text;
}

// Pads with zeros to eight digits: 0x401000 becomes $00401000.
CString Address(const void* p)
{
    return Formatted("$%08lX", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(p)));
}

}  // namespace

CDumpContext& CDumpContext::operator<<(const char* lpsz)
{
    OutputString(lpsz != nullptr ? lpsz : "(null)");
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CString& str)
{
    OutputString(str);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const void* lp)
{
    OutputString(Address(lp));
    return *this;
}

// The call is virtual, so a derived class writes its own form; a null pointer gives "NULL" instead
// of a call.
CDumpContext& CDumpContext::operator<<(const CObject* pOb)
{
    if (pOb == nullptr)
        OutputString("NULL");
    else
        pOb->Dump(*this);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject& ob)
{
    ob.Dump(*this);
    return *this;
}

CDumpContext& CDumpContext::operator<<(bool b)
{
    OutputString(b ? "true" : "false");
    return *this;
}

// Writes the number, not a character: 65 gives "65", not "A".
CDumpContext& CDumpContext::operator<<(BYTE by)
{
    OutputString(Formatted("%u", static_cast<unsigned>(by)));
    return *this;
}

CDumpContext& CDumpContext::operator<<(WORD w)
{
    OutputString(Formatted("%u", static_cast<unsigned>(w)));
    return *this;
}

CDumpContext& CDumpContext::operator<<(int n)
{
    OutputString(Formatted("%d", n));
    return *this;
}

CDumpContext& CDumpContext::operator<<(UINT u)
{
    OutputString(Formatted("%u", u));
    return *this;
}

CDumpContext& CDumpContext::operator<<(LONG l)
{
    OutputString(Formatted("%ld", l));
    return *this;
}

CDumpContext& CDumpContext::operator<<(DWORD dw)
{
    OutputString(Formatted("%lu", dw));
    return *this;
}

CDumpContext& CDumpContext::operator<<(LONGLONG n)
{
    OutputString(Formatted("%I64d", n));
    return *this;
}

CDumpContext& CDumpContext::operator<<(ULONGLONG n)
{
    OutputString(Formatted("%I64u", n));
    return *this;
}

CDumpContext& CDumpContext::operator<<(float f)
{
    // Seven significant digits hide the noise of widening to double: 0.1f gives 0.1, not
    // 0.100000001490116.
    OutputString(Formatted("%.7g", static_cast<double>(f)));
    return *this;
}

CDumpContext& CDumpContext::operator<<(double d)
{
    // Fifteen digits keep 0.1 as 0.1, where seventeen would show 0.10000000000000001.
    OutputString(Formatted("%.15g", d));
    return *this;
}

CDumpContext& CDumpContext::operator<<(HWND h)
{
    // The cast selects the overload for plain pointers; without it the call would choose this same
    // operator and never end. The other handle types do likewise.
    return *this << static_cast<const void*>(h);
}

CDumpContext& CDumpContext::operator<<(HDC h)
{
    return *this << static_cast<const void*>(h);
}

CDumpContext& CDumpContext::operator<<(HMENU h)
{
    return *this << static_cast<const void*>(h);
}

CDumpContext& CDumpContext::operator<<(HACCEL h)
{
    return *this << static_cast<const void*>(h);
}

CDumpContext& CDumpContext::operator<<(HFONT h)
{
    return *this << static_cast<const void*>(h);
}

CDumpContext& CDumpContext::DumpAsHex(BYTE b)
{
    OutputString(Formatted("0x%02X", static_cast<unsigned>(b)));
    return *this;
}

CDumpContext& CDumpContext::DumpAsHex(WORD w)
{
    OutputString(Formatted("0x%04X", static_cast<unsigned>(w)));
    return *this;
}

// Goes through the unsigned form, so a negative number shows its two's complement bits: -1 gives
// 0xFFFFFFFF.
CDumpContext& CDumpContext::DumpAsHex(int n)
{
    return DumpAsHex(static_cast<UINT>(n));
}

CDumpContext& CDumpContext::DumpAsHex(UINT u)
{
    OutputString(Formatted("0x%08X", u));
    return *this;
}

CDumpContext& CDumpContext::DumpAsHex(LONG l)
{
    return DumpAsHex(static_cast<DWORD>(l));
}

CDumpContext& CDumpContext::DumpAsHex(DWORD dw)
{
    OutputString(Formatted("0x%08lX", dw));
    return *this;
}

// As with int, but sixteen digits wide: -1 gives 0xFFFFFFFFFFFFFFFF.
CDumpContext& CDumpContext::DumpAsHex(LONGLONG n)
{
    return DumpAsHex(static_cast<ULONGLONG>(n));
}

CDumpContext& CDumpContext::DumpAsHex(ULONGLONG n)
{
    OutputString(Formatted("0x%016I64X", n));
    return *this;
}

// Writes nWidth bytes to a line, each line led by lpszLine: 20 bytes at width 16 make a line of 16
// and one of 4. With nBytes of 0 or less nothing is written.
void CDumpContext::HexDump(const char* lpszLine, const BYTE* pby, int nBytes, int nWidth)
{
    // A width of 0 would never advance the loop below.
    if (nWidth < 1)
        nWidth = 1;
    for (int i = 0; i < nBytes; i += nWidth) {
        CString line = lpszLine != nullptr ? lpszLine : "";
        for (int j = i; j < nBytes && j < i + nWidth; ++j)
            line += Formatted(" %02X", static_cast<unsigned>(pby[j]));
        line += "\n";
        OutputString(line);
    }
}

CDumpContext& operator<<(CDumpContext& dc, SIZE size)
{
    return dc << Formatted("(cx = %ld, cy = %ld)", size.cx, size.cy);
}

CDumpContext& operator<<(CDumpContext& dc, POINT point)
{
    return dc << Formatted("(x = %ld, y = %ld)", point.x, point.y);
}

// Writes the four edges as stored, not a width and height.
CDumpContext& operator<<(CDumpContext& dc, const RECT& rect)
{
    return dc << Formatted("(L %ld, T %ld, R %ld, B %ld)", rect.left, rect.top, rect.right, rect.bottom);
}
