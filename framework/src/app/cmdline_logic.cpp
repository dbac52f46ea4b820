// Splitting a command line into its words.
#include "framework/src/app/cmdline_logic.h"

#include <utility>

namespace afx_internal {

// Walks the line once with a single pointer, building each word character by character while a
// flag tracks whether a quote is open. CommandParams works on the finished words, so quotes and
// backslashes are already resolved when it tests a first character. A quote left open runs its
// word to the end of the line.
std::vector<std::string> SplitCommandLine(const char* pszCmdLine)
{
    std::vector<std::string> words;
    if (pszCmdLine == nullptr)
        return words;
    const char* p = pszCmdLine;
    for (;;) {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (*p == '\0')
            return words;
        std::string word;
        bool bQuoted = false;
        while (*p != '\0' && (bQuoted || (*p != ' ' && *p != '\t'))) {
            if (*p == '\\') {
                size_t nSlashes = 0;
                while (*p == '\\') {
                    ++nSlashes;
                    ++p;
                }
                if (*p != '"') {
                    word.append(nSlashes, '\\');
                    continue;
                }
                // Three backslashes and a quote give one backslash and a literal quote; two give
                // one backslash and leave the quote to toggle bQuoted below.
                word.append(nSlashes / 2, '\\');
                if (nSlashes % 2 == 1) {
                    word += '"';
                    ++p;
                    continue;
                }
                // An even count: the quote that follows delimits.
            }
            if (*p == '"') {
                bQuoted = !bQuoted;
                ++p;
                continue;
            }
            word += *p++;
        }
        words.push_back(std::move(word));
    }
}

std::vector<CommandParam> CommandParams(const char* pszCmdLine)
{
    std::vector<CommandParam> params;
    for (std::string& word : SplitCommandLine(pszCmdLine)) {
        // The word of "" has no first character to test; a lone '-' becomes a flag with empty
        // text.
        const bool bFlag = !word.empty() && (word[0] == '/' || word[0] == '-');
        params.push_back({bFlag ? word.substr(1) : std::move(word), bFlag});
    }
    return params;
}

}  // namespace afx_internal
