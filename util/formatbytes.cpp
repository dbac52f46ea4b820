// Byte counts as short text for the user.
#include <quorvanev6.h>

#include "bytesize.h"

extern "C" int QVCALL QVFormatBytes(DWORD dwBytes, LPCSTR pszSuffix, LPSTR pszOutput)
{
    return qv::FormatBytes(dwBytes, pszSuffix, pszOutput);
}
