// What the gamepad dialogs decide from sampled joystick state: whether a
// slot's input is held, which input a capture tick takes, when a capture
// opened from the pad ends, and the colour of a slot's icon. Plain values
// in, plain values out; the dialogs sample SDL.
#pragma once

#include "settings/bindingmap.h"
#include "gamepad/padstate.h"

#include <wx/string.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

// The single-precision value nearest to 1/32767 (bits 0x38000100).
extern const float AXIS_SCALE;

// A raw axis position as roughly -1 to 1, in single precision.
float ScaledAxis(int16_t raw);

// A slot's stick counts as held beyond this (strictly): from raw 24576 on.
constexpr float HELD_THRESHOLD = 0.75f;
// A capture takes an axis moved this far from its rest, a change of exactly
// raw 16384 off a rest of 0 included; an input held at a capture's opening
// is measured by it too.
constexpr float CAPTURE_THRESHOLD = 0.5f;
// An axis back within this of its rest lets go of what it pressed, and
// nearer still counts as at rest.
constexpr float RELEASE_THRESHOLD = 0.25f;

// Whether pad holds input: its button down, or its stick beyond threshold
// (strictly) in the binding's direction.
bool HeldOnPad(const Binding& input, const PadState& pad, float threshold);

// Whether any pad holds input: its button down, or its stick beyond
// threshold (strictly) in the binding's direction. A pad without the input
// holds nothing.
bool IsInputHeld(const Binding& input, const std::vector<PadState>& pads, float threshold);

// Whether the input bound to a slot is held on any pad, a stick beyond
// HELD_THRESHOLD: the icons light and the pad's own bindings act by it.
bool IsBindingHeld(const Binding& binding, const std::vector<PadState>& pads);

// How far an axis has moved from where it rests, scaled, counted towards
// negative values for a negative direction: 0.5 is half its range.
float AxisFromRest(const PadState& pad, size_t axis, bool negative);

// The first axis, across all pads, that lies 0.5 or more from its rest:
// result becomes its stick binding, in the direction it moved (a trigger
// resting at the bottom gives "+").
bool EvaluatePadSticks(const std::vector<PadState>& pads, wxString& result);

// One capture tick: the first pressed button (first pad, lowest number),
// failing that the first moved stick. False, result untouched, for neither.
bool CaptureInput(const std::vector<PadState>& pads, wxString& result);

// Whether any pad's hat is off centre: a D-pad that is a hat, which no
// binding can name.
bool AnyHatMoved(const std::vector<PadState>& pads);

enum IconColour
{
    ICON_RED,
    ICON_GREEN,
    ICON_BLUE
};

// Red for no binding, green for a binding, blue while it is held.
IconColour SlotColour(BindingKind kind, bool highlighted);

// A slot's binding as a screen reader says it, in language: "button 3",
// "stick 1 −", or "not assigned" for an empty text or one that is no
// binding (the icon is red for both).
wxString BindingInWords(const wxString& binding, int language);

// Whether two binding strings name the same input (SameInput once
// decoded), so that spacing does not matter. Empty strings and strings that
// are no binding match nothing.
bool SameInput(const wxString& a, const wxString& b);

// The slots other than slot that hold the input captured, lowest first.
std::vector<size_t> SlotsHoldingInput(const wxString (&map)[GAMEPAD_SLOT_COUNT], size_t slot,
                                      const wxString& captured);

// Okay on a capture: slot takes captured, and one input stays on one slot.
// The first other holder gets what slot had (none when that was the same
// input), any further holder (an old file may have several) gets none.
void AssignCapture(wxString (&map)[GAMEPAD_SLOT_COUNT], size_t slot, const wxString& captured);

// Holding an input this long in a capture opened from the pad leaves it.
constexpr std::chrono::milliseconds CAPTURE_CANCEL_HOLD{2000};

// The inputs held when a capture opened: a button that is down, an axis
// half its range or more from its rest.
struct HeldAtOpen
{
    std::vector<std::vector<bool>> buttons;
    std::vector<std::vector<bool>> axes;
};

HeldAtOpen InputsHeldAtOpen(const std::vector<PadState>& pads);

// The pads as a capture may see them: what has been released since the
// opening (an axis back within half its range of its rest) is forgotten,
// what is still held reads as up or at rest.
std::vector<PadState> WithoutHeldAtOpen(HeldAtOpen& held, const std::vector<PadState>& pads);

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
// taken for CAPTURE_CANCEL_HOLD: cancel.
CaptureOutcome StepPadCapture(PadCapture& capture, bool found, const wxString& input, long long nowMs);
