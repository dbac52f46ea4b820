// Times and spans of time.
//
//   CTimeSpan  a number of seconds, either way
//   CTime      a moment: seconds since 1970-01-01 00:00:00 UTC, its parts
//              and text in the local time zone (GetHour, Format) or in UTC
//              (GetGmtTm, FormatGmt)
//
// A CTime holds the range of the C run-time's 64-bit time functions, from
// 1970-01-01 00:00:00 to 3000-12-31 23:59:59 UTC. A time outside it, from
// parts that name no such moment, or from a day that does not exist
// (February 30), is refused: a host built with _DEBUG fails its check
// (AFX_DEBUG_CHECK, afxcore.h: an assertion, then CInvalidArgException),
// and without it the CTime holds the invalid time, -1, which GetTime gives,
// whose parts are 0, whose Format is the empty text, and which
// GetAsSystemTime and GetLocalTm refuse. It stays invalid through arithmetic; so does a time
// moved out of the range. Nothing becomes another date unnoticed.
//
// Local time is the C run-time's, which follows the system's time zone when
// TZ is not set (a Windows process has none). From local parts (a year,
// month, day..., a SYSTEMTIME, an MS-DOS date): nDST -1 takes the moment
// the clock shows that time, the first of the two in the hour repeated when
// daylight saving ends, and none in the hour it skips when it begins (that
// local time does not exist: refused); nDST 0 or 1 takes the parts as
// standard or daylight time, whatever the zone observes then. A FILETIME
// is UTC and is taken as it is.
#pragma once

#include <time.h>

#include "afxcore.h"
#include "afxstr.h"

// windows.h names GetTickCount so, for Win16's sake; it is CTime's member.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

class AFX_API CTimeSpan {
public:
    CTimeSpan() : m_timeSpan(0) {}
    CTimeSpan(__time64_t time) : m_timeSpan(time) {}
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
        : m_timeSpan(nSecs + 60 * (nMins + 60 * (nHours + 24 * static_cast<__time64_t>(lDays))))
    {
    }

    // The whole days, hours, minutes and seconds, and the parts of a day
    // (GetHours 0-23, GetMinutes and GetSeconds 0-59); those of a negative
    // span are negative.
    LONGLONG GetDays() const { return m_timeSpan / (24 * 3600); }
    LONGLONG GetTotalHours() const { return m_timeSpan / 3600; }
    LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
    LONGLONG GetTotalMinutes() const { return m_timeSpan / 60; }
    LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
    LONGLONG GetTotalSeconds() const { return m_timeSpan; }
    LONG GetSeconds() const { return static_cast<LONG>(GetTotalSeconds() - GetTotalMinutes() * 60); }
    __time64_t GetTimeSpan() const { return m_timeSpan; }

    CTimeSpan operator+(CTimeSpan span) const { return CTimeSpan(m_timeSpan + span.m_timeSpan); }
    CTimeSpan operator-(CTimeSpan span) const { return CTimeSpan(m_timeSpan - span.m_timeSpan); }
    CTimeSpan& operator+=(CTimeSpan span)
    {
        m_timeSpan += span.m_timeSpan;
        return *this;
    }
    CTimeSpan& operator-=(CTimeSpan span)
    {
        m_timeSpan -= span.m_timeSpan;
        return *this;
    }
    bool operator==(CTimeSpan span) const { return m_timeSpan == span.m_timeSpan; }
    bool operator!=(CTimeSpan span) const { return m_timeSpan != span.m_timeSpan; }
    bool operator<(CTimeSpan span) const { return m_timeSpan < span.m_timeSpan; }
    bool operator>(CTimeSpan span) const { return m_timeSpan > span.m_timeSpan; }
    bool operator<=(CTimeSpan span) const { return m_timeSpan <= span.m_timeSpan; }
    bool operator>=(CTimeSpan span) const { return m_timeSpan >= span.m_timeSpan; }

    // %D the days, %H the hours of the day (00-23), %M the minutes, %S the
    // seconds (00-59), %% a percent sign; any other character after % is
    // written as it stands, with the %.
    CString Format(const char* pszFormat) const;
    CString Format(UINT nFormatID) const;

    // The span as eight bytes, little-endian.
    CArchive& Serialize64(CArchive& ar);

private:
    __time64_t m_timeSpan;
};

class AFX_API CTime {
public:
    static CTime WINAPI GetCurrentTime();
    // Whether the FILETIME lies in the range a CTime holds.
    static BOOL WINAPI IsValidFILETIME(const FILETIME& ft);

    CTime() : m_time(0) {}
    CTime(__time64_t time) : m_time(Checked(time)) {}
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1)
        : m_time(Checked(FromParts(nYear, nMonth, nDay, nHour, nMin, nSec, nDST)))
    {
    }
    CTime(WORD wDosDate, WORD wDosTime, int nDST = -1) : m_time(Checked(FromDosDate(wDosDate, wDosTime, nDST))) {}
    // The record's local parts; its milliseconds are dropped.
    CTime(const SYSTEMTIME& st, int nDST = -1)
        : m_time(Checked(FromParts(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST)))
    {
    }
    // UTC, to the second (nDST has no part in it).
    CTime(const FILETIME& ft, int /*nDST*/ = -1) : m_time(Checked(FromFileTime(ft))) {}

    CTime& operator=(__time64_t time)
    {
        m_time = Checked(time);
        return *this;
    }
    CTime& operator+=(CTimeSpan span)
    {
        m_time = Checked(Moved(m_time, span.GetTimeSpan(), false));
        return *this;
    }
    CTime& operator-=(CTimeSpan span)
    {
        m_time = Checked(Moved(m_time, span.GetTimeSpan(), true));
        return *this;
    }
    CTime operator+(CTimeSpan span) const { return CTime(*this) += span; }
    CTime operator-(CTimeSpan span) const { return CTime(*this) -= span; }
    // Of an invalid time, the difference of the -1 it holds.
    CTimeSpan operator-(CTime time) const
    {
        AFX_DEBUG_CHECK(TimeInRange(m_time) && TimeInRange(time.m_time));
        return CTimeSpan(m_time - time.m_time);
    }

    bool operator==(CTime time) const { return m_time == time.m_time; }
    bool operator!=(CTime time) const { return m_time != time.m_time; }
    bool operator<(CTime time) const { return m_time < time.m_time; }
    bool operator>(CTime time) const { return m_time > time.m_time; }
    bool operator<=(CTime time) const { return m_time <= time.m_time; }
    bool operator>=(CTime time) const { return m_time >= time.m_time; }

    // The parts into *ptm, and ptm; null for the invalid time.
    struct tm* GetGmtTm(struct tm* ptm) const;
    struct tm* GetLocalTm(struct tm* ptm) const;
    // The local parts; false for the invalid time.
    bool GetAsSystemTime(SYSTEMTIME& st) const;

    __time64_t GetTime() const { return m_time; }

    // The local parts: the year (1970...), the month (1-12), the day (1-31),
    // the hour (0-23), the minute and the second (0-59), the day of the week
    // (1 for Sunday to 7 for Saturday).
    int GetYear() const { return LocalPart(&tm::tm_year, 1900); }
    int GetMonth() const { return LocalPart(&tm::tm_mon, 1); }
    int GetDay() const { return LocalPart(&tm::tm_mday, 0); }
    int GetHour() const { return LocalPart(&tm::tm_hour, 0); }
    int GetMinute() const { return LocalPart(&tm::tm_min, 0); }
    int GetSecond() const { return LocalPart(&tm::tm_sec, 0); }
    int GetDayOfWeek() const { return LocalPart(&tm::tm_wday, 1); }

    // The C run-time's strftime of the local parts (Format) or the UTC ones
    // (FormatGmt), with its codes: %a %A %b %B %c %d %H %I %j %m %M %p %S
    // %U %w %W %x %X %y %Y %z %Z %%, each also with the flag # (no leading
    // zeros; %#c and %#x the long forms). Names follow the run-time's
    // locale (setlocale; "C" until a host sets another). Another code is
    // refused as an invalid time is (the empty text without _DEBUG).
    CString Format(const char* pszFormat) const
    {
        CheckFormatUse(pszFormat);
        return FormatTime(pszFormat, true);
    }
    CString FormatGmt(const char* pszFormat) const
    {
        CheckFormatUse(pszFormat);
        return FormatTime(pszFormat, false);
    }
    CString Format(UINT nFormatID) const { return Format(static_cast<const char*>(LoadFormat(nFormatID))); }
    CString FormatGmt(UINT nFormatID) const { return FormatGmt(static_cast<const char*>(LoadFormat(nFormatID))); }

    // The time as eight bytes, little-endian; one read that lies outside
    // the range becomes the invalid time.
    CArchive& Serialize64(CArchive& ar);

private:
    static constexpr __time64_t kMaxTime = 32535215999;  // 3000-12-31 23:59:59 UTC

    static bool TimeInRange(__time64_t time) { return time >= 0 && time <= kMaxTime; }
    static __time64_t Checked(__time64_t time)
    {
        AFX_DEBUG_CHECK(TimeInRange(time));
        return TimeInRange(time) ? time : -1;
    }
    // A part of struct tm from nBase on; 0 for the invalid time.
    int LocalPart(int tm::*pPart, int nBase) const
    {
        AFX_DEBUG_CHECK(TimeInRange(m_time));
        struct tm parts;
        return GetLocalTm(&parts) != nullptr ? parts.*pPart + nBase : 0;
    }
    void CheckFormatUse(const char* pszFormat) const
    {
        AFX_DEBUG_CHECK(TimeInRange(m_time));
        AFX_DEBUG_CHECK(IsFormatKnown(pszFormat));
        static_cast<void>(pszFormat);
    }

    static __time64_t FromParts(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST);
    static __time64_t FromDosDate(WORD wDosDate, WORD wDosTime, int nDST);
    static __time64_t FromFileTime(const FILETIME& ft);
    static __time64_t Moved(__time64_t time, __time64_t nSpan, bool bBack);
    static bool IsFormatKnown(const char* pszFormat);
    static CString LoadFormat(UINT nFormatID);
    CString FormatTime(const char* pszFormat, bool bLocal) const;

    __time64_t m_time;
};

// The eight bytes of Serialize64.
AFX_API CArchive& operator<<(CArchive& ar, CTime time);
AFX_API CArchive& operator>>(CArchive& ar, CTime& rTime);
AFX_API CArchive& operator<<(CArchive& ar, CTimeSpan span);
AFX_API CArchive& operator>>(CArchive& ar, CTimeSpan& rSpan);
