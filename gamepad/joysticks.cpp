#include "gamepad/joysticks.h"

std::vector<SDL_Joystick*> gJoysticks;

void InitSDL()
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0)
        return;

    // The list is built once: a pad plugged in later is never opened.
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index)
    {
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        if (joystick)
            gJoysticks.push_back(joystick);
    }
}

void TermSDL()
{
    for (SDL_Joystick* joystick : gJoysticks)
        SDL_JoystickClose(joystick);
    gJoysticks.clear();
    // Also after a failed SDL_Init, which may have left a subsystem running.
    SDL_Quit();
}

size_t CheckForGamepad()
{
    return gJoysticks.size();
}
