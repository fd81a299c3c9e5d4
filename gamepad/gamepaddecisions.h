// What the gamepad dialogs decide from sampled joystick state: whether a
// slot's input is held, which input a capture tick takes, and the colour of
// a slot's icon. Plain values in, plain values out; the dialogs sample SDL.
#pragma once

#include "gamepad/bindingmap.h"
#include "gamepad/padstate.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

// The single-precision value nearest to 1/32767 (bits 0x38000100).
extern const float AXIS_SCALE;

// A raw axis position as roughly -1 to 1, in single precision.
float ScaledAxis(int16_t raw);

// Whether the input bound to a slot is held. The last pad that has the
// input decides; a pad without it leaves the answer as it was.
bool IsBindingHeld(const Binding& binding, const std::vector<PadState>& pads);

// Appends the scaled position of every axis of every pad, pads in order.
void AppendRestValues(const std::vector<PadState>& pads, std::vector<float>& rest);

// The first axis, across all pads, whose scaled position lies 0.5 or more
// from its rest value: result becomes its stick binding. rest is indexed by
// the running axis position over all pads; axes beyond it are skipped.
bool EvaluatePadSticks(const std::vector<PadState>& pads, const std::vector<float>& rest, wxString& result);

// One capture tick: the first pressed button (first pad, lowest number),
// failing that the first moved stick. False, result untouched, for neither.
bool CaptureInput(const std::vector<PadState>& pads, const std::vector<float>& rest, wxString& result);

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
