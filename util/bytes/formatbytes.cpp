// Byte counts as short text for the user.
#include <quorvanev6.h>

#include "util/bytes/formatbytes_logic.h"

extern "C" int QVCALL QVFormatBytes(DWORD dwBytes, LPCSTR pszSuffix, LPSTR pszOutput)
{
    return qv::FormatBytes(dwBytes, pszSuffix, pszOutput);
}
