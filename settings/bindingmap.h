// The twelve logical gamepad buttons and the binding strings that map them
// onto joystick inputs ("button 3", "stick 1 -").
#pragma once

#include <wx/string.h>

#include <cstdint>

// The twelve logical buttons; every table of the gamepad, and
// Prefs::gamepadBindings, holds one entry per slot in this order.
enum GamepadSlot
{
    SLOT_UP,
    SLOT_DOWN,
    SLOT_LEFT,
    SLOT_RIGHT,
    SLOT_BACK,
    SLOT_START,
    SLOT_A,
    SLOT_B,
    SLOT_X,
    SLOT_Y,
    SLOT_LEFT_SHOULDER,
    SLOT_RIGHT_SHOULDER,
    GAMEPAD_SLOT_COUNT
};

namespace GamepadMap
{
// Keys of the slots, in slot order; also the element names in prefs.xml.
// The bound is left to the definition, which checks it against the slots.
extern const wxString buttonNames[];
} // namespace GamepadMap

enum BindingKind
{
    BINDING_NONE = 0,
    BINDING_BUTTON = 1,
    BINDING_STICK = 3
};

struct Binding
{
    BindingKind kind = BINDING_NONE;
    uint32_t index = 0;
    bool negative = false;
};

// Decodes a binding string. False for a non-empty text that is no binding
// (a hand-edited file); binding is then unassigned.
bool DecodeBinding(const wxString& text, Binding& binding);

// Whether a and b name the same input: same kind and number, and for a
// stick the same direction. An unassigned binding matches nothing.
bool SameInput(const Binding& a, const Binding& b);

wxString ButtonBinding(int button);
wxString StickBinding(int axis, bool negative);
