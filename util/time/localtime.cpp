// Calendar time as a SYSTEMTIME, and as the user's local date and time
// text.
#include <afxwin.h>
#include <quorvanev6.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "util/time/localtime_logic.h"

namespace {

// Each formatter writes into this many characters, the terminator
// included.
constexpr int kTextChars = 40;

int DateText(const SYSTEMTIME& st, bool bLongFormat, char* pszBuffer)
{
    return GetDateFormatA(LOCALE_USER_DEFAULT, bLongFormat ? DATE_LONGDATE : DATE_SHORTDATE, &st, nullptr,
                          pszBuffer, kTextChars);
}

int TimeText(const SYSTEMTIME& st, char* pszBuffer)
{
    return GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, pszBuffer, kTextChars);
}

// Runs a formatter straight into the caller's string and returns its count.
// A formatter that fails may have filled the whole buffer with the start of
// a text too long for it, with no terminator (Wine does). It writes nothing
// beyond the characters it is given, so keeping those lets the string get
// its earlier text back, exactly as when nothing was written.
template <typename Formatter>
int FormatIntoString(CString& strText, Formatter format)
{
    const size_t nKept = std::min(static_cast<size_t>(strText.GetLength()) + 1, static_cast<size_t>(kTextChars));
    char* pszBuffer = strText.GetBuffer(kTextChars);
    char earlier[kTextChars];
    std::memcpy(earlier, pszBuffer, nKept);
    const int nCount = format(pszBuffer);
    if (nCount == 0)
        std::memcpy(pszBuffer, earlier, nKept);
    strText.ReleaseBuffer(-1);
    return nCount;
}

}  // namespace

extern "C" void QVCALL QVConvertTimeToST(__time32_t tTime, SYSTEMTIME* pSystemTime, bool bLocal)
{
    // The run-time's result record is shared with the next conversion on
    // this thread: it is copied before anything else runs.
    const std::tm* pTm = bLocal ? _localtime32(&tTime) : _gmtime32(&tTime);
    // Times before 1970 are refused even where the run-time converts them,
    // so that a host sees the same on every system.
    if (tTime < 0 || pTm == nullptr) {
        QVUserMessage(nullptr, IDS_BAD_TIME, "QVConvertTimeToST", nullptr, MB_OK | MB_ICONEXCLAMATION);
        std::memset(pSystemTime, 0, sizeof *pSystemTime);
        return;
    }
    const qv::DateTimeFields f = qv::DateTimeFieldsFromTm(*pTm);
    pSystemTime->wYear = f.wYear;
    pSystemTime->wMonth = f.wMonth;
    pSystemTime->wDayOfWeek = f.wDayOfWeek;
    pSystemTime->wDay = f.wDay;
    pSystemTime->wHour = f.wHour;
    pSystemTime->wMinute = f.wMinute;
    pSystemTime->wSecond = f.wSecond;
    pSystemTime->wMilliseconds = f.wMilliseconds;
}

// The print functions do not look at the outcome of the conversion: after
// a refusal they format the all-zero record, and return what the
// formatters make of it.

extern "C" int QVCALL QVPrintLocalDate(__time32_t tTime, CString& strText, bool bLongFormat)
{
    SYSTEMTIME st;
    QVConvertTimeToST(tTime, &st, true);
    return FormatIntoString(strText, [&](char* pszBuffer) { return DateText(st, bLongFormat, pszBuffer); });
}

extern "C" int QVCALL QVPrintLocalTime(__time32_t tTime, CString& strText)
{
    SYSTEMTIME st;
    QVConvertTimeToST(tTime, &st, true);
    return FormatIntoString(strText, [&](char* pszBuffer) { return TimeText(st, pszBuffer); });
}

extern "C" int QVCALL QVPrintLocalDateTime(__time32_t tTime, CString& strText, bool bLongFormat)
{
    // One conversion for both texts: the date and the time of one instant,
    // and one message for a refused time.
    SYSTEMTIME st;
    QVConvertTimeToST(tTime, &st, true);
    const int nDateCount =
        FormatIntoString(strText, [&](char* pszBuffer) { return DateText(st, bLongFormat, pszBuffer); });
    char timeText[kTextChars] = "";
    const int nTimeCount = TimeText(st, timeText);
    // A failed formatter may have left the buffer full and unterminated:
    // a failed time adds nothing after the space.
    if (nTimeCount == 0)
        timeText[0] = '\0';
    strText += " ";
    strText += timeText;
    return nDateCount + nTimeCount;
}
