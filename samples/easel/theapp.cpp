// Easel's one application object: the framework's entry runs it.
#include "easel.h"

CEaselApp theApp;
