#include "gamepad/padsample.h"

#include "gamepad/joysticks.h"

std::vector<PadState> SamplePads()
{
    std::vector<PadState> pads;
    pads.reserve(gJoysticks.size());
    for (SDL_Joystick* joystick : gJoysticks)
    {
        PadState pad;
        const int buttons = SDL_JoystickNumButtons(joystick);
        const int axes = SDL_JoystickNumAxes(joystick);
        const int hats = SDL_JoystickNumHats(joystick);
        for (int button = 0; button < buttons; ++button)
            pad.buttons.push_back(SDL_JoystickGetButton(joystick, button));
        for (int axis = 0; axis < axes; ++axis)
            pad.axes.push_back(SDL_JoystickGetAxis(joystick, axis));
        for (int hat = 0; hat < hats; ++hat)
            pad.hats.push_back(SDL_JoystickGetHat(joystick, hat));
        pads.push_back(pad);
    }
    return pads;
}
