// Calendar time as a SYSTEMTIME, and as the user's local date and time
// text.
#include <afxwin.h>
#include <quorvanev6.h>

#include <cstring>
#include <ctime>

#include "timefields.h"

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
