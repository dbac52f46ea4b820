// The application's profile: strings and integers kept in the registry
// under its key, or in its profile file.
#include "afxapp.h"

#include "win/handles.h"

#include <cstring>

namespace {

// A string value of the registry; false when there is none.
bool RegistryString(const char* pszKey, const char* pszValue, CString& rValue)
{
    qv::UniqueRegKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, pszKey, 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return false;
    DWORD dwType = 0;
    DWORD cb = 0;
    // The first query passes no buffer and asks just for the type and the size in bytes. A value
    // that is not text counts as missing, so the caller falls back to its default.
    if (RegQueryValueExA(key.get(), pszValue, nullptr, &dwType, nullptr, &cb) != ERROR_SUCCESS ||
        (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return false;
    // A stored value need not end with its terminator: room for one more.
    char* buffer = rValue.GetBuffer(static_cast<int>(cb));
    const LONG lResult = RegQueryValueExA(key.get(), pszValue, nullptr, &dwType, reinterpret_cast<BYTE*>(buffer), &cb);
    // If the value grew between the two queries, the second fails and cb holds the new, larger
    // size, so on failure the terminator goes to index 0 and not to cb.
    buffer[lResult == ERROR_SUCCESS ? cb : 0] = '\0';
    // The length is measured up to the first terminator, so one stored with the value does not
    // count as part of the string.
    rValue.ReleaseBuffer(-1);
    return lResult == ERROR_SUCCESS;
}

}  // namespace

namespace {

// With the names Key and App and the section Settings this gives Software\Key\App\Settings, opened
// under HKEY_CURRENT_USER. The string and integer methods share this path for reading and writing,
// so changing it would lose sight of values already stored.
CString SectionKey(const CWinApp& app, const char* pszSection)
{
    CString key;
    key.Format("Software\\%s\\%s\\%s", app.m_pszRegistryKey, app.m_pszProfileName, pszSection);
    return key;
}

// Needed while m_pszRegistryKey is null. The profile API looks for a name without a directory,
// such as App.INI, in the Windows directory.
CString ProfileFile(const CWinApp& app)
{
    CString profile;
    if (app.m_pszProfileName != nullptr)
        profile = app.m_pszProfileName;
    else
        profile.Format("%s.INI", app.m_pszAppName);
    return profile;
}

}  // namespace

CString CWinApp::GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault)
{
    const char* pszDefaultText = pszDefault != nullptr ? pszDefault : "";
    CString value;
    if (m_pszRegistryKey != nullptr) {
        if (!RegistryString(SectionKey(*this, pszSection), pszEntry, value))
            value = pszDefaultText;
        return value;
    }
    const CString profile = ProfileFile(*this);
    // The profile API cuts a value that does not fit and then returns the
    // room less one: grow until the value fits.
    for (DWORD cch = 256;; cch *= 2) {
        char* buffer = value.GetBuffer(static_cast<int>(cch));
        const DWORD n = GetPrivateProfileStringA(pszSection, pszEntry, pszDefaultText, buffer, cch, profile);
        value.ReleaseBuffer(static_cast<int>(n));
        // A value of 300 characters returns 255 from the first buffer of 256, which is not below
        // 255, so a second round with 512 returns all 300. A value of exactly 255 also takes a
        // second round, as it looks the same as a cut one. The upper bound ends the doubling while
        // cch still fits an int.
        if (n < cch - 1 || cch >= 0x10000000)
            return value;
    }
}

BOOL CWinApp::WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue)
{
    // A null pszValue makes the profile API delete the entry, which the registry branch below does
    // by hand.
    if (m_pszRegistryKey == nullptr)
        return WritePrivateProfileStringA(pszSection, pszEntry, pszValue, ProfileFile(*this));
    qv::UniqueRegKey key;
    if (pszValue == nullptr) {
        // Removing what is not there leaves the profile as asked.
        if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey(*this, pszSection), 0, KEY_SET_VALUE, key.put()) !=
            ERROR_SUCCESS)
            return TRUE;
        const LONG lResult = RegDeleteValueA(key.get(), pszEntry);
        return lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND;
    }
    if (RegCreateKeyExA(HKEY_CURRENT_USER, SectionKey(*this, pszSection), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, key.put(), nullptr) != ERROR_SUCCESS)
        return FALSE;
    return RegSetValueExA(key.get(), pszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszValue),
                          static_cast<DWORD>(strlen(pszValue) + 1)) == ERROR_SUCCESS;
}

UINT CWinApp::GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault)
{
    if (m_pszRegistryKey == nullptr)
        return GetPrivateProfileIntA(pszSection, pszEntry, nDefault, ProfileFile(*this));
    qv::UniqueRegKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey(*this, pszSection), 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return static_cast<UINT>(nDefault);
    DWORD dwType = 0;
    DWORD dwValue = 0;
    DWORD cb = sizeof dwValue;
    // cb goes in as the room available and comes back as the size stored. A number kept as text is
    // not converted here: it gives the default.
    if (RegQueryValueExA(key.get(), pszEntry, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwValue), &cb) !=
            ERROR_SUCCESS ||
        dwType != REG_DWORD || cb != sizeof dwValue)
        return static_cast<UINT>(nDefault);
    return dwValue;
}

BOOL CWinApp::WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue)
{
    if (m_pszRegistryKey == nullptr) {
        CString text;
        text.Format("%d", nValue);
        return WritePrivateProfileStringA(pszSection, pszEntry, text, ProfileFile(*this));
    }
    qv::UniqueRegKey key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, SectionKey(*this, pszSection), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, key.put(), nullptr) != ERROR_SUCCESS)
        return FALSE;
    // A negative number keeps its bit pattern: -1 is stored as 0xFFFFFFFF, which GetProfileInt
    // returns as a UINT and a cast to int turns back into -1.
    const DWORD dwValue = static_cast<DWORD>(nValue);
    return RegSetValueExA(key.get(), pszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                          sizeof dwValue) == ERROR_SUCCESS;
}
