#include "textfile.h"

namespace ledger {

Content ClassifyContent(const std::string& bytes)
{
    if (bytes.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(bytes[0]);
        const auto b1 = static_cast<unsigned char>(bytes[1]);
        if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF))
            return Content::Utf16;
    }
    return bytes.find('\0') == std::string::npos ? Content::Text : Content::ZeroByte;
}

LineEnd DetectLineEnd(const std::string& bytes)
{
    // One CR LF anywhere keeps the text as it is: CR LF is then the file's
    // own line end, and a stray LF beside it stays a byte of its own.
    if (bytes.find("\r\n") != std::string::npos)
        return LineEnd::CrLf;
    return bytes.find('\n') != std::string::npos ? LineEnd::Lf : LineEnd::CrLf;
}

std::string EditText(const std::string& bytes, LineEnd lineEnd)
{
    if (lineEnd == LineEnd::CrLf)
        return bytes;
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 16);
    for (const char c : bytes) {
        if (c == '\n')
            text += '\r';
        text += c;
    }
    return text;
}

std::string FileBytes(const std::string& text, LineEnd lineEnd)
{
    if (lineEnd == LineEnd::CrLf)
        return text;
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;  // the CR the control added before an LF
        bytes += text[i];
    }
    return bytes;
}

std::string ShownWithoutZeros(const std::string& bytes)
{
    std::string text = bytes;
    for (char& c : text)
        if (c == '\0')
            c = ' ';
    return text;
}

}  // namespace ledger
