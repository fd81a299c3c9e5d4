#include "gamepad/joysticks.h"

#include <algorithm>

std::vector<SDL_Joystick*> gJoysticks;
std::vector<std::vector<int16_t>> gAxisRests;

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
    // An opened pad reports its axes from the next update on.
    SDL_JoystickUpdate();
    for (SDL_Joystick* joystick : gJoysticks)
    {
        std::vector<int16_t> rests(static_cast<size_t>(std::max(SDL_JoystickNumAxes(joystick), 0)));
        for (size_t axis = 0; axis < rests.size(); ++axis)
            rests[axis] = SDL_JoystickGetAxis(joystick, static_cast<int>(axis));
        gAxisRests.push_back(rests);
    }
}

static void CloseJoysticks()
{
    for (SDL_Joystick* joystick : gJoysticks)
        SDL_JoystickClose(joystick);
    gJoysticks.clear();
    gAxisRests.clear();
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
