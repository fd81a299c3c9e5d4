// The joysticks opened at start-up, and SDL's start and end around them.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

// Opened handles in device order; owned here, closed only by TermSDL.
extern std::vector<SDL_Joystick*> gJoysticks;

void InitSDL();
void TermSDL();
size_t CheckForGamepad();
