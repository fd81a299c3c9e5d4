// The joysticks opened at start-up, and SDL's start and end around them.
#pragma once

#include "gamepad/padlayout.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One opened pad: its handle, where each of its axes rests (as they were
// when it was opened: a trigger at one end of its range), and its layout,
// read when the pads were listed, unknown where SDL 2 does not know it.
struct OpenPad
{
    SDL_Joystick* handle = nullptr;
    std::vector<int16_t> axisRests;
    PadLayout layout;
    // The device node, read when the pads were listed; empty where there is
    // none to watch.
    std::string node;
};

// The opened pads in device order; their handles are owned here, closed
// only by TermSDL and RelistJoysticks.
extern std::vector<OpenPad> gJoysticks;

void InitSDL();
void TermSDL();
size_t CheckForGamepad();

// SDL 1.2 takes its device list when its joystick subsystem starts: closes
// every handle, restarts that subsystem and opens the devices it lists now,
// in the order InitSDL uses. Nothing happens when SDL never started.
void RelistJoysticks();

// Where the pads' device nodes come from: SDL 2 (ReadPadPath); a seam for
// tests, which stand a pipe in for a node.
extern std::string (*gPadNodeOf)(int deviceIndex);

// Each open pad's node, in gJoysticks' order.
std::vector<std::string> PadNodes();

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
