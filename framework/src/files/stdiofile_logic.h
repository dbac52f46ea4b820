// The line ends of a text file (CStdioFile): what its reads give and its
// writes store. Pure: compiles without Windows, so that the translation is
// fuzzed natively.
//
// In text mode a "\n" written is stored as "\r\n", and read back "\r\n"
// and "\n" alike are one line end, given as "\n"; a "\r" not followed by
// "\n" is text. In binary mode nothing is translated and a line ends at
// "\n" (a "\r" before it stays in the line).
//
// The readers work on what a buffer holds of the file. A "\r" that is the
// buffer's last byte, while the file goes on, is left unconsumed: the
// caller keeps it, reads on, and asks again once it knows whether "\n"
// follows.
#pragma once

#include <cstddef>
#include <string>

namespace afx_text {

// One step of reading a line out of p[0..n).
struct LineScan {
    std::size_t nText;      // the line's characters found in this step (p[0..nText) in binary mode)
    std::size_t nConsumed;  // the bytes these and the line end took
    bool bEnded;            // the line end was found (and consumed)
};

// Reads at most nLimit characters of a line. bAtEnd: nothing follows
// p[0..n) in the file. In text mode the line's characters are p[0..nText)
// too: a "\r" inside a line is text, and the line end (one "\n", or "\r\n")
// is never part of them.
LineScan ScanLine(const char* p, std::size_t n, bool bText, bool bAtEnd, std::size_t nLimit);

// The bytes p[0..n) as a text-mode read gives them, each "\r\n" as "\n",
// into pOut (at most nOut characters).
struct Translated {
    std::size_t nOut;       // characters given
    std::size_t nConsumed;  // bytes of p taken for them
};
Translated TranslateRead(const char* p, std::size_t n, bool bAtEnd, char* pOut, std::size_t nOut);

// The bytes a text-mode write stores for p[0..n): each "\n" as "\r\n".
std::string TranslateWrite(const char* p, std::size_t n);

// Where a reader's bytes come from: 0 only at the end.
class Source {
public:
    virtual ~Source() = default;
    virtual std::size_t Read(void* pBuf, std::size_t nCount) = 0;
};

// Reads a file ahead through a buffer of its own, and gives it as lines or
// as bytes, translated in text mode.
class Reader {
public:
    Reader(std::size_t nBufSize, bool bText);
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The next line into rLine, without its line end; false at the end
    // with nothing read.
    bool ReadLine(Source& source, std::string& rLine);
    // At most nLimit characters of the next line into p, and the line end
    // as "\n" while fewer than nLimit were read (as fgets reads); the count
    // given. bAny is false at the end with nothing read.
    std::size_t ReadLine(Source& source, char* p, std::size_t nLimit, bool& bAny);
    // Up to nCount characters, as a read gives them.
    std::size_t Read(Source& source, char* p, std::size_t nCount);

    // The bytes read ahead and not given yet: a caller that moves in the
    // file goes back by as many, then drops them.
    std::size_t Ahead() const { return m_nEnd - m_nPos; }
    void Drop();

private:
    // Reads on behind what is left; false at the end.
    bool Fill(Source& source);

    std::string m_buf;
    std::size_t m_nPos = 0;
    std::size_t m_nEnd = 0;
    bool m_bAtEnd = false;
    bool m_bText;
};

}  // namespace afx_text
