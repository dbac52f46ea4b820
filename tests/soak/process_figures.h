// What the process holds, sampled between calls of a soak run: its private
// memory, its working set and its handles.
//
// Private memory is the commit charge, PagefileUsage (PrivateUsage is the
// same figure where the system gives it, and some leave it 0). The handle
// count is GetProcessHandleCount's; a system that answers it with 0 (no
// process runs without a handle) counts nothing there, and the entries of
// this process in the system's handle table are counted instead.
//
// Before a run the probe proves that its figures move: one event opened
// must show as one handle more, and a mebibyte of memory written as that
// much more private memory. A probe whose figures cannot move could not
// show a leak.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qvsoak {

struct ProcessFigures {
    SIZE_T privateBytes;
    SIZE_T workingSet;
    DWORD handles;
};

class ProcessProbe {
public:
    ProcessProbe();

    ProcessProbe(const ProcessProbe&) = delete;
    ProcessProbe& operator=(const ProcessProbe&) = delete;

    ProcessFigures Sample();

    // Empty when the figures moved as they must; else what did not.
    const std::string& CalibrationFault() const { return m_calibrationFault; }
    // Where the handle count comes from, for the report.
    const char* HandleSource() const;

private:
    DWORD CountHandles();
    DWORD CountTableEntries();
    void Calibrate();

    bool m_bFromTable;
    // The handle table's answer is read into this buffer, grown before any
    // run so that sampling takes no new memory during one.
    std::vector<BYTE> m_table;
    std::string m_calibrationFault;
};

}  // namespace qvsoak
