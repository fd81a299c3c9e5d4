#include "gamepad/padlayout.h"

#include <dlfcn.h>
#include <iterator>

namespace
{
// SDL 2's types, written out: its headers clash with SDL 1.2's.
struct Sdl2Controller;

enum
{
    BIND_NONE,
    BIND_BUTTON,
    BIND_AXIS,
    BIND_HAT
};

struct Sdl2Bind
{
    int bindType;
    union
    {
        int button;
        int axis;
        struct
        {
            int hat;
            int hatMask;
        } hat;
    } value;
};

struct Sdl2
{
    int (*numJoysticks)();
    int32_t (*joystickGetDeviceInstanceID)(int deviceIndex);
    int (*isGameController)(int deviceIndex);
    Sdl2Controller* (*gameControllerOpen)(int deviceIndex);
    void (*gameControllerClose)(Sdl2Controller* controller);
    Sdl2Bind (*gameControllerGetBindForButton)(Sdl2Controller* controller, int button);
    Sdl2Bind (*gameControllerGetBindForAxis)(Sdl2Controller* controller, int axis);
    int (*getHintBoolean)(const char* name, int defaultValue);
};

template <typename Function> bool Resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// RTLD_NOLOAD: the copy sdl12-compat has loaded, or none at all.
void* LoadedSdl2()
{
    return dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
}

// One function apart from the others: an SDL 2 without it still has the
// layouts. Null where it is missing.
template <typename Function> Function OptionalSdl2(const char* name)
{
    void* library = LoadedSdl2();
    Function function = nullptr;
    if (library)
        Resolve(library, name, function);
    return function;
}

// Null where sdl12-compat runs on no SDL 2 with these functions (a real
// SDL 1.2, an SDL 2 older than 2.0.6): the launcher then goes without.
const Sdl2* Api()
{
    static Sdl2 api;
    static const bool resolved = []
    {
        void* library = LoadedSdl2();
        return library && Resolve(library, "SDL_NumJoysticks", api.numJoysticks) &&
               Resolve(library, "SDL_JoystickGetDeviceInstanceID", api.joystickGetDeviceInstanceID) &&
               Resolve(library, "SDL_IsGameController", api.isGameController) &&
               Resolve(library, "SDL_GameControllerOpen", api.gameControllerOpen) &&
               Resolve(library, "SDL_GameControllerClose", api.gameControllerClose) &&
               Resolve(library, "SDL_GameControllerGetBindForButton", api.gameControllerGetBindForButton) &&
               Resolve(library, "SDL_GameControllerGetBindForAxis", api.gameControllerGetBindForAxis) &&
               Resolve(library, "SDL_GetHintBoolean", api.getHintBoolean);
    }();
    return resolved ? &api : nullptr;
}

// SDL 2's SDL_GameControllerButton numbers, in PadControl order; the axes
// are SDL_GameControllerAxis numbers.
const int controllerButtons[] = {0, 1, 2, 3, 4, 6, 9, 10, 11, 12, 13, 14};
static_assert(std::size(controllerButtons) == PAD_LEFT_X, "one SDL 2 button per button control");
const int CONTROLLER_AXIS_LEFTX = 0;
const int CONTROLLER_AXIS_LEFTY = 1;

PadSource Source(const Sdl2Bind& bind)
{
    PadSource source;
    switch (bind.bindType)
    {
    case BIND_BUTTON:
        source.kind = SOURCE_BUTTON;
        source.index = bind.value.button;
        break;
    case BIND_AXIS:
        source.kind = SOURCE_AXIS;
        source.index = bind.value.axis;
        break;
    case BIND_HAT:
        source.kind = SOURCE_HAT;
        source.index = bind.value.hat.hat;
        source.hatBits = bind.value.hat.hatMask;
        break;
    default:
        break;
    }
    return source;
}
} // namespace

PadLayout ReadPadLayout(int deviceIndex)
{
    PadLayout layout;
    const Sdl2* sdl = Api();
    // With this hint sdl12-compat shows game controllers in SDL 2's own
    // numbering, not the raw inputs a binding names.
    if (!sdl || sdl->getHintBoolean("SDL12COMPAT_USE_GAME_CONTROLLERS", 0) ||
        !sdl->isGameController(deviceIndex))
        return layout;
    Sdl2Controller* controller = sdl->gameControllerOpen(deviceIndex);
    if (!controller)
        return layout;
    for (int control = 0; control < PAD_LEFT_X; ++control)
        layout.controls[control] =
            Source(sdl->gameControllerGetBindForButton(controller, controllerButtons[control]));
    layout.controls[PAD_LEFT_X] =
        Source(sdl->gameControllerGetBindForAxis(controller, CONTROLLER_AXIS_LEFTX));
    layout.controls[PAD_LEFT_Y] =
        Source(sdl->gameControllerGetBindForAxis(controller, CONTROLLER_AXIS_LEFTY));
    sdl->gameControllerClose(controller);
    layout.known = true;
    return layout;
}

bool ReadSdl2DeviceIds(std::vector<int32_t>& ids)
{
    const Sdl2* sdl = Api();
    if (!sdl)
        return false;
    const int count = sdl->numJoysticks();
    ids.resize(count > 0 ? static_cast<size_t>(count) : 0);
    for (size_t index = 0; index < ids.size(); ++index)
        ids[index] = sdl->joystickGetDeviceInstanceID(static_cast<int>(index));
    return true;
}

std::string ReadPadPath(int deviceIndex)
{
    typedef const char* (*PathForIndex)(int);
    static const PathForIndex pathForIndex = OptionalSdl2<PathForIndex>("SDL_JoystickPathForIndex");
    const char* path = pathForIndex ? pathForIndex(deviceIndex) : nullptr;
    return path ? std::string(path) : std::string();
}

void DropSdl2Events()
{
    typedef void (*FlushEvents)(uint32_t, uint32_t);
    static const FlushEvents flushEvents = OptionalSdl2<FlushEvents>("SDL_FlushEvents");
    // SDL_FIRSTEVENT to SDL_LASTEVENT: the launcher reads none of SDL 2's.
    if (flushEvents)
        flushEvents(0, 0xFFFF);
}
