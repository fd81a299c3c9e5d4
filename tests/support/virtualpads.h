// Virtual gamepads for tests. sdl12-compat runs on SDL 2, whose virtual
// joystick driver makes devices that SDL 1.2 counts, opens and polls like
// real pads. Attach the pads before SDL_Init: SDL 1.2 takes its device list
// there and never looks again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct PadShape
{
    int axes;
    int buttons;
    int hats = 0;
};

class VirtualPads
{
public:
    // Loads SDL 2 and starts its joystick subsystem; check IsOk().
    VirtualPads();
    // Detaches the pads still attached and stops the subsystem.
    ~VirtualPads();
    VirtualPads(const VirtualPads&) = delete;
    VirtualPads& operator=(const VirtualPads&) = delete;

    bool IsOk() const { return m_ok; }
    // SDL 2's message for the last call that failed.
    const std::string& Error() const { return m_error; }

    // Attaches a pad and returns its number: 0, 1, ... in attach order,
    // which stays its number when an earlier pad is detached. -1 on failure.
    // A game controller gets a layout from SDL 2; a plain joystick, a pad
    // SDL 2 does not know, none.
    int Attach(int axes, int buttons, int hats = 0, bool gameController = true);
    // The new state shows in SDL 1.2 after its next SDL_JoystickUpdate.
    bool SetButton(int pad, int button, bool down);
    bool SetAxis(int pad, int axis, int16_t value);
    // value: SDL's hat bits (1 up, 2 right, 4 down, 8 left).
    bool SetHat(int pad, int hat, uint8_t value);
    bool Detach(int pad);
    // The devices SDL 2 has now, late ones included; SDL 1.2 may see fewer.
    int Count();

private:
    struct Api;

    int DeviceIndex(int pad);
    bool Fail();
    // Calls set with an SDL 2 handle of the pad; set returns SDL's status.
    template <typename Set> bool WithHandle(int pad, Set set);

    std::unique_ptr<Api> m_api;
    void* m_library = nullptr;
    bool m_ok = false;
    std::string m_error;
    // SDL 2 instance ids by pad number, -1 once detached.
    std::vector<int32_t> m_ids;
};
