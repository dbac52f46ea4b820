// A user's own format that makes a date or a time longer than the 40
// characters that the formatters are given. These tests change the user's
// settings, which every other test of the run reads: they run alone.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <cstring>
#include <string>

#include "tests/locale/local_texts.h"
#include "tests/support/run_zone.h"
#include "tests/support/test_host.h"

using qvtest::PrintCase;

namespace {

const char kInternational[] = "Control Panel\\International";

std::string UserSetting(LCTYPE type)
{
    char value[128] = "";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, type, value, sizeof value);
    return value;
}

std::string RegistryValue(const char* pszName)
{
    char value[128] = "";
    DWORD cb = sizeof value;
    if (RegGetValueA(HKEY_CURRENT_USER, kInternational, pszName, RRF_RT_REG_SZ, nullptr, value, &cb) != ERROR_SUCCESS)
        return "(none)";
    return value;
}

// Sets one of the user's formats for the length of a test, as the control
// panel does: SetLocaleInfoA writes it to the user's settings (the value
// under HKCU\Control Panel\International) and to this process's copy. Wine
// reads each setting once per process and keeps it, so a value written to
// the registry directly after the first read would not be seen.
class UserFormat {
public:
    UserFormat(LCTYPE type, const char* pszValueName, const std::string& value)
        : m_type(type), m_pszValueName(pszValueName), m_saved(UserSetting(type))
    {
        m_bSet = SetLocaleInfoA(LOCALE_USER_DEFAULT, type, value.c_str()) != FALSE;
    }
    ~UserFormat()
    {
        if (!m_bSet)
            return;
        if (!SetLocaleInfoA(LOCALE_USER_DEFAULT, m_type, m_saved.c_str()) ||
            RegistryValue(m_pszValueName) != m_saved)
            ADD_FAILURE() << m_pszValueName << " not restored to \"" << m_saved << "\"";
    }
    UserFormat(const UserFormat&) = delete;
    UserFormat& operator=(const UserFormat&) = delete;

    bool IsSet() const { return m_bSet; }

private:
    LCTYPE m_type;
    const char* m_pszValueName;
    std::string m_saved;
    bool m_bSet = false;
};

// 2038-01-19 03:14:07, the winter instant of the texts, as a record.
const SYSTEMTIME kWinterRecord = {2038, 1, 2, 19, 3, 14, 7, 0};

// One of the user's formats, with a literal put before it so that its text
// for the record has a given length: one that fits exactly, one a
// character too long, and one far too long (yet short enough that the
// formatter still makes the whole text before it cuts it to the buffer).
struct FormatCase {
    const char* label;
    LCTYPE type;
    const char* valueName;
    size_t nLength;
};

const FormatCase kFormats[] = {
    {"long date of 39 characters", LOCALE_SLONGDATE, "sLongDate", 39},
    {"long date of 40 characters", LOCALE_SLONGDATE, "sLongDate", 40},
    {"long date of 70 characters", LOCALE_SLONGDATE, "sLongDate", 70},
    {"time of 39 characters", LOCALE_STIMEFORMAT, "sTimeFormat", 39},
    {"time of 40 characters", LOCALE_STIMEFORMAT, "sTimeFormat", 40},
    {"time of 70 characters", LOCALE_STIMEFORMAT, "sTimeFormat", 70},
};

const char kFiller[] = "In the words that this user likes to read, every day of every week,";

// The formatter that the user's format feeds, on the record.
int Format(const FormatCase& c, char* pszBuffer, int nSize)
{
    if (c.type == LOCALE_STIMEFORMAT)
        return GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &kWinterRecord, nullptr, pszBuffer, nSize);
    return GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, &kWinterRecord, nullptr, pszBuffer, nSize);
}

}  // namespace

// A text of up to 39 characters is made whole. A longer one is not made:
// its count is 0, QVPrintLocalDate and QVPrintLocalTime leave the string's
// earlier text whole, and QVPrintLocalDateTime keeps the earlier text
// before the space for a date, or adds nothing after the space for a time.
// The formatter fills the buffer with the start of the text before it
// fails; none of it shows.
TEST(UserFormat, TextsUpTo39CharactersAreMade)
{
    const qvtest::LocaleTexts* pTexts = qvtest::TextsForThisRun();
    ASSERT_NE(nullptr, pTexts) << "no texts for user locale 0x" << std::hex << qvtest::ExpectedLcid();
    ASSERT_NO_FATAL_FAILURE(qvtest::AssertRunZone());
    ASSERT_EQ(qvtest::ExpectedLcid(), GetUserDefaultLCID());
    const qvtest::InstantTexts& at = pTexts->winter;

    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.label);
        const bool bTime = c.type == LOCALE_STIMEFORMAT;
        const std::string usualText = bTime ? at.time : at.longDate;
        const std::string literal = std::string(kFiller).substr(0, c.nLength - 1 - usualText.size());
        const std::string full = literal + " " + usualText;
        ASSERT_EQ(c.nLength, full.size());

        const std::string usual = UserSetting(c.type);
        ASSERT_EQ(usual, RegistryValue(c.valueName));
        const std::string format = "'" + literal + "' " + usual;
        UserFormat userFormat(c.type, c.valueName, format);
        ASSERT_TRUE(userFormat.IsSet());
        ASSERT_EQ(format, RegistryValue(c.valueName)) << "the user's setting holds the format";
        char whole[128] = "";
        ASSERT_EQ(static_cast<int>(full.size()) + 1, Format(c, whole, sizeof whole));
        ASSERT_EQ(full, whole) << "the formatter uses the format";
        const bool bFits = full.size() <= 39;
        if (!bFits) {
            // The case of the unterminated buffer: the formatter fails
            // having written the first 40 characters of the text.
            char buffer[40];
            std::memset(buffer, 0x5A, sizeof buffer);
            ASSERT_EQ(0, Format(c, buffer, sizeof buffer));
            ASSERT_EQ(full.substr(0, sizeof buffer), std::string(buffer, sizeof buffer));
        }
        const char* pszMade = bFits ? full.c_str() : nullptr;

        for (const PrintCase& p : qvtest::kPrints) {
            for (const char* pszEarlier : qvtest::kEarlierTexts) {
                SCOPED_TRACE(testing::Message() << p.label << ", string held \"" << pszEarlier << "\"");
                const char* pszDate = !bTime && p.bLong ? pszMade : qvtest::DateFor(p, at);
                const char* pszTime = bTime ? pszMade : at.time;
                qvtest::ExpectPrinted(p, at.instant, pszEarlier,
                                      qvtest::ExpectedPrint(p, pszEarlier, pszDate, pszTime));
            }
        }
    }
}
