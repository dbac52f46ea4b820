/*
 * Finds line ends and translates them over a buffer that may stop anywhere in the file, even
 * between "\r" and "\n". ScanLine and TranslateRead are stateless steps that report how much they
 * consumed; Reader keeps the unread range m_nPos to m_nEnd, advances it by that count and calls
 * Fill when a step can go no further. Once a source has returned 0, m_bAtEnd stays set until Drop.
 */
#include "framework/src/files/stdiofile_logic.h"

#include <algorithm>
#include <cstring>

namespace afx_text {

LineScan ScanLine(const char* p, std::size_t n, bool bText, bool bAtEnd, std::size_t nLimit)
{
    std::size_t i = 0;
    // In text mode "ab\r\n" gives nText 2 and nConsumed 4. With nLimit 2 the scan stops before the
    // "\r", and the line end is left for the next call.
    while (i < n && i < nLimit) {
        const char c = p[i];
        if (c == '\n')
            return {i, i + 1, true};
        if (bText && c == '\r') {
            if (i + 1 < n) {
                if (p[i + 1] == '\n')
                    return {i, i + 2, true};
            } else if (!bAtEnd) {
                return {i, i, false};  // whether "\n" follows is not known yet
            }
        }
        ++i;
    }
    return {i, i, false};
}

Translated TranslateRead(const char* p, std::size_t n, bool bAtEnd, char* pOut, std::size_t nOut)
{
    std::size_t i = 0;
    std::size_t o = 0;
    while (i < n && o < nOut) {
        if (p[i] == '\r') {
            if (i + 1 < n) {
                if (p[i + 1] == '\n') {
                    pOut[o++] = '\n';
                    i += 2;
                    continue;
                }
            } else if (!bAtEnd) {
                // The "\r" stays unconsumed, so the caller can fill the buffer and ask again.
                break;
            }
        }
        pOut[o++] = p[i++];
    }
    return {o, i};
}

std::string TranslateWrite(const char* p, std::size_t n)
{
    std::string out;
    std::size_t nLines = 0;
    // Counted first so that the string is allocated once, at its exact size.
    for (std::size_t i = 0; i < n; ++i)
        nLines += p[i] == '\n';
    out.reserve(n + nLines);
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i] == '\n')
            out += '\r';
        out += p[i];
    }
    return out;
}

// At least 2 bytes: with a "\r" held back, Fill must still have room for one more, or it would ask
// for 0 bytes and take the answer for the end.
Reader::Reader(std::size_t nBufSize, bool bText) : m_buf(nBufSize < 2 ? 2 : nBufSize, '\0'), m_bText(bText) {}

void Reader::Drop()
{
    m_nPos = m_nEnd = 0;
    m_bAtEnd = false;
}

bool Reader::Fill(Source& source)
{
    if (m_bAtEnd)
        return false;
    // What is left (a "\r" whose next byte is not known yet, at most) moves
    // to the front, and the rest of the buffer is read.
    const std::size_t nLeft = m_nEnd - m_nPos;
    std::memmove(&m_buf[0], &m_buf[m_nPos], nLeft);
    // The range is set right before the source is read, so that an exception from it leaves the
    // held bytes in place.
    m_nPos = 0;
    m_nEnd = nLeft;
    const std::size_t nRead = source.Read(&m_buf[nLeft], m_buf.size() - nLeft);
    m_nEnd += nRead;
    if (nRead == 0)
        m_bAtEnd = true;
    return nRead != 0;
}

bool Reader::ReadLine(Source& source, std::string& rLine)
{
    rLine.clear();
    bool bAny = false;
    for (;;) {
        if (m_nPos == m_nEnd)
            Fill(source);
        const LineScan scan =
            ScanLine(&m_buf[m_nPos], m_nEnd - m_nPos, m_bText, m_bAtEnd, static_cast<std::size_t>(-1));
        rLine.append(&m_buf[m_nPos], scan.nText);
        m_nPos += scan.nConsumed;
        bAny = bAny || scan.nConsumed != 0;
        if (scan.bEnded)
            return true;
        if (m_bAtEnd && m_nPos == m_nEnd)
            return bAny;
        // For "ab\r" with "\n" still unread, the first pass takes "ab", the second consumes
        // nothing and fills, and the third consumes both bytes of the line end. If nothing
        // follows, m_bAtEnd makes the next scan take the "\r" as text.
        if (scan.nConsumed == 0)
            Fill(source);  // a "\r" at the buffer's end: is "\n" next?
    }
}

std::size_t Reader::ReadLine(Source& source, char* p, std::size_t nLimit, bool& bAny)
{
    bAny = false;
    std::size_t nGot = 0;
    while (nGot < nLimit) {
        if (m_nPos == m_nEnd)
            Fill(source);
        // The limit shrinks by what earlier passes gave, so the copy cannot run past nLimit
        // characters.
        const LineScan scan = ScanLine(&m_buf[m_nPos], m_nEnd - m_nPos, m_bText, m_bAtEnd, nLimit - nGot);
        std::memcpy(p + nGot, &m_buf[m_nPos], scan.nText);
        nGot += scan.nText;
        m_nPos += scan.nConsumed;
        bAny = bAny || scan.nConsumed != 0;
        if (scan.bEnded) {
            // The scan stops at the limit before a line end: one found
            // leaves room for its "\n".
            p[nGot++] = '\n';
            break;
        }
        if (m_bAtEnd && m_nPos == m_nEnd)
            break;
        if (scan.nConsumed == 0 && nGot < nLimit)
            Fill(source);
    }
    return nGot;
}

std::size_t Reader::Read(Source& source, char* p, std::size_t nCount)
{
    std::size_t nGot = 0;
    while (nGot < nCount) {
        if (m_nPos == m_nEnd && !Fill(source))
            break;
        if (!m_bText) {
            const std::size_t n = std::min(nCount - nGot, m_nEnd - m_nPos);
            std::memcpy(p + nGot, &m_buf[m_nPos], n);
            m_nPos += n;
            nGot += n;
            continue;
        }
        const Translated t = TranslateRead(&m_buf[m_nPos], m_nEnd - m_nPos, m_bAtEnd, p + nGot, nCount - nGot);
        m_nPos += t.nConsumed;
        nGot += t.nOut;
        // A fill that fails with a "\r" still held does not end the loop: the next pass, now at
        // the end, gives it as an ordinary character.
        if (t.nConsumed == 0 && !Fill(source) && m_nPos == m_nEnd)
            break;
    }
    return nGot;
}

}  // namespace afx_text
