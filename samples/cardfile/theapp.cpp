// Cardfile's one application object: the framework's entry runs it.
#include "cardfile.h"

CCardfileApp theApp;
