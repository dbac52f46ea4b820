// What Ledger makes of a file's bytes, without any Windows call: whether its
// edit control can hold them as they are, which line ends the file uses, and
// the two conversions between the file's bytes and the control's text.
//
// The edit control holds 8-bit text that ends at its first zero byte and
// breaks lines at CR LF. A file with a zero byte, or UTF-16 text (told by
// its byte-order mark), cannot be edited there without losing bytes; a file
// whose lines end with LF alone is shown with CR LF and written back with LF.
#pragma once

#include <string>

namespace ledger {

enum class LineEnd {
    CrLf,  // CR LF, or no line end at all: the text is written as it is edited
    Lf,    // LF alone, and no CR LF anywhere: CR LF is written back as LF
};

enum class Content {
    Text,      // the edit control can hold every byte
    ZeroByte,  // a zero byte would end the text there
    Utf16,     // UTF-16 text, told by its byte-order mark
};

Content ClassifyContent(const std::string& bytes);
LineEnd DetectLineEnd(const std::string& bytes);

// The file's bytes as the edit control shows them, and back. For a file of
// LineEnd::Lf, FileBytes(EditText(b)) == b for every b that DetectLineEnd
// calls LineEnd::Lf.
std::string EditText(const std::string& bytes, LineEnd lineEnd);
std::string FileBytes(const std::string& text, LineEnd lineEnd);

// The bytes of a file that the control cannot hold, as a text that shows
// what they are (read-only): each zero byte as a space.
std::string ShownWithoutZeros(const std::string& bytes);

}  // namespace ledger
