#include "gamepad/padinput.h"

#include "gamepad/gamepaddecisions.h"

#include <algorithm>
#include <iterator>

const int navSlots[] = {SLOT_UP, SLOT_DOWN, SLOT_LEFT, SLOT_RIGHT, SLOT_A, SLOT_B, SLOT_START, SLOT_Y};
static_assert(std::size(navSlots) == NAV_INPUT_COUNT, "one slot per navigation input");

// A default direction is pressed half the range from rest, as a capture
// takes an axis; any direction from an axis is released only within a
// quarter of it, so that a stick wobbling near the threshold presses once.
static const float NAV_PRESS_FROM_REST = CAPTURE_THRESHOLD;
static const float NAV_RELEASE_FROM_REST = RELEASE_THRESHOLD;
// Held on, a default direction repeats only where a slot's stick counts as
// held (strictly beyond): a stick left near the threshold moves once.
static const float NAV_REPEAT_FROM_REST = HELD_THRESHOLD;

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

// As its icon lights, and half its range from where it rests: a file's
// "stick 5 -" on a trigger resting at the bottom lights at rest, and would
// hold its input for ever, the D-pad's direction with it.
bool BoundStickPressed(const Binding& stick, const std::vector<PadState>& pads)
{
    return std::any_of(pads.begin(), pads.end(),
                       [&](const PadState& pad)
                       {
                           return stick.index < pad.axes.size() &&
                                  AxisFromRest(pad, stick.index, stick.negative) >= NAV_PRESS_FROM_REST &&
                                  IsBindingHeld(stick, {pad});
                       });
}

bool Recognised(const PadState& pad)
{
    return pad.ownA >= 0 || pad.ownB >= 0 || pad.ownStart >= 0 || pad.ownY >= 0 ||
           std::any_of(std::begin(pad.ownDpad), std::end(pad.ownDpad), [](int own) { return own >= 0; });
}

// The pad's own button for input: a recognised pad's a, b, start, y and
// D-pad buttons, and only those, as its numbers are not the common ones;
// any other pad's buttons 0, 1 and 3 for A, B and Y. -1 for none.
int OwnButton(int input, const PadState& pad)
{
    if (IsDirection(static_cast<NavInput>(input)))
        return pad.ownDpad[input];
    const int own = input == NAV_A       ? pad.ownA
                    : input == NAV_B     ? pad.ownB
                    : input == NAV_START ? pad.ownStart
                                         : pad.ownY;
    if (Recognised(pad))
        return own;
    return defaults[input].button.kind == BINDING_BUTTON ? static_cast<int>(defaults[input].button.index)
                                                         : -1;
}

// Whether button is some opened pad's own button for any input.
bool OwnButtonOfAnyPad(uint32_t button, const std::vector<PadState>& pads)
{
    return std::any_of(pads.begin(), pads.end(),
                       [button](const PadState& pad)
                       {
                           for (int input = 0; input < NAV_INPUT_COUNT; ++input)
                           {
                               if (OwnButton(input, pad) == static_cast<int>(button))
                                   return true;
                           }
                           return false;
                       });
}

bool OwnButtonHeld(int input, const std::vector<PadState>& pads)
{
    return std::any_of(pads.begin(), pads.end(),
                       [input](const PadState& pad)
                       {
                           const int own = OwnButton(input, pad);
                           return own >= 0 && static_cast<size_t>(own) < pad.buttons.size() &&
                                  pad.buttons[static_cast<size_t>(own)] != 0;
                       });
}

// The binding each input acts on besides the pad's own buttons: its slot's,
// unless that is a pad's own button, or, for a direction, an action's input
// (an action outranks a direction, which also comes from the D-pad and the
// stick). None where it is neither.
void ActingBindings(const Binding (&decoded)[GAMEPAD_SLOT_COUNT], const std::vector<PadState>& pads,
                    Binding (&acting)[NAV_INPUT_COUNT])
{
    for (int input = 0; input < NAV_INPUT_COUNT; ++input)
    {
        const Binding& own = decoded[navSlots[input]];
        const bool taken = own.kind == BINDING_BUTTON && OwnButtonOfAnyPad(own.index, pads);
        acting[input] = taken ? Binding() : own;
    }
    for (int direction = NAV_UP; direction <= NAV_RIGHT; ++direction)
    {
        for (int action = NAV_A; action < NAV_INPUT_COUNT; ++action)
        {
            if (SameInput(acting[direction], acting[action]))
                acting[direction] = Binding();
        }
    }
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

bool HasNavInput(const NavBindings& bindings, const std::vector<PadState>& pads, NavInput input)
{
    if (IsDirection(input))
        return true;
    Binding acting[NAV_INPUT_COUNT];
    ActingBindings(bindings.decoded, pads, acting);
    return acting[input].kind != BINDING_NONE ||
           std::any_of(pads.begin(), pads.end(),
                       [input](const PadState& pad) { return OwnButton(input, pad) >= 0; });
}

NavHeld HeldNavInputs(const NavBindings& bindings, const std::vector<PadState>& pads, NavAxes& axes)
{
    Binding acting[NAV_INPUT_COUNT];
    ActingBindings(bindings.decoded, pads, acting);
    NavHeld held{};
    for (int input = 0; input < NAV_INPUT_COUNT; ++input)
    {
        const Binding& own = acting[input];
        const Default& fallback = defaults[input];
        bool axis = false;
        bool firm = false;
        if (own.kind == BINDING_STICK)
        {
            firm = BoundStickPressed(own, pads);
            axis = AxisHeld(own, pads, firm, axes.held[input]);
        }
        else if (own.kind == BINDING_NONE && fallback.axis.kind != BINDING_NONE &&
                 !BoundAnywhere(fallback.axis, bindings.decoded))
        {
            firm = AxisBeyond(fallback.axis, pads, NAV_REPEAT_FROM_REST);
            axis = AxisHeld(fallback.axis, pads, AxisBeyond(fallback.axis, pads, NAV_PRESS_FROM_REST),
                            axes.held[input]);
        }
        axes.held[input] = axis;
        const bool other = (own.kind == BINDING_BUTTON && IsBindingHeld(own, pads)) ||
                           OwnButtonHeld(input, pads) || HatHeld(fallback.hatBit, pads);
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
constexpr std::chrono::milliseconds REPEAT_SLACK{8};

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
                 std::chrono::milliseconds(nowMs - tracker.pressedAt[input]) >= NAV_REPEAT_DELAY &&
                 std::chrono::milliseconds(nowMs - tracker.actedAt[input]) >=
                     NAV_REPEAT_INTERVAL - REPEAT_SLACK)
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
