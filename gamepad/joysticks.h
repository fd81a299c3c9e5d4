// The joysticks opened at start-up, and SDL's start and end around them.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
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
