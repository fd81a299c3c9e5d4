#include "gamepad/padnavigation.h"

#include "gamepad/gamepaddecisions.h"

#include <cmath>
#include <cstdlib>
#include <limits>

const int navSlots[NAV_INPUT_COUNT] = {0, 1, 2, 3, 6, 7, 5};

static_assert(sizeof(navSlots) / sizeof(navSlots[0]) == NAV_INPUT_COUNT, "one slot per navigation input");

// The defaults ask for more than a capture does, less than the icons.
static const float DEFAULT_AXIS_THRESHOLD = 0.5f;
static const float HELD_AT_OPEN_THRESHOLD = 0.5f;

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

const Default defaults[NAV_INPUT_COUNT] = {
    {Stick(1, true), Binding(), HAT_UP},
    {Stick(1, false), Binding(), HAT_DOWN},
    {Stick(0, true), Binding(), HAT_LEFT},
    {Stick(0, false), Binding(), HAT_RIGHT},
    {Binding(), Button(0), 0},
    {Binding(), Button(1), 0},
    {Binding(), Binding(), 0},
};

bool SameInput(const Binding& a, const Binding& b)
{
    return a.kind != BINDING_NONE && a.kind == b.kind && a.index == b.index &&
           (a.kind != BINDING_STICK || a.negative == b.negative);
}

bool BoundAnywhere(const Binding& input, const Binding (&decoded)[GAMEPAD_SLOT_COUNT])
{
    for (const Binding& binding : decoded)
    {
        if (SameInput(input, binding))
            return true;
    }
    return false;
}

bool HeldOnAnyPad(const Binding& binding, const std::vector<PadState>& pads, float threshold)
{
    for (const PadState& pad : pads)
    {
        if (binding.kind == BINDING_BUTTON && binding.index < pad.buttons.size() &&
            pad.buttons[binding.index] != 0)
            return true;
        if (binding.kind == BINDING_STICK && binding.index < pad.axes.size())
        {
            const float value = ScaledAxis(pad.axes[binding.index]);
            if ((binding.negative ? -value : value) > threshold)
                return true;
        }
    }
    return false;
}

bool HatHeld(int bit, const std::vector<PadState>& pads)
{
    for (const PadState& pad : pads)
    {
        if (bit != 0 && !pad.hats.empty() && (pad.hats[0] & bit) != 0)
            return true;
    }
    return false;
}

bool IsDirection(int input)
{
    return input <= NAV_RIGHT;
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

void NavInputsNeeded(const NavBindings& bindings, size_t& buttons, size_t& axes)
{
    // The defaults: buttons 0 and 1, axes 0 and 1.
    buttons = 2;
    axes = 2;
    for (int slot : navSlots)
    {
        const Binding& binding = bindings.decoded[slot];
        if (binding.kind == BINDING_BUTTON && binding.index >= buttons)
            buttons = binding.index + 1;
        else if (binding.kind == BINDING_STICK && binding.index >= axes)
            axes = binding.index + 1;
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
            held[input] = HeldOnAnyPad(own, pads, 0.75f);
            continue;
        }
        const Default& fallback = defaults[input];
        held[input] = HatHeld(fallback.hatBit, pads) ||
                      (!BoundAnywhere(fallback.axis, decoded) &&
                       HeldOnAnyPad(fallback.axis, pads, DEFAULT_AXIS_THRESHOLD)) ||
                      (!BoundAnywhere(fallback.button, decoded) && HeldOnAnyPad(fallback.button, pads, 0.0f));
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
    for (int input = 0; input < NAV_INPUT_COUNT; ++input)
    {
        if (!held[input])
            tracker.blocked[input] = false;
        else if (tracker.blocked[input])
            continue;
        else if (!tracker.held[input])
        {
            tracker.pressedAt[input] = nowMs;
            acting.push_back(static_cast<NavInput>(input));
        }
        else if (IsDirection(input) && nowMs - tracker.pressedAt[input] >= NAV_REPEAT_DELAY_MS)
            acting.push_back(static_cast<NavInput>(input));
    }
    tracker.held = held;
    return acting;
}

int CycleFocus(int current, int count, int step)
{
    if (count <= 0)
        return -1;
    if (current < 0 || current >= count)
        return step > 0 ? 0 : count - 1;
    return ((current + step) % count + count) % count;
}

int StepEntry(int selection, int count, int step)
{
    if (count <= 0)
        return -1;
    if (selection < 0)
        return step > 0 ? 0 : selection;
    const int next = selection + step;
    if (next < 0)
        return 0;
    return next >= count ? count - 1 : next;
}

std::vector<GridPoint> AssignmentFocusPoints()
{
    std::vector<GridPoint> points(GAMEPAD_SLOT_COUNT, GridPoint{0, 0});
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 11; ++column)
        {
            const int slot = assignmentGrid[row][column];
            if (slot >= 0)
                points[static_cast<size_t>(slot)] = GridPoint{row, column};
        }
    }
    // Okay and Cancel sit at the right, under the face buttons.
    points.push_back(GridPoint{3, 8});
    points.push_back(GridPoint{3, 10});
    return points;
}

int GridMove(const std::vector<GridPoint>& points, size_t firstButton, int from, int cameFrom,
             NavInput direction)
{
    if (from < 0 || static_cast<size_t>(from) >= points.size())
        return from;
    if (direction == NAV_UP && static_cast<size_t>(from) >= firstButton && cameFrom >= 0 &&
        static_cast<size_t>(cameFrom) < firstButton)
        return cameFrom;

    const GridPoint origin = points[static_cast<size_t>(from)];
    int best = from;
    int bestCost = std::numeric_limits<int>::max();
    for (size_t index = 0; index < points.size(); ++index)
    {
        const int rows = points[index].row - origin.row;
        const int columns = points[index].column - origin.column;
        int along = 0;
        int across = 0;
        switch (direction)
        {
        case NAV_UP:
            along = -rows;
            across = columns;
            break;
        case NAV_DOWN:
            along = rows;
            across = columns;
            break;
        case NAV_LEFT:
            along = -columns;
            across = rows;
            break;
        case NAV_RIGHT:
            along = columns;
            across = rows;
            break;
        default:
            return from;
        }
        const int cost = along + 2 * std::abs(across);
        if (along > 0 && cost < bestCost)
        {
            best = static_cast<int>(index);
            bestCost = cost;
        }
    }
    return best;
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
        for (int16_t raw : pad.axes)
            axes.push_back(std::fabs(ScaledAxis(raw)) >= HELD_AT_OPEN_THRESHOLD);
        held.buttons.push_back(buttons);
        held.axes.push_back(axes);
        held.axisValues.push_back(pad.axes);
    }
    return held;
}

std::vector<PadState> WithoutHeldAtOpen(HeldAtOpen& held, const std::vector<PadState>& pads,
                                        std::vector<float>& rest)
{
    std::vector<PadState> seen = pads;
    size_t position = 0;
    for (size_t pad = 0; pad < seen.size(); ++pad)
    {
        PadState& state = seen[pad];
        for (size_t button = 0; button < state.buttons.size(); ++button)
        {
            if (pad >= held.buttons.size() || button >= held.buttons[pad].size() ||
                !held.buttons[pad][button])
                continue;
            if (state.buttons[button] == 0)
                held.buttons[pad][button] = false;
            else
                state.buttons[button] = 0;
        }
        for (size_t axis = 0; axis < state.axes.size(); ++axis, ++position)
        {
            if (pad >= held.axes.size() || axis >= held.axes[pad].size() || !held.axes[pad][axis])
                continue;
            if (std::fabs(ScaledAxis(state.axes[axis])) < HELD_AT_OPEN_THRESHOLD)
            {
                held.axes[pad][axis] = false;
                if (position < rest.size())
                    rest[position] = ScaledAxis(state.axes[axis]);
            }
            else
                state.axes[axis] = held.axisValues[pad][axis];
        }
    }
    return seen;
}

CaptureOutcome StepPadCapture(PadCapture& capture, bool found, const wxString& input, long long nowMs)
{
    if (!found)
        return capture.captured ? CAPTURE_CONFIRM : CAPTURE_WAIT;
    if (!capture.captured || input != capture.input)
    {
        capture.captured = true;
        capture.input = input;
        capture.since = nowMs;
    }
    return nowMs - capture.since >= CAPTURE_CANCEL_HOLD_MS ? CAPTURE_CANCEL : CAPTURE_WAIT;
}
