#include "gamepad/joysticks.h"

#include "gamepad/padsample.h"

#include <algorithm>

std::vector<OpenPad> gJoysticks;
std::string (*gPadNodeOf)(int deviceIndex) = ReadPadPath;

// SDL 2's devices when the pads were listed.
static std::vector<int32_t> gListedIds;
static bool gListedIdsKnown = false;
static PadListStamp gPadList;

// Whether InitSDL's SDL_Init succeeded: after a failed one SDL answers later
// calls with success and starts nothing, so its own answers cannot tell.
static bool gSdlStarted = false;

// Events of pads no longer listed, or from before the listing.
static void DropQueuedEvents()
{
    SDL_PumpEvents();
    SDL_Event events[64];
    while (SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_ALLEVENTS) > 0)
        continue;
}

static void OpenJoysticks()
{
    // Every press and release is queued, so that none is lost between polls.
    SDL_JoystickEventState(SDL_ENABLE);
    const int count = SDL_NumJoysticks();
    gListedIdsKnown = ReadSdl2DeviceIds(gListedIds);
    // sdl12-compat numbers SDL 2's devices as SDL 2 did when its joystick
    // subsystem started, just now; a device that came or went since then
    // shifts the numbers, and its layout is not read.
    const bool sameNumbers = gListedIdsKnown && gListedIds.size() == static_cast<size_t>(count);
    for (int index = 0; index < count; ++index)
    {
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        if (!joystick)
            continue;
        OpenPad pad;
        pad.handle = joystick;
        pad.layout = sameNumbers ? ReadPadLayout(index) : PadLayout();
        pad.node = sameNumbers ? gPadNodeOf(index) : std::string();
        gJoysticks.push_back(pad);
    }
    // An opened pad reports its axes from the next update on.
    SDL_JoystickUpdate();
    for (OpenPad& pad : gJoysticks)
    {
        pad.axisRests.resize(static_cast<size_t>(std::max(SDL_JoystickNumAxes(pad.handle), 0)));
        for (size_t axis = 0; axis < pad.axisRests.size(); ++axis)
            pad.axisRests[axis] = SDL_JoystickGetAxis(pad.handle, static_cast<int>(axis));
    }
    DropQueuedEvents();
    RestartPadInputs();
}

static void CloseJoysticks()
{
    for (const OpenPad& pad : gJoysticks)
        SDL_JoystickClose(pad.handle);
    gJoysticks.clear();
    RestartPadInputs();
}

// Whether a device of the last listing is gone from SDL 2's list now; true
// where that cannot be told.
static bool ListedPadGone()
{
    if (gJoysticks.empty())
        return false;
    std::vector<int32_t> now;
    if (!gListedIdsKnown || !ReadSdl2DeviceIds(now))
        return true;
    return std::any_of(gListedIds.begin(), gListedIds.end(),
                       [&](int32_t id) { return std::find(now.begin(), now.end(), id) == now.end(); });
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
    gListedIds.clear();
    gListedIdsKnown = false;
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
    // SDL 2 sees devices come and go at an update.
    SDL_JoystickUpdate();
    const bool lost = ListedPadGone();
    CloseJoysticks();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0)
        OpenJoysticks();
    ++gPadList.listings;
    if (lost)
        ++gPadList.losses;
}

bool PadListChanged()
{
    // Kept between polls: an idle poll allocates nothing.
    static std::vector<int32_t> now;
    // Read at most every 100 ms, however fast the pads are polled: a pad
    // plugged in is in no hurry, and each id is a locked call into SDL 2.
    static Uint32 readAt = 0;
    const Uint32 ticks = SDL_GetTicks();
    if (!gSdlStarted || !gListedIdsKnown || (ticks - readAt < 100 && readAt != 0))
        return false;
    readAt = ticks;
    return ReadSdl2DeviceIds(now) && now != gListedIds;
}

PadListStamp CurrentPadList()
{
    return gPadList;
}

std::vector<std::string> PadNodes()
{
    std::vector<std::string> nodes;
    nodes.reserve(gJoysticks.size());
    for (const OpenPad& pad : gJoysticks)
        nodes.push_back(pad.node);
    return nodes;
}
