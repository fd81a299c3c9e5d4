// The state of every opened joystick, as the last SDL_JoystickUpdate saw it.
#pragma once

#include "gamepad/padstate.h"

#include <vector>

// One entry per handle of gJoysticks, in order. A count that SDL reports
// as negative (sdl12-compat may) reads as no inputs.
std::vector<PadState> SamplePads();
