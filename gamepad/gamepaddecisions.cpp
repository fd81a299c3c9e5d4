/*
 * Turns sampled pad state into plain answers, touching neither device nor window. One path tests
 * inputs already bound, reading sticks from zero; the other looks for a new input, reading axes
 * from their rest, and AssignCapture puts the chosen one into the slot map. InputsHeldAtOpen has
 * to be taken once at the start of a capture and then kept, because WithoutHeldAtOpen updates it
 * from tick to tick. StepPadCapture keeps its own state in the same way, in the PadCapture passed
 * to it.
 */
#include "gamepad/gamepaddecisions.h"

#include "settings/texts.h"

#include <algorithm>
#include <cmath>

const float AXIS_SCALE = 1.0f / 32767.0f;

float ScaledAxis(int16_t raw)
{
    return static_cast<float>(raw) * AXIS_SCALE;
}

bool HeldOnPad(const Binding& input, const PadState& pad, float threshold)
{
    if (input.kind == BINDING_BUTTON && input.index < pad.buttons.size())
        return pad.buttons[input.index] != 0;
    if (input.kind == BINDING_STICK && input.index < pad.axes.size())
    {
        // Position counts from zero here, not from the axis's rest. Negating first lets one
        // comparison serve both directions: raw -24576 on a negative binding becomes about
        // 0.75002, just past 0.75.
        const float value = ScaledAxis(pad.axes[input.index]);
        return (input.negative ? -value : value) > threshold;
    }
    return false;
}

bool IsInputHeld(const Binding& input, const std::vector<PadState>& pads, float threshold)
{
    return std::any_of(pads.begin(), pads.end(),
                       [&](const PadState& pad) { return HeldOnPad(input, pad, threshold); });
}

bool IsBindingHeld(const Binding& binding, const std::vector<PadState>& pads)
{
    return IsInputHeld(binding, pads, HELD_THRESHOLD);
}

float AxisFromRest(const PadState& pad, size_t axis, bool negative)
{
    const int rest = axis < pad.rests.size() ? pad.rests[axis] : 0;
    // Apart in raw units first: a distance of raw 16384 is half the range
    // wherever the axis rests.
    const float change = static_cast<float>(pad.axes[axis] - rest) * AXIS_SCALE;
    return negative ? -change : change;
}

bool EvaluatePadSticks(const std::vector<PadState>& pads, wxString& result)
{
    for (const PadState& pad : pads)
    {
        for (size_t axis = 0; axis < pad.axes.size(); ++axis)
        {
            // The size of the change decides and its sign gives the direction: a trigger resting
            // at -32768 and pulled to -16384 is taken as "+", though its position is still
            // negative.
            const float change = AxisFromRest(pad, axis, false);
            if (std::fabs(change) >= CAPTURE_THRESHOLD)
            {
                result = StickBinding(static_cast<int>(axis), change < 0.0f);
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

bool CaptureInput(const std::vector<PadState>& pads, wxString& result)
{
    // A button on any pad wins over a stick on an earlier one, as the sticks are read only when no
    // button is down.
    return FindPressedButton(pads, result) || EvaluatePadSticks(pads, result);
}

bool AnyHatMoved(const std::vector<PadState>& pads)
{
    return std::any_of(
        pads.begin(), pads.end(),
        [](const PadState& pad)
        { return std::any_of(pad.hats.begin(), pad.hats.end(), [](uint8_t hat) { return hat != 0; }); });
}

IconColour SlotColour(BindingKind kind, bool highlighted)
{
    if (kind == BINDING_NONE)
        return ICON_RED;
    return highlighted ? ICON_BLUE : ICON_GREEN;
}

wxString BindingInWords(const wxString& binding, int language)
{
    // Replaced before use, since language indexes the text table below.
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
    return DecodeBinding(a, first) && DecodeBinding(b, second) && SameInput(first, second);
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
    // Collected before any write, while the map still shows the old holders. With slot 0 on button
    // 1 and slots 3 and 5 on button 2, capturing button 2 for slot 0 gives slot 3 button 1,
    // empties slot 5 and sets slot 0 last.
    const std::vector<size_t> holders = SlotsHoldingInput(map, slot, captured);
    const wxString previous = map[slot];
    for (size_t i = 0; i < holders.size(); ++i)
        map[holders[i]] = (i == 0 && !SameInput(previous, captured)) ? previous : wxString();
    map[slot] = captured;
}

// The same test and threshold as EvaluatePadSticks, so an axis a capture would take at its opening
// is one that gets masked.
static bool AxisOffRest(const PadState& pad, size_t axis)
{
    return std::fabs(AxisFromRest(pad, axis, false)) >= CAPTURE_THRESHOLD;
}

HeldAtOpen InputsHeldAtOpen(const std::vector<PadState>& pads)
{
    HeldAtOpen held;
    for (const PadState& pad : pads)
    {
        std::vector<bool> buttons;
        for (uint8_t button : pad.buttons)
            buttons.push_back(button != 0);
        std::vector<bool> axes;
        for (size_t axis = 0; axis < pad.axes.size(); ++axis)
            axes.push_back(AxisOffRest(pad, axis));
        held.buttons.push_back(buttons);
        held.axes.push_back(axes);
    }
    return held;
}

std::vector<PadState> WithoutHeldAtOpen(HeldAtOpen& held, const std::vector<PadState>& pads)
{
    // Works on a copy, so pads keeps the real state. Pads are matched by position, and one beyond
    // those recorded at the opening passes through unmasked.
    std::vector<PadState> seen = pads;
    for (size_t pad = 0; pad < seen.size() && pad < held.buttons.size(); ++pad)
    {
        PadState& state = seen[pad];
        for (size_t button = 0; button < state.buttons.size() && button < held.buttons[pad].size(); ++button)
        {
            if (!held.buttons[pad][button])
                continue;
            // The first tick that sees the button up drops its mark, so the next press counts as
            // new.
            if (state.buttons[button] == 0)
                held.buttons[pad][button] = false;
            else
                state.buttons[button] = 0;
        }
        for (size_t axis = 0; axis < state.axes.size() && axis < held.axes[pad].size(); ++axis)
        {
            if (!held.axes[pad][axis])
                continue;
            // With a rest of 0, raw 20000 (0.61) is still masked, while 10000 (0.31) drops the
            // mark; that value passes through but is too small to be captured.
            if (!AxisOffRest(state, axis))
                held.axes[pad][axis] = false;
            else
                state.axes[axis] = axis < state.rests.size() ? state.rests[axis] : 0;
        }
    }
    return seen;
}

CaptureOutcome StepPadCapture(PadCapture& capture, bool found, const wxString& input, long long nowMs)
{
    if (!found)
        return capture.captured ? CAPTURE_CONFIRM : CAPTURE_WAIT;
    // A different input restarts the clock, so only one input held without a break reaches the
    // cancel time. Taken at 1000 ms, it confirms if released at 2900 and cancels if still held at
    // 3000.
    if (!capture.captured || input != capture.input)
    {
        capture.captured = true;
        capture.input = input;
        capture.since = nowMs;
    }
    return std::chrono::milliseconds(nowMs - capture.since) >= CAPTURE_CANCEL_HOLD ? CAPTURE_CANCEL
                                                                                   : CAPTURE_WAIT;
}
