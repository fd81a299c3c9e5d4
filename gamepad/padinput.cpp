#include "gamepad/padinput.h"

#include "gamepad/gamepaddecisions.h"

#include <algorithm>
#include <iterator>

const int navSlots[] = {SLOT_UP, SLOT_DOWN, SLOT_LEFT, SLOT_RIGHT, SLOT_A, SLOT_B, SLOT_START, SLOT_Y};
static_assert(std::size(navSlots) == NAV_INPUT_COUNT, "one slot per navigation input");

// A default direction is pressed half the range from rest, as a capture
// takes an axis; any direction from an axis is released only within a
// quarter of it, so that a stick wobbling near the threshold presses once.
static const float NAV_PRESS_FROM_REST = 0.5f;
static const float NAV_RELEASE_FROM_REST = 0.25f;
// Held on, a default direction repeats only from here (strictly beyond):
// a stick left near the threshold moves once.
static const float NAV_REPEAT_FROM_REST = 0.75f;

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

bool HatHeld(int bit, const std::vector<PadState>& pads)
{
    return bit != 0 &&
           std::any_of(pads.begin(), pads.end(),
                       [bit](const PadState& pad) { return !pad.hats.empty() && (pad.hats[0] & bit) != 0; });
}

bool AxisBeyond(const Binding& axis, const std::vector<PadState>& pads, float threshold)
{
    return std::any_of(pads.begin(), pads.end(),
                       [&](const PadState& pad) {
                           return axis.index < pad.axes.size() &&
                                  AxisFromRest(pad, axis.index, axis.negative) >= threshold;
                       });
}

// Pressed as press says, then held while the axis stays a quarter of its
// range or more from rest.
bool AxisHeld(const Binding& axis, const std::vector<PadState>& pads, bool pressed, bool wasHeld)
{
    return wasHeld ? AxisBeyond(axis, pads, NAV_RELEASE_FROM_REST) : pressed;
}

// A, B, Start and Y of a pad whose layout SDL 2 knows are its own a, b,
// start and y, and only those: its numbers are not the common ones. Any
// other pad has the fixed defaults.
Binding DefaultButton(int input, const PadState& pad)
{
    const int own = input == NAV_A       ? pad.ownA
                    : input == NAV_B     ? pad.ownB
                    : input == NAV_START ? pad.ownStart
                    : input == NAV_Y     ? pad.ownY
                                         : -1;
    if (own >= 0)
        return Button(static_cast<uint32_t>(own));
    const bool recognised = pad.ownA >= 0 || pad.ownB >= 0 || pad.ownStart >= 0 || pad.ownY >= 0;
    return recognised ? Binding() : defaults[input].button;
}

bool DefaultButtonHeld(int input, const Binding (&decoded)[GAMEPAD_SLOT_COUNT],
                       const std::vector<PadState>& pads)
{
    return std::any_of(pads.begin(), pads.end(),
                       [&](const PadState& pad)
                       {
                           const Binding button = DefaultButton(input, pad);
                           return button.kind == BINDING_BUTTON && !BoundAnywhere(button, decoded) &&
                                  button.index < pad.buttons.size() && pad.buttons[button.index] != 0;
                       });
}

// Grows count to cover the input a binding reads.
void Cover(const Binding& binding, BindingKind kind, size_t& count)
{
    if (binding.kind == kind && binding.index >= count)
        count = binding.index + 1;
}
} // namespace

bool DecodeNavBindings(const wxString (&bindings)[GAMEPAD_SLOT_COUNT], NavBindings& cache)
{
    bool changed = false;
    for (size_t slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
    {
        if (bindings[slot] == cache.texts[slot])
            continue;
        cache.texts[slot] = bindings[slot];
        DecodeBinding(bindings[slot], cache.decoded[slot]);
        changed = true;
    }
    return changed;
}

void NavInputsNeeded(const NavBindings& bindings, size_t& buttons, size_t& axes)
{
    buttons = 0;
    axes = 0;
    for (const Default& fallback : defaults)
    {
        Cover(fallback.button, BINDING_BUTTON, buttons);
        Cover(fallback.axis, BINDING_STICK, axes);
    }
    for (int slot : navSlots)
    {
        Cover(bindings.decoded[slot], BINDING_BUTTON, buttons);
        Cover(bindings.decoded[slot], BINDING_STICK, axes);
    }
}

bool HasNavInput(const NavBindings& bindings, NavInput input)
{
    const Default& fallback = defaults[input];
    return bindings.decoded[navSlots[input]].kind != BINDING_NONE || fallback.hatBit != 0 ||
           (fallback.axis.kind != BINDING_NONE && !BoundAnywhere(fallback.axis, bindings.decoded)) ||
           (fallback.button.kind != BINDING_NONE && !BoundAnywhere(fallback.button, bindings.decoded));
}

NavHeld HeldNavInputs(const NavBindings& bindings, const std::vector<PadState>& pads, NavAxes& axes)
{
    const Binding(&decoded)[GAMEPAD_SLOT_COUNT] = bindings.decoded;
    NavHeld held{};
    for (int input = 0; input < NAV_INPUT_COUNT; ++input)
    {
        const Binding& own = decoded[navSlots[input]];
        const Default& fallback = defaults[input];
        bool axis = false;
        bool firm = false;
        if (own.kind == BINDING_STICK)
        {
            firm = IsBindingHeld(own, pads);
            axis = AxisHeld(own, pads, firm, axes.held[input]);
        }
        else if (own.kind == BINDING_NONE && fallback.axis.kind != BINDING_NONE &&
                 !BoundAnywhere(fallback.axis, decoded))
        {
            firm = AxisBeyond(fallback.axis, pads, NAV_REPEAT_FROM_REST);
            axis = AxisHeld(fallback.axis, pads, AxisBeyond(fallback.axis, pads, NAV_PRESS_FROM_REST),
                            axes.held[input]);
        }
        axes.held[input] = axis;
        const bool button = own.kind == BINDING_BUTTON
                                ? IsBindingHeld(own, pads)
                                : own.kind == BINDING_NONE && DefaultButtonHeld(input, decoded, pads);
        const bool other = button || HatHeld(fallback.hatBit, pads);
        axes.soft[input] = axis && !firm && !other;
        held[input] = axis || other;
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

// A timer tick may come a few milliseconds early: a poll that short of the
// interval still repeats, or the slow poll would repeat only every other tick.
static const long long REPEAT_SLACK_MS = 8;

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
            tracker.actedAt[input] = nowMs;
            acting.push_back(input);
        }
        else if (IsDirection(input) && !tracker.axes.soft[input] &&
                 nowMs - tracker.pressedAt[input] >= NAV_REPEAT_DELAY_MS &&
                 nowMs - tracker.actedAt[input] >= NAV_REPEAT_INTERVAL_MS - REPEAT_SLACK_MS)
        {
            tracker.actedAt[input] = nowMs;
            acting.push_back(input);
        }
    }
    tracker.held = held;
    return acting;
}

std::vector<NavInput> ReplayNavigation(NavTracker& tracker, const NavBindings& bindings,
                                       const PadJournal& journal, PadReader& reader, size_t axes,
                                       long long nowMs, bool recheck)
{
    std::vector<NavInput> acting;
    const auto step = [&]
    {
        for (NavInput input :
             StepNavigation(tracker, HeldNavInputs(bindings, reader.pads, tracker.axes), nowMs))
            acting.push_back(input);
    };
    PadChange change;
    bool caughtUp = false;
    bool changed = false;
    while (NextPadChange(journal, reader, change, caughtUp))
    {
        changed = true;
        if (change.kind != PAD_INPUT_AXIS || change.index < axes)
            step();
    }
    const auto none = [](const NavHeld& held)
    { return std::none_of(held.begin(), held.end(), [](bool on) { return on; }); };
    if (changed || caughtUp || recheck || !none(tracker.held) || !none(tracker.axes.held))
        step();
    return acting;
}
