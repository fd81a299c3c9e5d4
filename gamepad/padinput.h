// Reading the pad for driving the windows: which navigation input a poll
// finds held, and when a held input acts. Plain values in and out; the
// windows sample SDL and act.
#pragma once

#include "gamepad/bindingmap.h"
#include "gamepad/padstate.h"

#include <wx/string.h>

#include <array>
#include <vector>

enum NavInput
{
    NAV_UP,
    NAV_DOWN,
    NAV_LEFT,
    NAV_RIGHT,
    NAV_A,
    NAV_B,
    NAV_START,
    // Clears the focused slot in the assignment dialog.
    NAV_Y,
    NAV_INPUT_COUNT
};

// The slot whose binding is each navigation input, in NavInput order; the
// definition checks the count.
extern const int navSlots[];

// SDL's hat bits (SDL_HAT_UP and so on), named here without SDL.
enum
{
    HAT_UP = 0x01,
    HAT_RIGHT = 0x02,
    HAT_DOWN = 0x04,
    HAT_LEFT = 0x08
};

// A direction repeats this long after it was pressed, then at every poll.
const long long NAV_REPEAT_DELAY_MS = 400;

typedef std::array<bool, NAV_INPUT_COUNT> NavHeld;

// The slots' bindings decoded, kept with the texts they came from: a poll
// decodes only what changed (decoding was most of a poll's cost).
struct NavBindings
{
    wxString texts[GAMEPAD_SLOT_COUNT];
    Binding decoded[GAMEPAD_SLOT_COUNT];
};

void DecodeNavBindings(const wxString (&bindings)[GAMEPAD_SLOT_COUNT], NavBindings& cache);

// The button that stands in for input when its slot has no binding, on the
// pad at that place in gJoysticks: where common pads have them, button 0
// for A, 1 for B and 3 for Y; none for the directions and Start. A pad
// that is recognised may name its own.
Binding DefaultNavButton(NavInput input, size_t pad);

// Each input through its slot's binding, held as a slot's icon is held;
// for an unbound slot through its default (hat 0 and axes 0 and 1 beyond
// half their range for the directions, DefaultNavButton for the others),
// unless some slot is bound to that very input. A text that is no binding
// counts as unbound.
NavHeld HeldNavInputs(const NavBindings& bindings, const std::vector<PadState>& pads);

// How many of each pad's first buttons and axes the navigation inputs can
// read on padCount pads, so that an idle poll samples no more than that.
void NavInputsNeeded(const NavBindings& bindings, size_t padCount, size_t& buttons, size_t& axes);

struct NavTracker
{
    bool primed = false;
    NavHeld held{};
    // Held when the window appeared: quiet until released once.
    NavHeld blocked{};
    std::array<long long, NAV_INPUT_COUNT> pressedAt{};
};

// What is held now acts only after it has been released.
void BlockHeldInputs(NavTracker& tracker, const NavHeld& held);

// One poll at nowMs: the inputs that act, in NavInput order. A press acts
// once; a held direction again from NAV_REPEAT_DELAY_MS on, at every poll.
// The first poll of a tracker only blocks what is held.
std::vector<NavInput> StepNavigation(NavTracker& tracker, const NavHeld& held, long long nowMs);

inline bool IsDirection(NavInput input)
{
    return input <= NAV_RIGHT;
}
