// The imports that the fault table replaces, each for one call of an
// export:
//   InjectedFault  makes one import of the library (or of the framework,
//                  for the calls that run its dialogs) fail, and counts its
//                  calls
//   FakeDisplay    has GetDeviceCaps describe a display of the test's own
//   BoxRequests    records each MessageBoxA that the library makes, with
//                  its text, caption and type, and passes it on
// Each passes on to what the import held when it was made, so they stack:
// made in the order display, fault, counting, boxes, the fault's failures
// are seen by the layers above it as the library sees them. One of each
// at a time.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/import_patch.h"
#include "tests/support/palette_calls.h"

namespace qvfaults {

enum class How {
    kFirstCall,    // fails on its first call; later calls go to the system
    kSecondCall,   // the first call goes to the system, the second fails
    kEveryCall,    // fails on every call
    kFillsBuffer,  // a text formatter that fills the whole buffer it is given
                   // with the start of a text too long for it, unterminated,
                   // and fails, as Wine's do
    kAnswers,      // never fails: counted, and answered by what lies below
                   // (GetDeviceCaps over a FakeDisplay)
    kCutsPathUnterminated,  // GetModuleFileNameA on every call, for a path
                            // longer than the buffer, as Windows XP answers:
                            // the buffer filled, no terminator, its size
    kCutsPathTerminated,    // the same as later systems answer: the path cut
                            // and terminated at the buffer's end, its size
};

// The import by the name it has in the module's import table.
struct Fault {
    const char* call;
    How how;
};

// The label of a way of failing, for test names.
const char* HowLabel(How how);

class InjectedFault {
public:
    explicit InjectedFault(const Fault& fault);
    ~InjectedFault();

    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;

    // How often the call was made while the fault was in place, failed or
    // not.
    int Calls() const;

private:
    std::unique_ptr<qvtest::ImportPatch> m_patch;
};

// GetDeviceCaps of the library answers RASTERCAPS, SIZEPALETTE and
// NUMCOLORS as given; the other capabilities go to the system.
class FakeDisplay {
public:
    explicit FakeDisplay(const qvtest::DisplayCaps& caps);
    ~FakeDisplay();

    FakeDisplay(const FakeDisplay&) = delete;
    FakeDisplay& operator=(const FakeDisplay&) = delete;

private:
    std::unique_ptr<qvtest::ImportPatch> m_patch;
};

struct BoxRequest {
    HWND hWnd;
    std::string text;
    std::string caption;
    UINT uType;
    int nResult;
};

class BoxRequests {
public:
    BoxRequests();
    ~BoxRequests();

    BoxRequests(const BoxRequests&) = delete;
    BoxRequests& operator=(const BoxRequests&) = delete;

    std::vector<BoxRequest> made;

private:
    std::unique_ptr<qvtest::ImportPatch> m_patch;
};

}  // namespace qvfaults
