// The player's bindings never take the pad away: over random sequences of
// captures and clears, from an empty map and from files, the pad alone can
// reach and press Okay and Cancel in the assignment dialog and Launch in the
// window. The windows are played through the same focus logic they use.
#include "gamepad/focusgrid.h"
#include "gamepad/gamepaddecisions.h"
#include "gamepad/padinput.h"
#include "tests/support/padstates.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
struct PadKind
{
    const char* name;
    // At rest, in list order.
    std::vector<PadState> pads;
    // Whether SDL 2 knows its layout: Standard layout then takes the focus.
    bool recognised;
};

// As common pads report themselves: the triggers (axes 4 and 5) of the
// 11-button pads rest at the bottom.
std::vector<PadKind> Kinds()
{
    PadState unknown = PadAtRest(6, 11, 1);
    unknown.rests[4] = unknown.rests[5] = unknown.axes[4] = unknown.axes[5] = -32768;
    PadState xbox = unknown;
    xbox.ownA = 0;
    xbox.ownB = 1;
    xbox.ownY = 3;
    xbox.ownStart = 7;
    PadState ps = PadAtRest(6, 17, 0);
    ps.ownA = 0;
    ps.ownB = 1;
    ps.ownY = 2;
    ps.ownStart = 9;
    ps.ownDpad[0] = 13;
    ps.ownDpad[1] = 14;
    ps.ownDpad[2] = 15;
    ps.ownDpad[3] = 16;
    // Where one pad's own buttons are plain buttons of the other.
    return {{"unknown 11-button pad", {unknown}, false},
            {"Xbox-style pad, D-pad a hat", {xbox}, true},
            {"PS-style pad, D-pad buttons 13-16", {ps}, true},
            {"unknown pad beside a PS-style pad", {unknown, ps}, true}};
}

// Every input a player can press on one pad, as the pad then reads: each
// button, each axis pushed to either end, the hat's four directions.
std::vector<PadState> Presses(const PadState& rest)
{
    std::vector<PadState> presses;
    for (size_t button = 0; button < rest.buttons.size(); ++button)
    {
        presses.push_back(rest);
        presses.back().buttons[button] = 1;
    }
    for (size_t axis = 0; axis < rest.axes.size(); ++axis)
    {
        for (int16_t end : {int16_t(-32768), int16_t(32767)})
        {
            if (end == rest.rests[axis])
                continue;
            presses.push_back(rest);
            presses.back().axes[axis] = end;
        }
    }
    for (size_t hat = 0; hat < rest.hats.size(); ++hat)
    {
        for (uint8_t bit : {HAT_UP, HAT_DOWN, HAT_LEFT, HAT_RIGHT})
        {
            presses.push_back(rest);
            presses.back().hats[hat] = bit;
        }
    }
    return presses;
}

// What each press on any of the pads does through bindings, the others at
// rest: the inputs that act.
std::vector<std::vector<NavInput>> Acts(const wxString (&bindings)[GAMEPAD_SLOT_COUNT],
                                        const std::vector<PadState>& rest)
{
    NavBindings decoded;
    DecodeNavBindings(bindings, decoded);
    std::vector<std::vector<NavInput>> acts;
    for (size_t pad = 0; pad < rest.size(); ++pad)
    {
        for (const PadState& press : Presses(rest[pad]))
        {
            std::vector<PadState> pads = rest;
            pads[pad] = press;
            NavTracker tracker;
            StepNavigation(tracker, HeldNavInputs(decoded, rest, tracker.axes), 0);
            acts.push_back(StepNavigation(tracker, HeldNavInputs(decoded, pads, tracker.axes), 100));
        }
    }
    return acts;
}

enum Pressed
{
    PRESSED_NOTHING,
    PRESSED_OKAY,
    PRESSED_CANCEL
};

struct DialogFocus
{
    int current;
    int cameFrom;
    bool operator<(const DialogFocus& other) const
    {
        return std::make_pair(current, cameFrom) < std::make_pair(other.current, other.cameFrom);
    }
};

// One poll of the assignment dialog as it acts on the pad: directions move
// in the grid (Standard layout takes no focus while disabled), A presses the
// focused point, Start Okay, B Cancel; the first of those ends the poll.
Pressed DialogPoll(const std::vector<NavInput>& acting, bool standardEnabled, DialogFocus& focus)
{
    static const std::vector<GridPoint> points = AssignmentFocusPoints();
    for (NavInput input : acting)
    {
        if (IsDirection(input))
        {
            int next = GridMove(points, GAMEPAD_SLOT_COUNT, focus.current, focus.cameFrom, input);
            if (next == ASSIGNMENT_STANDARD && !standardEnabled)
                next = focus.current;
            if (focus.current < static_cast<int>(GAMEPAD_SLOT_COUNT) &&
                next >= static_cast<int>(GAMEPAD_SLOT_COUNT))
                focus.cameFrom = focus.current;
            focus.current = next;
            continue;
        }
        if (input == NAV_A)
            return focus.current == ASSIGNMENT_OKAY     ? PRESSED_OKAY
                   : focus.current == ASSIGNMENT_CANCEL ? PRESSED_CANCEL
                                                        : PRESSED_NOTHING;
        if (input == NAV_START)
            return PRESSED_OKAY;
        if (input == NAV_B)
            return PRESSED_CANCEL;
    }
    return PRESSED_NOTHING;
}

// Which of Okay and Cancel the pad can press from the Up icon, where the
// dialog opens; a press that opens a capture is not followed.
std::set<Pressed> DialogReaches(const std::vector<std::vector<NavInput>>& acts, bool standardEnabled)
{
    std::set<Pressed> pressed;
    std::set<DialogFocus> seen = {{SLOT_UP, -1}};
    std::vector<DialogFocus> todo(seen.begin(), seen.end());
    while (!todo.empty())
    {
        const DialogFocus from = todo.back();
        todo.pop_back();
        for (const std::vector<NavInput>& acting : acts)
        {
            DialogFocus to = from;
            const Pressed result = DialogPoll(acting, standardEnabled, to);
            if (result != PRESSED_NOTHING)
                pressed.insert(result);
            else if (seen.insert(to).second)
                todo.push_back(to);
        }
    }
    return pressed;
}

// The window's Tab order: the language and resolution lists, four check
// boxes, the parameters field, Launch, Cancel.
const int WINDOW_CONTROLS = 9;
const int WINDOW_LAUNCH = 7;
const int WINDOW_CANCEL = 8;

// Whether the pad can press Launch from the language list, where the
// window opens: directions move in Tab order (Left and Right step a list
// instead), A presses the focused control, Start is Launch. A on Cancel
// ends the launcher and is not followed.
bool WindowLaunches(const std::vector<std::vector<NavInput>>& acts)
{
    std::set<int> seen = {0};
    std::vector<int> todo = {0};
    while (!todo.empty())
    {
        const int from = todo.back();
        todo.pop_back();
        for (const std::vector<NavInput>& acting : acts)
        {
            int current = from;
            bool cancelled = false;
            for (NavInput input : acting)
            {
                const bool list = current <= 1;
                if (input == NAV_START || (input == NAV_A && current == WINDOW_LAUNCH))
                    return true;
                if (input == NAV_A && current == WINDOW_CANCEL)
                    cancelled = true;
                else if (input == NAV_UP || input == NAV_DOWN || (!list && IsDirection(input)))
                    current = CycleFocus(current, WINDOW_CONTROLS,
                                         input == NAV_DOWN || input == NAV_RIGHT ? 1 : -1);
            }
            if (!cancelled && seen.insert(current).second)
                todo.push_back(current);
        }
    }
    return false;
}

std::string Describe(const wxString (&map)[GAMEPAD_SLOT_COUNT])
{
    std::string text;
    for (size_t slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
    {
        if (!map[slot].empty())
            text += std::string(GamepadMap::buttonNames[slot].utf8_str()) + "=\"" +
                    std::string(map[slot].utf8_str()) + "\" ";
    }
    return text.empty() ? "(empty)" : text;
}

// The pad can press Okay and Cancel in the dialog with map as its working
// copy, and Launch in the window with map stored.
void ExpectPadStaysThePlayers(const PadKind& kind, const wxString (&map)[GAMEPAD_SLOT_COUNT],
                              const std::string& how)
{
    const std::vector<std::vector<NavInput>> acts = Acts(map, kind.pads);
    const std::set<Pressed> pressed = DialogReaches(acts, kind.recognised);
    EXPECT_TRUE(pressed.count(PRESSED_OKAY))
        << kind.name << ": no Okay after " << how << "; " << Describe(map);
    EXPECT_TRUE(pressed.count(PRESSED_CANCEL))
        << kind.name << ": no Cancel after " << how << "; " << Describe(map);
    EXPECT_TRUE(WindowLaunches(acts)) << kind.name << ": no Launch after " << how << "; " << Describe(map);
}

// What a capture can take from the pads: a button, or an axis moved half
// its range from rest, in the direction it moved.
std::vector<wxString> Capturable(const std::vector<PadState>& pads)
{
    std::vector<wxString> inputs;
    for (const PadState& rest : pads)
    {
        for (size_t button = 0; button < rest.buttons.size(); ++button)
            inputs.push_back(ButtonBinding(static_cast<int>(button)));
        for (size_t axis = 0; axis < rest.axes.size(); ++axis)
        {
            inputs.push_back(StickBinding(static_cast<int>(axis), false));
            if (rest.rests[axis] > -32768)
                inputs.push_back(StickBinding(static_cast<int>(axis), true));
        }
    }
    return inputs;
}

// A stored file may hold anything: any button or axis, one input on
// several slots, text that is no binding.
wxString FileBinding(std::mt19937& random)
{
    switch (random() % 5)
    {
    case 0:
        return wxString();
    case 1:
    case 2:
        return ButtonBinding(static_cast<int>(random() % 20));
    case 3:
        return StickBinding(static_cast<int>(random() % 8), random() % 2 == 0);
    default:
        return random() % 2 ? "Button 3" : "stick 1";
    }
}
} // namespace

TEST(PadCannotBeTakenAway, TheIssuesTrapsLeaveOkayCancelAndLaunch)
{
    // The 14 presses on a first run: Up, Down and Left captured as B, Y
    // and A, the pad's own buttons; the stored file with the same three.
    for (const PadKind& kind : Kinds())
    {
        wxString map[GAMEPAD_SLOT_COUNT];
        const PadState& pad = kind.pads[0];
        const int b = pad.ownB >= 0 ? pad.ownB : 1;
        const int y = pad.ownY >= 0 ? pad.ownY : 3;
        const int a = pad.ownA >= 0 ? pad.ownA : 0;
        AssignCapture(map, SLOT_UP, ButtonBinding(b));
        AssignCapture(map, SLOT_DOWN, ButtonBinding(y));
        AssignCapture(map, SLOT_LEFT, ButtonBinding(a));
        ExpectPadStaysThePlayers(kind, map, "the 14-press trap");

        wxString file[GAMEPAD_SLOT_COUNT];
        file[SLOT_UP] = "button 1";
        file[SLOT_DOWN] = "button 3";
        file[SLOT_LEFT] = "button 0";
        ExpectPadStaysThePlayers(kind, file, "the stored trap file");
    }
}

TEST(PadCannotBeTakenAway, NoSequenceOfCapturesAndClearsTrapsThePlayer)
{
    const int SEQUENCES = 100;
    const int STEPS = 24;
    for (const PadKind& kind : Kinds())
    {
        const std::vector<wxString> inputs = Capturable(kind.pads);
        for (int sequence = 0; sequence < SEQUENCES; ++sequence)
        {
            // Seeded by the sequence: a failure names one that repeats.
            std::mt19937 random(static_cast<unsigned>(sequence));
            wxString map[GAMEPAD_SLOT_COUNT];
            const bool fromFile = sequence % 2 == 1;
            if (fromFile)
            {
                for (wxString& binding : map)
                    binding = FileBinding(random);
            }
            std::string how = fromFile ? "a file, " : "an empty map, ";
            how += "sequence " + std::to_string(sequence) + ":";
            ExpectPadStaysThePlayers(kind, map, how + " at start");
            for (int step = 0; step < STEPS && !::testing::Test::HasFailure(); ++step)
            {
                const size_t slot = random() % GAMEPAD_SLOT_COUNT;
                if (random() % 4 == 0)
                {
                    map[slot].clear();
                    how += " clear " + std::string(GamepadMap::buttonNames[slot].utf8_str());
                }
                else
                {
                    const wxString& input = inputs[random() % inputs.size()];
                    AssignCapture(map, slot, input);
                    how += " " + std::string(GamepadMap::buttonNames[slot].utf8_str()) + "=" +
                           std::string(input.utf8_str());
                }
                ExpectPadStaysThePlayers(kind, map, how);
            }
            if (::testing::Test::HasFailure())
                return;
        }
    }
}
