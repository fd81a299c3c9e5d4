// The joysticks opened at start-up, and SDL's start and end around them.
#pragma once

#include "gamepad/padlayout.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Opened handles in device order; owned here, closed only by TermSDL and
// RelistJoysticks.
extern std::vector<SDL_Joystick*> gJoysticks;
// The axes of each handle as they were when it was opened, in gJoysticks
// order: where each axis rests (a trigger at one end of its range).
extern std::vector<std::vector<int16_t>> gAxisRests;

void InitSDL();
void TermSDL();
size_t CheckForGamepad();

// SDL 1.2 takes its device list when its joystick subsystem starts: closes
// every handle, restarts that subsystem and opens the devices it lists now,
// in the order InitSDL uses. Nothing happens when SDL never started.
void RelistJoysticks();

// The layout of each handle of gJoysticks, in the same order, read when the
// pads were listed; unknown where SDL 2 does not know the pad.
extern std::vector<PadLayout> gPadLayouts;

// The device node of each handle of gJoysticks, in the same order, read
// when the pads were listed; empty where there is none to watch.
extern std::vector<std::string> gPadNodes;
// Where the nodes come from: SDL 2 (ReadPadPath); a seam for tests, which
// stand a pipe in for a node.
extern std::string (*gPadNodeOf)(int deviceIndex);

// Whether SDL 2's device list, as the last SDL_JoystickUpdate saw it,
// differs from the one the pads were listed from: a pad came or went. Read
// at most every 100 ms, false in between; false without SDL 2's functions.
bool PadListChanged();

// How many listings there have been, and how many of them found a pad of
// the list before gone (or could not tell): whoever keeps state per pad in
// list order compares them with what it saw.
struct PadListStamp
{
    unsigned listings = 0;
    unsigned losses = 0;
};
PadListStamp CurrentPadList();
