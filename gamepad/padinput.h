// Reading the pad for driving the windows: which navigation input a poll
// finds held, and when a held input acts. Plain values in and out; the
// windows sample SDL and act.
#pragma once

#include "settings/bindingmap.h"
#include "gamepad/padjournal.h"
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

// A direction repeats this long after it was pressed, then every
// NAV_REPEAT_INTERVAL_MS, however fast the pad is polled.
const long long NAV_REPEAT_DELAY_MS = 400;
const long long NAV_REPEAT_INTERVAL_MS = 100;

typedef std::array<bool, NAV_INPUT_COUNT> NavHeld;

// The slots' bindings decoded, kept with the texts they came from: a poll
// decodes only what changed (decoding was most of a poll's cost).
struct NavBindings
{
    wxString texts[GAMEPAD_SLOT_COUNT];
    Binding decoded[GAMEPAD_SLOT_COUNT];
};

// True where a binding changed since the cache was filled.
bool DecodeNavBindings(const wxString (&bindings)[GAMEPAD_SLOT_COUNT], NavBindings& cache);

// Each input through its slot's binding, pressed as a slot's icon is lit;
// for an unbound slot through its default (axes 0 and 1 half their range
// from rest for the directions; for A, B, Start and Y the pad's own a, b,
// start and y where SDL 2 knows its layout, elsewhere button 0 for A,
// button 1 for B, button 3 for Y, none for Start), unless some slot is
// bound to that very input. Hat 0 moves the focus whatever the bindings. A text that is no binding counts as
// unbound. A direction read from an axis stays held until the axis is back
// within a quarter of its range from rest.
struct NavAxes
{
    // The inputs an axis holds, kept from poll to poll.
    NavHeld held{};
    // Those held by nothing but an axis short of three quarters of its range
    // from rest: a stick left near the threshold, which does not repeat.
    NavHeld soft{};
};
NavHeld HeldNavInputs(const NavBindings& bindings, const std::vector<PadState>& pads, NavAxes& axes);

// Whether input can be pressed at all: its slot's binding, or its default
// while no slot is bound to that (Start has none).
bool HasNavInput(const NavBindings& bindings, NavInput input);

// How many of each pad's first buttons and axes the navigation inputs can
// read, so that an idle poll samples no more than that (a recognised pad's
// own buttons are read beside them).
void NavInputsNeeded(const NavBindings& bindings, size_t& buttons, size_t& axes);

struct NavTracker
{
    bool primed = false;
    NavHeld held{};
    // For HeldNavInputs.
    NavAxes axes;
    // Held when the window appeared: quiet until released once.
    NavHeld blocked{};
    std::array<long long, NAV_INPUT_COUNT> pressedAt{};
    std::array<long long, NAV_INPUT_COUNT> actedAt{};
};

// What is held now acts only after it has been released.
void BlockHeldInputs(NavTracker& tracker, const NavHeld& held);

// One poll at nowMs: the inputs that act, in NavInput order. A press acts
// once; a held direction again from NAV_REPEAT_DELAY_MS on, then every
// NAV_REPEAT_INTERVAL_MS, unless only a soft axis holds it.
// The first poll of a tracker only blocks what is held.
std::vector<NavInput> StepNavigation(NavTracker& tracker, const NavHeld& held, long long nowMs);

// The same through every change the reader has not seen, in order, then
// once more for what is held now (a held direction repeats): a press and
// its release between two polls act once. Changes of the axes from axes on,
// which no input reads, step nothing. Without a change, with nothing held
// and the bindings as before (recheck false), nothing can act and nothing
// is read.
std::vector<NavInput> ReplayNavigation(NavTracker& tracker, const NavBindings& bindings,
                                       const PadJournal& journal, PadReader& reader, size_t axes,
                                       long long nowMs, bool recheck);

inline bool IsDirection(NavInput input)
{
    return input <= NAV_RIGHT;
}
