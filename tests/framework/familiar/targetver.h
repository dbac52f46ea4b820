// The oldest Windows the familiar project runs on: the system's defaults.
#pragma once

#include <sdkddkver.h>
