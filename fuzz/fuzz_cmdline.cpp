// The framework's splitting of a command line: any line splits without a
// fault, and words quoted the way a program that starts another quotes
// them come back as they were.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/src/app/cmdline_logic.h"

namespace {

// Quotes a word so that the run-time's rules give it back: backslashes
// before a quote and before the closing quote are doubled, quotes escaped.
std::string Quote(const std::string& word)
{
    std::string quoted = "\"";
    size_t nSlashes = 0;
    for (char c : word) {
        if (c == '\\') {
            ++nSlashes;
            continue;
        }
        quoted.append(c == '"' ? 2 * nSlashes + 1 : nSlashes, '\\');
        nSlashes = 0;
        quoted += c;
    }
    quoted.append(2 * nSlashes, '\\');
    quoted += '"';
    return quoted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> words = afx_internal::SplitCommandLine(line.c_str());
    for (const std::string& word : words)
        if (word.find('\0') != std::string::npos)
            std::abort();

    // The input cut at its first zero into words of its own, at each '|'.
    std::vector<std::string> given(1);
    for (char c : std::string(line.c_str()))
        if (c == '|')
            given.emplace_back();
        else
            given.back() += c;
    std::string joined;
    for (const std::string& word : given)
        joined += Quote(word) + " ";
    if (afx_internal::SplitCommandLine(joined.c_str()) != given)
        std::abort();

    const std::vector<afx_internal::CommandParam> params = afx_internal::CommandParams(joined.c_str());
    if (params.size() != given.size())
        std::abort();
    for (size_t i = 0; i < params.size(); ++i) {
        const bool bFlag = !given[i].empty() && (given[i][0] == '/' || given[i][0] == '-');
        if (params[i].bFlag != bFlag || params[i].text != (bFlag ? given[i].substr(1) : given[i]))
            std::abort();
    }
    return 0;
}
