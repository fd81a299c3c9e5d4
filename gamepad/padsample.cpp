#include "gamepad/padsample.h"

#include "gamepad/joysticks.h"

#include <algorithm>
#include <cstddef>
#include <utility>

std::vector<PadState> SamplePads()
{
    const size_t all = static_cast<size_t>(-1);
    return SamplePads(all, all, all);
}

static size_t Count(int reported, size_t most)
{
    const size_t count = reported > 0 ? static_cast<size_t>(reported) : 0;
    return count < most ? count : most;
}

static int OwnButton(const PadLayout& layout, PadControl control)
{
    const PadSource& source = layout.controls[control];
    return layout.known && source.kind == SOURCE_BUTTON ? source.index : -1;
}

// The buttons asked for, and the pad's own a, b, start, y and D-pad.
static size_t ButtonsToRead(const PadState& pad, size_t buttons)
{
    for (int own : {pad.ownA, pad.ownB, pad.ownStart, pad.ownY, pad.ownDpad[0], pad.ownDpad[1],
                    pad.ownDpad[2], pad.ownDpad[3]})
    {
        if (own >= 0 && static_cast<size_t>(own) >= buttons)
            buttons = static_cast<size_t>(own) + 1;
    }
    return buttons;
}

std::vector<PadState> SamplePads(size_t buttons, size_t axes, size_t hats)
{
    std::vector<PadState> pads;
    pads.reserve(gJoysticks.size());
    for (const OpenPad& open : gJoysticks)
    {
        SDL_Joystick* joystick = open.handle;
        PadState pad;
        pad.ownA = OwnButton(open.layout, PAD_A);
        pad.ownB = OwnButton(open.layout, PAD_B);
        pad.ownStart = OwnButton(open.layout, PAD_START);
        pad.ownY = OwnButton(open.layout, PAD_Y);
        for (int direction = 0; direction < 4; ++direction)
            pad.ownDpad[direction] = OwnButton(open.layout, static_cast<PadControl>(PAD_DPAD_UP + direction));
        // Sized once: the window samples ten times a second, idle or not.
        pad.buttons.resize(Count(SDL_JoystickNumButtons(joystick), ButtonsToRead(pad, buttons)));
        pad.axes.resize(Count(SDL_JoystickNumAxes(joystick), axes));
        pad.hats.resize(Count(SDL_JoystickNumHats(joystick), hats));
        for (size_t button = 0; button < pad.buttons.size(); ++button)
            pad.buttons[button] = SDL_JoystickGetButton(joystick, static_cast<int>(button));
        for (size_t axis = 0; axis < pad.axes.size(); ++axis)
            pad.axes[axis] = SDL_JoystickGetAxis(joystick, static_cast<int>(axis));
        const std::vector<int16_t>& rests = open.axisRests;
        pad.rests.assign(rests.begin(), rests.begin() + static_cast<std::ptrdiff_t>(
                                                            std::min(rests.size(), pad.axes.size())));
        for (size_t hat = 0; hat < pad.hats.size(); ++hat)
            pad.hats[hat] = SDL_JoystickGetHat(joystick, static_cast<int>(hat));
        pads.push_back(std::move(pad));
    }
    return pads;
}
