// The words of a command line, split as the C run-time splits the command
// line into argv, so that a host's application sees the same arguments a
// console program would. No Windows calls: it builds natively and is fuzzed.
#pragma once

#include <string>
#include <vector>

namespace afx_internal {

struct CommandParam {
    std::string text;  // the word, its quotes and escapes resolved, less a flag's '/' or '-'
    bool bFlag;        // the word began with '/' or '-'
};

// Words are separated by spaces and tabs outside double quotes. A quoted
// span keeps its spaces and may sit inside a word ("a"b is ab); "" is an
// empty word. Backslashes are literal except before a double quote: 2n of
// them and a quote give n backslashes and a quote that opens or closes a
// span, 2n+1 of them give n backslashes and a literal quote. A null line
// has no words.
std::vector<std::string> SplitCommandLine(const char* pszCmdLine);

// The words as the parameters a command-line parser is given: a word that
// begins with '/' or '-' is a flag, given without that character (an
// escaped or quoted word is judged by its first character after quoting,
// as the run-time's argv shows it).
std::vector<CommandParam> CommandParams(const char* pszCmdLine);

}  // namespace afx_internal
