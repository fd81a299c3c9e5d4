#include "gamepad/joysticks.h"

std::vector<SDL_Joystick*> gJoysticks;

// Whether InitSDL's SDL_Init succeeded: after a failed one SDL answers later
// calls with success and starts nothing, so its own answers cannot tell.
static bool gSdlStarted = false;

static void OpenJoysticks()
{
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index)
    {
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        if (joystick)
            gJoysticks.push_back(joystick);
    }
}

static void CloseJoysticks()
{
    for (SDL_Joystick* joystick : gJoysticks)
        SDL_JoystickClose(joystick);
    gJoysticks.clear();
}

void InitSDL()
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0)
        return;
    gSdlStarted = true;
    OpenJoysticks();
}

void TermSDL()
{
    CloseJoysticks();
    gSdlStarted = false;
    // Also after a failed SDL_Init, which may have left a subsystem running.
    SDL_Quit();
}

size_t CheckForGamepad()
{
    return gJoysticks.size();
}

void RelistJoysticks()
{
    if (!gSdlStarted)
        return;
    CloseJoysticks();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0)
        OpenJoysticks();
}
