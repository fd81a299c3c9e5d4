// The state of every opened joystick, as the last SDL_JoystickUpdate saw it.
#pragma once

#include "gamepad/padstate.h"

#include <cstddef>
#include <vector>

// One entry per pad of gJoysticks, in order. A count that SDL reports
// as negative (sdl12-compat may) reads as no inputs.
std::vector<PadState> SamplePads();

// The same, but at most the first buttons, axes and hats of each pad:
// what the pad's navigation reads, at a fraction of the cost.
std::vector<PadState> SamplePads(size_t buttons, size_t axes, size_t hats);
