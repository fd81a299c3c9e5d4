// Reading the pad for driving the windows: which navigation input a poll
// finds held, and when a held input acts. Plain values in and out; the
// windows sample SDL and act.
#pragma once

#include "settings/bindingmap.h"
#include "gamepad/padjournal.h"
#include "gamepad/padstate.h"

#include <wx/string.h>

#include <array>
#include <chrono>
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
// NAV_REPEAT_INTERVAL, however fast the pad is polled.
constexpr std::chrono::milliseconds NAV_REPEAT_DELAY{400};
constexpr std::chrono::milliseconds NAV_REPEAT_INTERVAL{100};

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

// The pad can never be taken away by the bindings. The pad's own A, B,
// Start, Y and D-pad always act as themselves: where SDL 2 knows its layout
// its a, b, start, y and D-pad buttons, elsewhere button 0 for A, button 1
// for B, button 3 for Y (no Start, no D-pad buttons); hat 0 always moves.
// Besides them each input acts on its slot's binding, pressed as the slot's
// icon lights (a stick also half its range from rest), unless that binding is a pad's own button, or, for a
// direction, an action's binding too. A direction without such a binding
// moves with axes 0 and 1, half their range from rest, unless some slot is
// bound to that very axis and direction. A text that is no binding counts
// as unbound. A direction read from an axis stays held until the axis is
// back within a quarter of its range from rest.
struct NavAxes
{
    // The inputs an axis holds, kept from poll to poll.
    NavHeld held{};
    // Those held by nothing but an axis short of three quarters of its range
    // from rest: a stick left near the threshold, which does not repeat.
    NavHeld soft{};
};
NavHeld HeldNavInputs(const NavBindings& bindings, const std::vector<PadState>& pads, NavAxes& axes);

// Whether input can be pressed at all with these pads, by the rule above
// (Start, for one, has none on a pad SDL 2 does not know until it is bound).
bool HasNavInput(const NavBindings& bindings, const std::vector<PadState>& pads, NavInput input);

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
// once; a held direction again from NAV_REPEAT_DELAY on, then every
// NAV_REPEAT_INTERVAL, unless only a soft axis holds it.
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
