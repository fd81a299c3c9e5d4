// A pad's own layout as SDL 2's game-controller database knows it (which of
// the pad's raw inputs is its a, its start, its D-pad), and SDL 2's own
// device list. Reached in the SDL 2 that sdl12-compat runs on: SDL 2 cannot
// be linked beside SDL 1.2, whose every name it shares.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum PadControl
{
    PAD_A,
    PAD_B,
    PAD_X,
    PAD_Y,
    PAD_BACK,
    PAD_START,
    PAD_LEFT_SHOULDER,
    PAD_RIGHT_SHOULDER,
    PAD_DPAD_UP,
    PAD_DPAD_DOWN,
    PAD_DPAD_LEFT,
    PAD_DPAD_RIGHT,
    PAD_LEFT_X,
    PAD_LEFT_Y,
    PAD_CONTROL_COUNT
};

enum PadSourceKind
{
    SOURCE_NONE,
    SOURCE_BUTTON,
    SOURCE_AXIS,
    SOURCE_HAT
};

// The raw input behind one control, numbered as SDL 1.2 numbers it.
struct PadSource
{
    PadSourceKind kind = SOURCE_NONE;
    int index = 0;
    // SDL's hat bits, for a hat.
    int hatBits = 0;
};

struct PadLayout
{
    // False for a pad the database does not know: nothing below holds.
    bool known = false;
    PadSource controls[PAD_CONTROL_COUNT];
};

// The layout of SDL 2's device deviceIndex; unknown where SDL 2's
// game-controller functions are missing or the device is no game
// controller.
PadLayout ReadPadLayout(int deviceIndex);

// The instance ids of SDL 2's devices in device order, as its last
// joystick update saw them. False, ids untouched, without SDL 2's functions.
bool ReadSdl2DeviceIds(std::vector<int32_t>& ids);

// The device node SDL 2 reads device deviceIndex from ("/dev/input/event5"),
// empty where it has none (a virtual pad) or SDL 2 cannot tell (before
// 2.24, which added SDL_JoystickPathForIndex).
std::string ReadPadPath(int deviceIndex);

// Drops what SDL 2's own queue holds. sdl12-compat hands every event to
// SDL 1.2's queue as SDL 2 makes it but leaves SDL 2 a copy, which only a
// full pump (SDL's display connection with it) would take away. Nothing
// without SDL 2's functions.
void DropSdl2Events();
