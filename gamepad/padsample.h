// The state of every opened joystick, as the last SDL_JoystickUpdate saw it.
#pragma once

#include "gamepad/padjournal.h"
#include "gamepad/padstate.h"

#include <cstddef>
#include <vector>

// One entry per pad of gJoysticks, in order. A count that SDL reports
// as negative (sdl12-compat may) reads as no inputs.
std::vector<PadState> SamplePads();

// The same, but at most the first buttons, axes and hats of each pad:
// what the pad's navigation reads, at a fraction of the cost.
std::vector<PadState> SamplePads(size_t buttons, size_t axes, size_t hats);

// Every press, release and move of the opened pads, from SDL's joystick
// events: kept up to date by ReadPadEvents, started anew at each listing.
const PadJournal& PadInputs();
void RestartPadInputs();

// Updates the pads and takes in SDL's queued events, all of them: left
// unread, they would pile up in SDL 2 under a moving stick. Where SDL's
// queue was full, so that some were lost, the pads are sampled again.
void ReadPadEvents();
