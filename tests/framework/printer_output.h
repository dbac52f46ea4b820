// What the prefix's printer wrote: its name and port (tools/printer.sh
// gives each prefix one, of Wine's PostScript driver, whose port is a
// file), and the pages of the PostScript a job left there.
#pragma once

#include <windows.h>
#include <winspool.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "win/handles.h"

namespace qvtest {

// The prefix's default printer, or empty.
inline std::string DefaultPrinter()
{
    char sz[256] = "";
    DWORD cch = sizeof sz;
    return GetDefaultPrinterA(sz, &cch) ? sz : "";
}


// The port of the prefix's default printer: the file its jobs are written
// to (tools/printer.sh).
inline std::string PrinterPort(const std::string& printer)
{
    qv::UniquePrinter hPrinter;
    if (!OpenPrinterA(const_cast<char*>(printer.c_str()), hPrinter.put(), nullptr))
        return "";
    DWORD cbNeeded = 0;
    GetPrinterA(hPrinter.get(), 2, nullptr, 0, &cbNeeded);
    std::string buffer(cbNeeded, '\0');
    if (cbNeeded == 0 || !GetPrinterA(hPrinter.get(), 2, reinterpret_cast<BYTE*>(&buffer[0]), cbNeeded, &cbNeeded))
        return "";
    return reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data())->pPortName;
}

inline std::string ReadPort(const std::string& path)
{
    qv::UniqueFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    std::string bytes;
    if (!file)
        return bytes;
    char chunk[4096];
    DWORD cb = 0;
    while (::ReadFile(file.get(), chunk, sizeof chunk, &cb, nullptr) && cb > 0)
        bytes.append(chunk, cb);
    return bytes;
}

// What Wine's PostScript driver wrote: the count it gives at the end
// (%%Pages: n), the pages it ended (showpage), and each page's text, read
// back from the glyphs it shows one by one by their names (/H glyphshow;
// letters, digits and spaces).
struct PostScript {
    int nPagesComment = -1;
    int nShowPages = 0;
    std::vector<std::string> pageTexts;
};

inline PostScript ReadPostScript(const std::string& text)
{
    static const char* const digits[] = {"zero", "one", "two", "three", "four",
                                         "five", "six", "seven", "eight", "nine"};
    PostScript ps;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.rfind("%%Page: ", 0) == 0) {
            ps.pageTexts.emplace_back();
        } else if (line.rfind("%%Pages: ", 0) == 0 && line.find("atend") == std::string::npos) {
            ps.nPagesComment = std::atoi(line.c_str() + 9);
        } else if (line == "showpage") {
            ++ps.nShowPages;
        } else if (line.size() > 11 && line[0] == '/' && line.compare(line.size() - 10, 10, " glyphshow") == 0 &&
                   !ps.pageTexts.empty()) {
            const std::string name = line.substr(1, line.size() - 11);
            std::string& page = ps.pageTexts.back();
            if (name.size() == 1)
                page += name;
            else if (name == "space")
                page += ' ';
            for (int d = 0; d < 10; ++d)
                if (name == digits[d])
                    page += static_cast<char>('0' + d);
        }
    }
    return ps;
}

}  // namespace qvtest
