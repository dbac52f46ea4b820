// The framework's text files: any bytes, read through a buffer of any size
// from a source that gives them in pieces of any size, come out as the
// lines and the characters that the whole file gives at once (text mode:
// "\r\n" and "\n" end a line, a lone "\r" is text; binary mode: "\n" ends a
// line); and lines written in text mode read back as they were written.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/src/files/stdiofile_logic.h"

namespace {

void Check(bool b)
{
    if (!b)
        std::abort();
}

// The file's bytes, given in pieces whose sizes the input chooses.
class PieceSource : public afx_text::Source {
public:
    PieceSource(const std::string& bytes, std::uint8_t seed) : m_bytes(bytes), m_seed(seed) {}
    std::size_t Read(void* pBuf, std::size_t nCount) override
    {
        m_seed = static_cast<std::uint8_t>(m_seed * 37 + 11);
        std::size_t n = std::min(nCount, m_bytes.size() - m_pos);
        n = std::min<std::size_t>(n, 1 + m_seed % 7);
        std::copy_n(m_bytes.data() + m_pos, n, static_cast<char*>(pBuf));
        m_pos += n;
        return n;
    }

private:
    const std::string& m_bytes;
    std::size_t m_pos = 0;
    std::uint8_t m_seed;
};

// The lines of the whole file, split by the rules at once.
std::vector<std::string> Lines(const std::string& bytes, bool bText)
{
    std::vector<std::string> lines;
    std::string line;
    bool bOpen = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bOpen = true;
        if (bytes[i] == '\n' || (bText && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) {
            i += bytes[i] == '\r';
            lines.push_back(line);
            line.clear();
            bOpen = false;
            continue;
        }
        line += bytes[i];
    }
    if (bOpen)
        lines.push_back(line);
    return lines;
}

std::string Translated(const std::string& bytes)
{
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        out += bytes[i];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const bool bText = (data[0] & 1) != 0;
    const std::size_t nBufSize = 2 + data[0] / 2 % 17;
    const std::uint8_t seed = data[1];
    const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::vector<std::string> expected = Lines(bytes, bText);

    // Whole lines.
    {
        PieceSource source(bytes, seed);
        afx_text::Reader reader(nBufSize, bText);
        std::vector<std::string> got;
        std::string line;
        while (reader.ReadLine(source, line))
            got.push_back(line);
        Check(got == expected);
        Check(!reader.ReadLine(source, line) && line.empty());
    }

    // Lines into a buffer of a few characters, as fgets reads them: put
    // together, the pieces give each line and its "\n".
    {
        PieceSource source(bytes, seed);
        afx_text::Reader reader(nBufSize, bText);
        const std::size_t nLimit = 1 + seed % 5;
        std::string joined;
        char buf[8];
        bool bAny = true;
        for (;;) {
            const std::size_t n = reader.ReadLine(source, buf, nLimit, bAny);
            Check(n <= nLimit);
            if (!bAny)
                break;
            // A piece ends at its line's end or at the limit.
            Check(n == nLimit || (n > 0 && buf[n - 1] == '\n') || reader.Ahead() == 0);
            joined.append(buf, n);
        }
        std::string whole;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            whole += expected[i];
            const bool bLast = i + 1 == expected.size();
            if (!bLast || bytes.back() == '\n')
                whole += '\n';
        }
        Check(joined == whole);
    }

    // Characters, in reads of any size: the whole file's translation.
    {
        PieceSource source(bytes, seed);
        afx_text::Reader reader(nBufSize, bText);
        std::string got;
        char buf[16];
        for (std::size_t nAsk = 1 + seed % 16;; nAsk = 1 + (nAsk * 7) % 16) {
            const std::size_t n = reader.Read(source, buf, nAsk);
            if (n == 0)
                break;
            got.append(buf, n);
        }
        Check(got == (bText ? Translated(bytes) : bytes));
    }

    // Lines written in text mode (the input's, cut at each "\n") read back
    // as written.
    if (bText) {
        std::vector<std::string> written(1);
        for (char c : bytes)
            if (c == '\n')
                written.emplace_back();
            else
                written.back() += c;
        std::string stored;
        for (const std::string& line : written) {
            const std::string withEnd = line + "\n";
            stored += afx_text::TranslateWrite(withEnd.data(), withEnd.size());
        }
        PieceSource source(stored, seed);
        afx_text::Reader reader(nBufSize, true);
        std::vector<std::string> got;
        std::string line;
        while (reader.ReadLine(source, line))
            got.push_back(line);
        Check(got == written);
    }
    return 0;
}
