// CTime and CTimeSpan: what needs the C run-time's time zone (local parts
// both ways, strftime) and the archive; the rest is time_logic's.
#include "afxtime.h"

#include <climits>
#include <cstdint>
#include <string>

#include "afxarch.h"
#include "framework/src/types/time_logic.h"

static_assert(afx_time::kMaxTime == 32535215999, "afxtime.h states the range too");

namespace {

// The local parts of a time of the range, copied at once: the run-time's
// record is shared with its next conversion on the thread.
bool LocalTm(__time64_t time, struct tm& rTm)
{
    if (!afx_time::InRange(time))
        return false;
    const struct tm* p = _localtime64(&time);
    if (p == nullptr)
        return false;
    rTm = *p;
    return true;
}

bool SameLocalParts(__time64_t time, const struct tm& request)
{
    struct tm parts;
    return LocalTm(time, parts) && parts.tm_year == request.tm_year && parts.tm_mon == request.tm_mon &&
           parts.tm_mday == request.tm_mday && parts.tm_hour == request.tm_hour && parts.tm_min == request.tm_min &&
           parts.tm_sec == request.tm_sec;
}

// The moment of local parts read as standard (isdst 0) or daylight (1)
// time; -1 outside the range.
__time64_t MakeTime(const struct tm& request, int nIsDst)
{
    struct tm parts = request;
    parts.tm_isdst = nIsDst;
    const __time64_t time = _mktime64(&parts);
    return afx_time::InRange(time) ? time : -1;
}

}  // namespace

// --- CTimeSpan ----------------------------------------------------------------

CString CTimeSpan::Format(const char* pszFormat) const
{
    const std::string text = afx_time::FormatSpan(m_timeSpan, pszFormat);
    return CString(text.data(), static_cast<int>(text.size()));
}

CString CTimeSpan::Format(UINT nFormatID) const
{
    CString format;
    format.LoadString(nFormatID);
    return Format(static_cast<const char*>(format));
}

CArchive& CTimeSpan::Serialize64(CArchive& ar)
{
    if (ar.IsStoring())
        return ar << static_cast<LONGLONG>(m_timeSpan);
    LONGLONG n = 0;
    ar >> n;
    m_timeSpan = n;
    return ar;
}

CArchive& operator<<(CArchive& ar, CTimeSpan span)
{
    return span.Serialize64(ar);
}

CArchive& operator>>(CArchive& ar, CTimeSpan& rSpan)
{
    return rSpan.Serialize64(ar);
}

// --- CTime --------------------------------------------------------------------

CTime WINAPI CTime::GetCurrentTime()
{
    return CTime(_time64(nullptr));
}

BOOL WINAPI CTime::IsValidFILETIME(const FILETIME& ft)
{
    return FromFileTime(ft) != -1 ? TRUE : FALSE;
}

__time64_t CTime::FromParts(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    if (!afx_time::ValidParts(nYear, nMonth, nDay, nHour, nMin, nSec))
        return -1;
    struct tm request = {};
    request.tm_year = nYear - 1900;
    request.tm_mon = nMonth - 1;
    request.tm_mday = nDay;
    request.tm_hour = nHour;
    request.tm_min = nMin;
    request.tm_sec = nSec;
    if (nDST >= 0)
        return MakeTime(request, nDST > 0 ? 1 : 0);
    // The run-time's own choice (isdst -1) differs between run-times in the
    // hours that daylight saving skips and repeats (Wine's moves a skipped
    // 02:30 back to 01:30): both readings are tried, and one counts when
    // the clock shows the parts at that moment.
    const __time64_t asDaylight = MakeTime(request, 1);
    const __time64_t asStandard = MakeTime(request, 0);
    const bool bDaylight = asDaylight != -1 && SameLocalParts(asDaylight, request);
    const bool bStandard = asStandard != -1 && SameLocalParts(asStandard, request);
    if (bDaylight && bStandard)
        return asDaylight < asStandard ? asDaylight : asStandard;
    return bDaylight ? asDaylight : bStandard ? asStandard : -1;
}

__time64_t CTime::FromDosDate(WORD wDosDate, WORD wDosTime, int nDST)
{
    afx_time::Parts parts;
    if (!afx_time::DosParts(wDosDate, wDosTime, parts))
        return -1;
    return FromParts(parts.nYear, parts.nMonth, parts.nDay, parts.nHour, parts.nMinute, parts.nSecond, nDST);
}

__time64_t CTime::FromFileTime(const FILETIME& ft)
{
    return afx_time::FromFileTime(static_cast<std::uint64_t>(ft.dwHighDateTime) << 32 | ft.dwLowDateTime);
}

__time64_t CTime::Moved(__time64_t time, __time64_t nSpan, bool bBack)
{
    if (!bBack)
        return afx_time::AddSpan(time, nSpan);
    // The most negative span has no opposite; it moves any time out of the
    // range all the same.
    return nSpan == INT64_MIN ? -1 : afx_time::AddSpan(time, -nSpan);
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    afx_time::Parts parts;
    if (ptm == nullptr || !afx_time::UtcParts(m_time, parts))
        return nullptr;
    *ptm = {};
    ptm->tm_year = parts.nYear - 1900;
    ptm->tm_mon = parts.nMonth - 1;
    ptm->tm_mday = parts.nDay;
    ptm->tm_hour = parts.nHour;
    ptm->tm_min = parts.nMinute;
    ptm->tm_sec = parts.nSecond;
    ptm->tm_wday = parts.nDayOfWeek;
    ptm->tm_yday = parts.nDayOfYear;
    ptm->tm_isdst = 0;
    return ptm;
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    if (ptm == nullptr || !LocalTm(m_time, *ptm))
        return nullptr;
    return ptm;
}

bool CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    struct tm parts;
    if (!LocalTm(m_time, parts))
        return false;
    st.wYear = static_cast<WORD>(parts.tm_year + 1900);
    st.wMonth = static_cast<WORD>(parts.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    st.wDay = static_cast<WORD>(parts.tm_mday);
    st.wHour = static_cast<WORD>(parts.tm_hour);
    st.wMinute = static_cast<WORD>(parts.tm_min);
    st.wSecond = static_cast<WORD>(parts.tm_sec);
    st.wMilliseconds = 0;
    return true;
}

bool CTime::IsFormatKnown(const char* pszFormat)
{
    std::size_t nMaxChars = 0;
    return afx_time::CheckFormat(pszFormat, nMaxChars);
}

CString CTime::LoadFormat(UINT nFormatID)
{
    CString format;
    format.LoadString(nFormatID);
    return format;
}

CString CTime::FormatTime(const char* pszFormat, bool bLocal) const
{
    // The run-time is given only codes it knows (another may reach its
    // handler of invalid parameters, which ends the process), and room for
    // the longest text they can make: then a result of 0 is an empty text,
    // never one cut short.
    std::size_t nMaxChars = 0;
    struct tm parts;
    if (!afx_time::CheckFormat(pszFormat, nMaxChars) || (bLocal ? GetLocalTm(&parts) : GetGmtTm(&parts)) == nullptr ||
        nMaxChars == 0)
        return CString();
    if (nMaxChars >= static_cast<std::size_t>(INT_MAX))
        AfxThrowMemoryException();
    CString text;
    char* pBuffer = text.GetBuffer(static_cast<int>(nMaxChars));
    const std::size_t nLength = strftime(pBuffer, nMaxChars + 1, pszFormat, &parts);
    text.ReleaseBuffer(static_cast<int>(nLength));
    return text;
}

CArchive& CTime::Serialize64(CArchive& ar)
{
    if (ar.IsStoring())
        return ar << static_cast<LONGLONG>(m_time);
    LONGLONG n = 0;
    ar >> n;
    m_time = afx_time::InRange(n) ? n : -1;
    return ar;
}

CArchive& operator<<(CArchive& ar, CTime time)
{
    return time.Serialize64(ar);
}

CArchive& operator>>(CArchive& ar, CTime& rTime)
{
    return rTime.Serialize64(ar);
}
