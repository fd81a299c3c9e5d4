// Driving the windows with the pad: which navigation input a poll finds
// held, when a held input acts, where the focus goes, and when a capture
// opened from the pad ends. Plain values in and out; the windows sample SDL
// and act.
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
    NAV_INPUT_COUNT
};

// The slot whose binding is each navigation input, in NavInput order.
extern const int navSlots[NAV_INPUT_COUNT];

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
// Holding an input this long in a capture opened from the pad leaves it.
const long long CAPTURE_CANCEL_HOLD_MS = 2000;

typedef std::array<bool, NAV_INPUT_COUNT> NavHeld;

// The slots' bindings decoded, kept with the texts they came from: a poll
// decodes only what changed (decoding was most of a poll's cost).
struct NavBindings
{
    wxString texts[GAMEPAD_SLOT_COUNT];
    Binding decoded[GAMEPAD_SLOT_COUNT];
};

void DecodeNavBindings(const wxString (&bindings)[GAMEPAD_SLOT_COUNT], NavBindings& cache);

// Each input through its slot's binding on any pad (a stick from the
// icons' threshold on); for an unbound slot through its default (hat 0
// and axes 0 and 1 beyond half their range for the directions, button 0
// for A, button 1 for B, none for Start), unless some slot is bound to
// that very input. A text that is no binding counts as unbound.
NavHeld HeldNavInputs(const NavBindings& bindings, const std::vector<PadState>& pads);

// How many of each pad's first buttons and axes the navigation inputs can
// read, so that an idle poll samples no more than that.
void NavInputsNeeded(const NavBindings& bindings, size_t& buttons, size_t& axes);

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

// A ring of count controls: the one step (+1 or -1) from current, wrapping.
// From -1 (none focused) forward gives the first, backward the last.
int CycleFocus(int current, int count, int step);

// A list's selection after a step, held at both ends; from -1 (none) a
// step forward gives the first entry.
int StepEntry(int selection, int count, int step);

struct GridPoint
{
    int row;
    int column;
};

// The assignment dialog's icons, row by row: the slot in each cell, or -1.
// The direction pad on the left, the shoulders on top, Back and Start in
// the middle, the face buttons on the right.
inline constexpr int assignmentGrid[3][11] = {
    {-1, SLOT_UP, -1, SLOT_LEFT_SHOULDER, -1, -1, -1, SLOT_RIGHT_SHOULDER, -1, SLOT_Y, -1},
    {SLOT_LEFT, -1, SLOT_RIGHT, -1, SLOT_BACK, -1, SLOT_START, -1, SLOT_X, -1, SLOT_B},
    {-1, SLOT_DOWN, -1, -1, -1, -1, -1, -1, -1, SLOT_A, -1},
};

// Where the pad's focus can go in the assignment dialog: the twelve icons
// in slot order at their cells, then Okay and Cancel on a row below them.
std::vector<GridPoint> AssignmentFocusPoints();

// The point nearest to points[from] that lies strictly in the direction
// (distance along it, plus twice the offset across it; the earlier point
// on a tie); from itself when there is none. Up from one of the points at
// and beyond firstButton returns to cameFrom when it is a point before it.
int GridMove(const std::vector<GridPoint>& points, size_t firstButton, int from, int cameFrom,
             NavInput direction);

// The inputs held when a capture opened: a button that is down, an axis
// half its range or more off centre (with the raw value it had).
struct HeldAtOpen
{
    std::vector<std::vector<bool>> buttons;
    std::vector<std::vector<bool>> axes;
    std::vector<std::vector<int16_t>> axisValues;
};

HeldAtOpen InputsHeldAtOpen(const std::vector<PadState>& pads);

// The pads as a capture may see them: what has been released since the
// opening is forgotten (an axis then rests where it was released), what is
// still held reads as up or at rest.
std::vector<PadState> WithoutHeldAtOpen(HeldAtOpen& held, const std::vector<PadState>& pads,
                                        std::vector<float>& rest);

enum CaptureOutcome
{
    CAPTURE_WAIT,
    CAPTURE_CONFIRM,
    CAPTURE_CANCEL
};

struct PadCapture
{
    bool captured = false;
    wxString input;
    long long since = 0;
};

// One tick of a capture opened from the pad: found tells whether an input
// is taken now, and which. Released after a capture: confirm. One input
// taken for CAPTURE_CANCEL_HOLD_MS: cancel.
CaptureOutcome StepPadCapture(PadCapture& capture, bool found, const wxString& input, long long nowMs);
