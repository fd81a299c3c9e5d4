#include "tests/support/virtualpads.h"

#include <dlfcn.h>

// SDL 2's functions have the names of the SDL 1.2 ones this program links
// against, and its headers clash with SDL 1.2's: every call goes through
// dlsym on SDL 2 itself, with its types written out here.
namespace
{
const uint32_t SDL2_INIT_JOYSTICK = 0x200;
const int SDL2_JOYSTICK_TYPE_UNKNOWN = 0;
const int SDL2_JOYSTICK_TYPE_GAMECONTROLLER = 1;

struct Sdl2Joystick;
} // namespace

struct VirtualPads::Api
{
    int (*InitSubSystem)(uint32_t flags);
    void (*QuitSubSystem)(uint32_t flags);
    uint32_t (*WasInit)(uint32_t flags);
    const char* (*GetError)();
    int (*NumJoysticks)();
    int32_t (*JoystickGetDeviceInstanceID)(int deviceIndex);
    Sdl2Joystick* (*JoystickOpen)(int deviceIndex);
    void (*JoystickClose)(Sdl2Joystick* joystick);
    int (*JoystickAttachVirtual)(int type, int axes, int buttons, int hats);
    int (*JoystickDetachVirtual)(int deviceIndex);
    int (*JoystickSetVirtualButton)(Sdl2Joystick* joystick, int button, uint8_t value);
    int (*JoystickSetVirtualAxis)(Sdl2Joystick* joystick, int axis, int16_t value);
    int (*JoystickSetVirtualHat)(Sdl2Joystick* joystick, int hat, uint8_t value);
};

template <typename Function> static bool Resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

VirtualPads::VirtualPads()
{
    // sdl12-compat has loaded this very library already; dlopen hands back
    // the same copy, so the pads land in the SDL 2 that SDL 1.2 asks.
    m_library = dlopen("libSDL2-2.0.so.0", RTLD_NOW);
    if (!m_library)
    {
        m_error = dlerror();
        return;
    }
    m_api.reset(new Api);
    Api& api = *m_api;
    const bool resolved =
        Resolve(m_library, "SDL_InitSubSystem", api.InitSubSystem) &&
        Resolve(m_library, "SDL_QuitSubSystem", api.QuitSubSystem) &&
        Resolve(m_library, "SDL_WasInit", api.WasInit) && Resolve(m_library, "SDL_GetError", api.GetError) &&
        Resolve(m_library, "SDL_NumJoysticks", api.NumJoysticks) &&
        Resolve(m_library, "SDL_JoystickGetDeviceInstanceID", api.JoystickGetDeviceInstanceID) &&
        Resolve(m_library, "SDL_JoystickOpen", api.JoystickOpen) &&
        Resolve(m_library, "SDL_JoystickClose", api.JoystickClose) &&
        Resolve(m_library, "SDL_JoystickAttachVirtual", api.JoystickAttachVirtual) &&
        Resolve(m_library, "SDL_JoystickDetachVirtual", api.JoystickDetachVirtual) &&
        Resolve(m_library, "SDL_JoystickSetVirtualButton", api.JoystickSetVirtualButton) &&
        Resolve(m_library, "SDL_JoystickSetVirtualAxis", api.JoystickSetVirtualAxis) &&
        Resolve(m_library, "SDL_JoystickSetVirtualHat", api.JoystickSetVirtualHat);
    if (!resolved)
    {
        m_error = dlerror();
        return;
    }
    m_ok = api.InitSubSystem(SDL2_INIT_JOYSTICK) == 0 || Fail();
}

VirtualPads::~VirtualPads()
{
    // SDL 1.2's SDL_Quit after a failed SDL_Init stops SDL 2's joystick
    // subsystem in our stead, and the pads went with it.
    if (m_ok && m_api->WasInit(SDL2_INIT_JOYSTICK))
    {
        for (size_t pad = 0; pad < m_ids.size(); ++pad)
            Detach(static_cast<int>(pad));
        m_api->QuitSubSystem(SDL2_INIT_JOYSTICK);
    }
    if (m_library)
        dlclose(m_library);
}

int VirtualPads::Attach(int axes, int buttons, int hats, bool gameController)
{
    if (!m_ok)
        return -1;
    const int index = m_api->JoystickAttachVirtual(
        gameController ? SDL2_JOYSTICK_TYPE_GAMECONTROLLER : SDL2_JOYSTICK_TYPE_UNKNOWN, axes, buttons, hats);
    if (index < 0)
    {
        Fail();
        return -1;
    }
    m_ids.push_back(m_api->JoystickGetDeviceInstanceID(index));
    return static_cast<int>(m_ids.size()) - 1;
}

template <typename Set> bool VirtualPads::WithHandle(int pad, Set set)
{
    // Setting needs an SDL 2 handle, but holding one would outlive the
    // device when SDL 1.2 shuts SDL 2 down. A handle opened while SDL 1.2
    // has the pad open is the same refcounted one, and the device keeps the
    // value across closes, so a handle for each call is enough.
    const int index = DeviceIndex(pad);
    if (index < 0)
        return false;
    Sdl2Joystick* joystick = m_api->JoystickOpen(index);
    if (!joystick)
        return Fail();
    const bool done = set(joystick) == 0 || Fail();
    m_api->JoystickClose(joystick);
    return done;
}

bool VirtualPads::SetButton(int pad, int button, bool down)
{
    return WithHandle(pad, [&](Sdl2Joystick* joystick)
                      { return m_api->JoystickSetVirtualButton(joystick, button, down ? 1 : 0); });
}

bool VirtualPads::SetAxis(int pad, int axis, int16_t value)
{
    return WithHandle(pad, [&](Sdl2Joystick* joystick)
                      { return m_api->JoystickSetVirtualAxis(joystick, axis, value); });
}

bool VirtualPads::SetHat(int pad, int hat, uint8_t value)
{
    return WithHandle(pad, [&](Sdl2Joystick* joystick)
                      { return m_api->JoystickSetVirtualHat(joystick, hat, value); });
}

bool VirtualPads::Detach(int pad)
{
    const int index = DeviceIndex(pad);
    if (index < 0)
        return false;
    if (m_api->JoystickDetachVirtual(index) != 0)
        return Fail();
    m_ids[static_cast<size_t>(pad)] = -1;
    return true;
}

int VirtualPads::Count()
{
    return m_ok ? m_api->NumJoysticks() : 0;
}

// Device indices shift when a device before this one goes away; the
// instance id does not.
int VirtualPads::DeviceIndex(int pad)
{
    if (!m_ok || pad < 0 || static_cast<size_t>(pad) >= m_ids.size() || m_ids[static_cast<size_t>(pad)] < 0)
    {
        m_error = "no such pad";
        return -1;
    }
    const int count = m_api->NumJoysticks();
    for (int index = 0; index < count; ++index)
    {
        if (m_api->JoystickGetDeviceInstanceID(index) == m_ids[static_cast<size_t>(pad)])
            return index;
    }
    m_error = "pad no longer attached";
    return -1;
}

bool VirtualPads::Fail()
{
    m_error = m_api->GetError();
    return false;
}
