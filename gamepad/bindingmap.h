// The twelve logical gamepad buttons and the binding strings that map them
// onto joystick inputs ("button 3", "stick 1 -").
#pragma once

#include <wx/string.h>

#include <cstdint>

enum
{
    GAMEPAD_SLOT_COUNT = 12
};

namespace GamepadMap
{
// Keys of the slots, in slot order; also the element names in prefs.xml.
extern const wxString buttonNames[GAMEPAD_SLOT_COUNT];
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

wxString ButtonBinding(int button);
wxString StickBinding(int axis, bool negative);
