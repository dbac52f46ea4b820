// Reading numbers that a user typed into a dialog's field, without Windows
// calls: built into the framework and natively for fuzzing.
//
// A field holds one number with blanks (spaces, tabs) around it if the user
// typed them, nothing else: "12 " and " -3" are numbers, "12a", "1 2", ""
// and "-" are not.
#pragma once

namespace afx_logic {

// A whole number with an optional sign, between nMin and nMax.
bool ParseSigned(const char* pszText, long long nMin, long long nMax, long long* pnValue);
// A whole number with an optional plus sign, no more than nMax: a minus
// sign is refused, even before zero.
bool ParseUnsigned(const char* pszText, unsigned long long nMax, unsigned long long* pnValue);
// Whether the text is a whole number, an optional sign and digits with
// blanks around them, whatever its size; *pbNegative tells its sign.
bool IsWholeNumber(const char* pszText, bool* pbNegative);
// A decimal number: optional sign, digits with an optional fraction (at
// least one digit in all), an optional exponent ("e" or "E", an optional
// sign, digits). The point is always ".", whatever C locale the program
// chose; a value too large for a double is refused. std::bad_alloc when
// there is no memory for a copy of the text.
bool ParseDouble(const char* pszText, double* pdValue);

}  // namespace afx_logic
