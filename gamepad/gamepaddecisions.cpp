#include "gamepad/gamepaddecisions.h"

#include "settings/texts.h"

#include <cmath>

const float AXIS_SCALE = 1.0f / 32767.0f;

// Held from raw 24576 on; the comparison is strict.
static const float HELD_THRESHOLD = 0.75f;
// Captured from a change of raw 16384 off a rest of 0; a change of exactly
// 0.5 counts.
static const float CAPTURE_THRESHOLD = 0.5f;

float ScaledAxis(int16_t raw)
{
    return static_cast<float>(raw) * AXIS_SCALE;
}

bool IsBindingHeld(const Binding& binding, const std::vector<PadState>& pads)
{
    bool held = false;
    for (const PadState& pad : pads)
    {
        if (binding.kind == BINDING_BUTTON && binding.index < pad.buttons.size())
            held = pad.buttons[binding.index] != 0;
        else if (binding.kind == BINDING_STICK && binding.index < pad.axes.size())
        {
            const float scale = binding.negative ? -AXIS_SCALE : AXIS_SCALE;
            held = static_cast<float>(pad.axes[binding.index]) * scale > HELD_THRESHOLD;
        }
    }
    return held;
}

void AppendRestValues(const std::vector<PadState>& pads, std::vector<float>& rest)
{
    for (const PadState& pad : pads)
    {
        for (int16_t raw : pad.axes)
            rest.push_back(ScaledAxis(raw));
    }
}

bool EvaluatePadSticks(const std::vector<PadState>& pads, const std::vector<float>& rest, wxString& result)
{
    size_t position = 0;
    for (const PadState& pad : pads)
    {
        for (size_t axis = 0; axis < pad.axes.size(); ++axis, ++position)
        {
            if (position >= rest.size())
                continue;
            const float value = ScaledAxis(pad.axes[axis]);
            const float change = value - rest[position];
            if (std::fabs(change) >= CAPTURE_THRESHOLD)
            {
                // The sign of where the stick is now, not of the way it moved:
                // a centred stick reads as "-".
                result = StickBinding(static_cast<int>(axis), !(value > 0.0f));
                return true;
            }
        }
    }
    return false;
}

static bool FindPressedButton(const std::vector<PadState>& pads, wxString& result)
{
    for (const PadState& pad : pads)
    {
        for (size_t button = 0; button < pad.buttons.size(); ++button)
        {
            if (pad.buttons[button] != 0)
            {
                result = ButtonBinding(static_cast<int>(button));
                return true;
            }
        }
    }
    return false;
}

bool CaptureInput(const std::vector<PadState>& pads, const std::vector<float>& rest, wxString& result)
{
    return FindPressedButton(pads, result) || EvaluatePadSticks(pads, rest, result);
}

IconColour SlotColour(BindingKind kind, bool highlighted)
{
    if (kind == BINDING_NONE)
        return ICON_RED;
    return highlighted ? ICON_BLUE : ICON_GREEN;
}

wxString BindingInWords(const wxString& binding, int language)
{
    if (!IsLanguage(language))
        language = LANGUAGE_ENGLISH;
    Binding decoded;
    DecodeBinding(binding, decoded);
    switch (decoded.kind)
    {
    case BINDING_BUTTON:
        return wxString::Format(textBible[TEXT_BINDING_BUTTON][language], decoded.index);
    case BINDING_STICK:
        return wxString::Format(
            textBible[decoded.negative ? TEXT_BINDING_STICK_MINUS : TEXT_BINDING_STICK_PLUS][language],
            decoded.index);
    case BINDING_NONE:
        break;
    }
    return textBible[TEXT_NOT_ASSIGNED][language];
}

bool SameInput(const wxString& a, const wxString& b)
{
    Binding first;
    Binding second;
    if (!DecodeBinding(a, first) || !DecodeBinding(b, second) || first.kind == BINDING_NONE)
        return false;
    return first.kind == second.kind && first.index == second.index && first.negative == second.negative;
}

std::vector<size_t> SlotsHoldingInput(const wxString (&map)[GAMEPAD_SLOT_COUNT], size_t slot,
                                      const wxString& captured)
{
    std::vector<size_t> holders;
    for (size_t other = 0; other < GAMEPAD_SLOT_COUNT; ++other)
    {
        if (other != slot && SameInput(map[other], captured))
            holders.push_back(other);
    }
    return holders;
}

void AssignCapture(wxString (&map)[GAMEPAD_SLOT_COUNT], size_t slot, const wxString& captured)
{
    const std::vector<size_t> holders = SlotsHoldingInput(map, slot, captured);
    const wxString previous = map[slot];
    for (size_t i = 0; i < holders.size(); ++i)
        map[holders[i]] = (i == 0 && !SameInput(previous, captured)) ? previous : wxString();
    map[slot] = captured;
}
