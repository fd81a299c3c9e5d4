#include "gamepad/padinput.h"

#include "gamepad/gamepaddecisions.h"

#include <algorithm>
#include <iterator>

const int navSlots[] = {SLOT_UP, SLOT_DOWN, SLOT_LEFT, SLOT_RIGHT, SLOT_A, SLOT_B, SLOT_START, SLOT_Y};
static_assert(std::size(navSlots) == NAV_INPUT_COUNT, "one slot per navigation input");

// The defaults ask for more than a capture does, less than a bound slot.
static const float DEFAULT_AXIS_THRESHOLD = 0.5f;

namespace
{
struct Default
{
    Binding axis; // BINDING_NONE for none
    Binding button;
    int hatBit;
};

Binding Stick(uint32_t axis, bool negative)
{
    Binding binding;
    binding.kind = BINDING_STICK;
    binding.index = axis;
    binding.negative = negative;
    return binding;
}

Binding Button(uint32_t button)
{
    Binding binding;
    binding.kind = BINDING_BUTTON;
    binding.index = button;
    return binding;
}

// In NavInput order.
const Default defaults[] = {
    {Stick(1, true), Binding(), HAT_UP},     // NAV_UP
    {Stick(1, false), Binding(), HAT_DOWN},  // NAV_DOWN
    {Stick(0, true), Binding(), HAT_LEFT},   // NAV_LEFT
    {Stick(0, false), Binding(), HAT_RIGHT}, // NAV_RIGHT
    {Binding(), Button(0), 0},               // NAV_A
    {Binding(), Button(1), 0},               // NAV_B
    {Binding(), Binding(), 0},               // NAV_START
    {Binding(), Button(3), 0},               // NAV_Y
};
static_assert(std::size(defaults) == NAV_INPUT_COUNT, "one default per navigation input");

bool BoundAnywhere(const Binding& input, const Binding (&decoded)[GAMEPAD_SLOT_COUNT])
{
    return std::any_of(std::begin(decoded), std::end(decoded),
                       [&](const Binding& binding) { return SameInput(input, binding); });
}

bool DefaultButtonHeld(NavInput input, const Binding (&decoded)[GAMEPAD_SLOT_COUNT],
                       const std::vector<PadState>& pads)
{
    for (size_t pad = 0; pad < pads.size(); ++pad)
    {
        const Binding button = DefaultNavButton(input, pad);
        if (!BoundAnywhere(button, decoded) && HeldOnPad(button, pads[pad], 0.0f))
            return true;
    }
    return false;
}

bool HatHeld(int bit, const std::vector<PadState>& pads)
{
    return bit != 0 &&
           std::any_of(pads.begin(), pads.end(),
                       [bit](const PadState& pad) { return !pad.hats.empty() && (pad.hats[0] & bit) != 0; });
}

// Grows count to cover the input a binding reads.
void Cover(const Binding& binding, BindingKind kind, size_t& count)
{
    if (binding.kind == kind && binding.index >= count)
        count = binding.index + 1;
}
} // namespace

void DecodeNavBindings(const wxString (&bindings)[GAMEPAD_SLOT_COUNT], NavBindings& cache)
{
    for (size_t slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
    {
        if (bindings[slot] == cache.texts[slot])
            continue;
        cache.texts[slot] = bindings[slot];
        DecodeBinding(bindings[slot], cache.decoded[slot]);
    }
}

Binding DefaultNavButton(NavInput input, size_t)
{
    return defaults[input].button;
}

void NavInputsNeeded(const NavBindings& bindings, size_t padCount, size_t& buttons, size_t& axes)
{
    buttons = 0;
    axes = 0;
    for (int input = 0; input < NAV_INPUT_COUNT; ++input)
    {
        for (size_t pad = 0; pad < padCount; ++pad)
            Cover(DefaultNavButton(static_cast<NavInput>(input), pad), BINDING_BUTTON, buttons);
        Cover(defaults[input].axis, BINDING_STICK, axes);
    }
    for (int slot : navSlots)
    {
        Cover(bindings.decoded[slot], BINDING_BUTTON, buttons);
        Cover(bindings.decoded[slot], BINDING_STICK, axes);
    }
}

NavHeld HeldNavInputs(const NavBindings& bindings, const std::vector<PadState>& pads)
{
    const Binding(&decoded)[GAMEPAD_SLOT_COUNT] = bindings.decoded;
    NavHeld held{};
    for (int input = 0; input < NAV_INPUT_COUNT; ++input)
    {
        const Binding& own = decoded[navSlots[input]];
        if (own.kind != BINDING_NONE)
        {
            held[input] = IsBindingHeld(own, pads);
            continue;
        }
        const Default& fallback = defaults[input];
        held[input] = HatHeld(fallback.hatBit, pads) ||
                      (!BoundAnywhere(fallback.axis, decoded) &&
                       IsInputHeld(fallback.axis, pads, DEFAULT_AXIS_THRESHOLD)) ||
                      DefaultButtonHeld(static_cast<NavInput>(input), decoded, pads);
    }
    return held;
}

void BlockHeldInputs(NavTracker& tracker, const NavHeld& held)
{
    for (int input = 0; input < NAV_INPUT_COUNT; ++input)
        tracker.blocked[input] = tracker.blocked[input] || held[input];
    tracker.held = held;
    tracker.primed = true;
}

std::vector<NavInput> StepNavigation(NavTracker& tracker, const NavHeld& held, long long nowMs)
{
    std::vector<NavInput> acting;
    if (!tracker.primed)
    {
        BlockHeldInputs(tracker, held);
        return acting;
    }
    for (int index = 0; index < NAV_INPUT_COUNT; ++index)
    {
        const NavInput input = static_cast<NavInput>(index);
        if (!held[input])
            tracker.blocked[input] = false;
        else if (tracker.blocked[input])
            continue;
        else if (!tracker.held[input])
        {
            tracker.pressedAt[input] = nowMs;
            acting.push_back(input);
        }
        else if (IsDirection(input) && nowMs - tracker.pressedAt[input] >= NAV_REPEAT_DELAY_MS)
            acting.push_back(input);
    }
    tracker.held = held;
    return acting;
}
