// Easel's demo: the application with an option of its own, and a
// transcript on the standard output of what it does, each call into the
// library among it (demo_app.h).
//
//   easel_demo.exe [--key NAME] [--auto FOLDER] [FILE]
//     --auto FOLDER   drives itself through the menus as a user would,
//                     saving pictures into FOLDER, then exits
//     --key NAME, FILE  as Easel's own
#include <quorvanev6.h>

#include "autopilot.h"
#include "demo_app.h"
#include "easel.h"

namespace {

// The demo's one application object, in place of Easel's.
qvdemo::DemoApp<CEaselApp, CEaselCommandLine, EaselAutopilot> theDemoApp;

}  // namespace
