// The diagnostics as a process of its own sees them, for what cannot happen
// inside the test program: an assertion answered Abort, which ends the
// process; Retry under a debugger, which breaks into it; traces reaching the
// debugger; the objects left when the process ends. A host's debug build,
// with new defined as DEBUG_NEW. What it does is its first argument:
//   assert abort|retry|ignore  fails an ASSERT and presses that button of
//                              its box, printing the box's caption and text
//                              and, if it goes on, "went on"
//   trace                      writes kTraceText (diag_probe.h) by TRACE
//   leak                       makes an object by DEBUG_NEW and never
//                              deletes it, printing the line that made it
#define _DEBUG

#include <afxwin.h>

#include <cstdio>
#include <cstring>

#include "tests/framework/diag_probe.h"
#include "tests/support/modal_watch.h"

#define new DEBUG_NEW

namespace {

class LeftOver : public CObject {
public:
    int m_nValue = 7;
};

int Answer(const char* pszButton)
{
    if (std::strcmp(pszButton, "abort") == 0)
        return IDABORT;
    if (std::strcmp(pszButton, "retry") == 0)
        return IDRETRY;
    return IDIGNORE;
}

// The box is printed as it opens, before its button is pressed: Abort ends
// the process there.
int FailAnAssertion(int nPress)
{
    qvtest::BoxRecorder boxes(nPress, [&boxes] {
        const qvtest::ShownBox& box = boxes.shown.back();
        std::printf("box %s|%s\n", box.caption.c_str(), box.text.c_str());
    });
    volatile bool bHolds = false;
    std::printf("line %d\n", __LINE__ + 1);
    ASSERT(bHolds);
    std::printf("went on\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The output is read once the process has ended, whichever way it ends.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const char* pszWhat = argc > 1 ? argv[1] : "";
    if (std::strcmp(pszWhat, "assert") == 0 && argc > 2)
        return FailAnAssertion(Answer(argv[2]));
    if (std::strcmp(pszWhat, "trace") == 0) {
        TRACE0(qvprobe::kTraceText);
        return 0;
    }
    if (std::strcmp(pszWhat, "leak") == 0) {
        std::printf("line %d\n", __LINE__ + 1);
        LeftOver* pLeft = new LeftOver;
        std::printf("at %08lX\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(pLeft)));
        return 0;
    }
    return 2;
}
