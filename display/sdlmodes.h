// The fullscreen sizes SDL reports for the current video format.
#pragma once

#include "display/displaymodes.h"

// SDL's video subsystem must be started. Empty when SDL reports no mode.
std::vector<ModeSize> ListFullscreenSizes();
