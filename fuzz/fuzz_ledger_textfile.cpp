// Any file's bytes: what Ledger shows of them gives back, on a save, every
// byte it was read with, and a text it calls editable holds no zero byte.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "samples/ledger/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ledger::Content content = ledger::ClassifyContent(bytes);
    const bool bMark = size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF));
    if ((content == ledger::Content::Utf16) != bMark)
        std::abort();
    if (content == ledger::Content::Text && bytes.find('\0') != std::string::npos)
        std::abort();
    if (content == ledger::Content::ZeroByte && bytes.find('\0') == std::string::npos)
        std::abort();

    const ledger::LineEnd lineEnd = ledger::DetectLineEnd(bytes);
    const std::string text = ledger::EditText(bytes, lineEnd);
    if (ledger::FileBytes(text, lineEnd) != bytes)
        std::abort();  // an unedited save would change the file
    if (lineEnd == ledger::LineEnd::Lf) {
        // The edit control breaks lines at CR LF only: every LF must have its CR.
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
                std::abort();
    }

    const std::string shown = ledger::ShownWithoutZeros(bytes);
    if (shown.size() != bytes.size() || shown.find('\0') != std::string::npos)
        std::abort();
    return 0;
}
