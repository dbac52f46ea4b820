// Cardfile's demo: the application with an option of its own, and a
// transcript on the standard output of what it does, each call into the
// library among it (demo_app.h).
//
//   cardfile_demo.exe [--key NAME] [--auto FOLDER] [FILE]
//     --auto FOLDER   drives itself through the menus as a user would,
//                     saving pictures into FOLDER, then exits
//     --key NAME, FILE  as Cardfile's own
#include <quorvanev6.h>

#include "autopilot.h"
#include "cardfile.h"
#include "demo_app.h"

namespace {

// The demo's one application object, in place of Cardfile's.
qvdemo::DemoApp<CCardfileApp, CCardfileCommandLine, CardfileAutopilot> theDemoApp;

}  // namespace
