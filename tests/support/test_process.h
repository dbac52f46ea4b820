// What every test program does as it starts, whoever's main it is (the
// test host's, or a sample's own): the C run-time follows the Windows time
// zone, and a fault is named before the prefix's debugger takes it.
#pragma once

namespace qvtest {

void BeginTestProcess();

}  // namespace qvtest
