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

static PadJournal gPadInputs;

const PadJournal& PadInputs()
{
    return gPadInputs;
}

void RestartPadInputs()
{
    RestartPadJournal(gPadInputs, SamplePads());
}

// SDL 1.2's queue, sdl12-compat's too: events beyond it are dropped.
static const int SDL_QUEUE_SIZE = 128;

// The position in gJoysticks of SDL's device number, or -1.
static int PadOfDevice(int device)
{
    for (size_t pad = 0; pad < gJoysticks.size(); ++pad)
    {
        if (SDL_JoystickIndex(gJoysticks[pad].handle) == device)
            return static_cast<int>(pad);
    }
    return -1;
}

static bool ToChange(const SDL_Event& event, PadChange& change)
{
    int device = -1;
    switch (event.type)
    {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        device = event.jbutton.which;
        change.kind = PAD_INPUT_BUTTON;
        change.index = event.jbutton.button;
        change.value = event.jbutton.state == SDL_PRESSED;
        break;
    case SDL_JOYAXISMOTION:
        device = event.jaxis.which;
        change.kind = PAD_INPUT_AXIS;
        change.index = event.jaxis.axis;
        change.value = event.jaxis.value;
        break;
    case SDL_JOYHATMOTION:
        device = event.jhat.which;
        change.kind = PAD_INPUT_HAT;
        change.index = event.jhat.hat;
        change.value = event.jhat.value;
        break;
    default:
        return false;
    }
    const int pad = PadOfDevice(device);
    change.pad = static_cast<size_t>(pad);
    return pad >= 0;
}

void ReadPadEvents()
{
    // The joysticks alone: SDL hands their events to SDL 1.2's queue as it
    // makes them, and the rest of a pump (SDL's own display connection)
    // would cost every poll a third as much as the toolkit's whole tick.
    SDL_JoystickUpdate();
    DropSdl2Events();
    SDL_Event events[SDL_QUEUE_SIZE];
    int read = 0;
    int count;
    // Without pumping again: what came since waits for the next poll.
    while ((count = SDL_PeepEvents(events, SDL_QUEUE_SIZE, SDL_GETEVENT, SDL_ALLEVENTS)) > 0)
    {
        read += count;
        for (int index = 0; index < count; ++index)
        {
            PadChange change;
            if (ToChange(events[index], change))
                RecordPadChange(gPadInputs, change);
        }
    }
    if (read >= SDL_QUEUE_SIZE)
        RestartPadInputs();
}
