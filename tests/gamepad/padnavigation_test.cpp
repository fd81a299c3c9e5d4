// Driving the windows with the pad: the navigation inputs found from the
// bindings and their defaults, press and repeat timing, held inputs at a
// window's opening, focus rings and lists, the assignment dialog's grid,
// and the ending of a capture opened from the pad.
#include "gamepad/padnavigation.h"

#include "gamepad/gamepaddecisions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace
{

// The counts differ between the pads of a test, so an input can exist on one pad and be absent
// from the other.
PadState Pad(int axes, int buttons, int hats = 1)
{
    PadState pad;
    pad.axes.assign(static_cast<size_t>(axes), 0);
    pad.buttons.assign(static_cast<size_t>(buttons), 0);
    pad.hats.assign(static_cast<size_t>(hats), 0);
    return pad;
}

// "UDLRabs" letters for the inputs held, in NavInput order.
std::string Letters(const NavHeld& held)
{
    // The letters stand for up, down, left, right, A, B and Start. They are picked by the value of
    // NavInput, so a new or moved enumerator needs the same change here and in Held.
    const char names[] = "UDLRabs";
    std::string text;
    for (int input = 0; input < NAV_INPUT_COUNT; ++input)
    {
        if (held[static_cast<size_t>(input)])
            text += names[input];
    }
    return text;
}

std::string Letters(const std::vector<NavInput>& acting)
{
    // Goes through the held flags, so order and repeats are lost: A followed by up reads "Ua".
    // Tests that care about order compare the vectors themselves.
    NavHeld held{};
    for (NavInput input : acting)
        held[input] = true;
    return Letters(held);
}

NavHeld Held(const std::string& letters)
{
    // The reverse of Letters. Only these seven letters may be passed, as the position found is
    // used as an index without a check.
    const std::string names = "UDLRabs";
    NavHeld held{};
    for (char letter : letters)
        held[names.find(letter)] = true;
    return held;
}

// One reading of the pads. "press" changes two pads that start at rest, and "expected" holds the
// letters of the inputs then held on either of them.
struct HeldCase
{
    const char* name;
    std::map<int, const char*> bindings; // slot -> binding text
    void (*press)(std::vector<PadState>& pads);
    const char* expected;
};

} // namespace

TEST(PadNavigation, BindingsComeFirstAndDefaultsFillUnboundSlots)
{
    // The keys are slot numbers: 0 is up, 5 Start, 6 A and 7 B. A default stick acts from half its
    // travel, so -16384 is up and -16383 nothing; a bound one needs three quarters, so -24576 acts
    // and -24575 does not. A slot with a valid binding gives up its defaults, the hat included.
    const HeldCase cases[] = {
        {"nothing held", {}, [](std::vector<PadState>&) {}, ""},
        {"hat up and left by default",
         {},
         [](std::vector<PadState>& p) { p[0].hats[0] = HAT_UP | HAT_LEFT; },
         "UL"},
        {"hat down on the second pad", {}, [](std::vector<PadState>& p) { p[1].hats[0] = HAT_DOWN; }, "D"},
        {"axis 1 beyond half up", {}, [](std::vector<PadState>& p) { p[0].axes[1] = -16384; }, "U"},
        {"axis 1 one step short of half", {}, [](std::vector<PadState>& p) { p[0].axes[1] = -16383; }, ""},
        {"axis 0 right", {}, [](std::vector<PadState>& p) { p[1].axes[0] = 20000; }, "R"},
        {"button 0 is A, button 1 is B",
         {},
         [](std::vector<PadState>& p)
         {
             // A comes from the first pad and B from the second: the inputs of all pads are merged
             // into one set.
             p[0].buttons[0] = 1;
             p[1].buttons[1] = 1;
         },
         "ab"},
        {"Start has no default",
         {},
         [](std::vector<PadState>& p)
         {
             // Holds down all eight buttons of the first pad. Only A and B may appear, so no
             // button stands in for an unbound Start.
             for (uint8_t& button : p[0].buttons)
                 button = 1;
         },
         "ab"},
        {"own binding replaces the default",
         {{6, "button 4"}},
         [](std::vector<PadState>& p) { p[0].buttons[0] = 1; },
         ""},
        {"own binding acts",
         {{6, "button 4"}, {5, "button 7"}},
         [](std::vector<PadState>& p)
         {
             // A binding names no pad, so button 4 counts on the second pad and button 7 on the
             // first.
             p[1].buttons[4] = 1;
             p[0].buttons[7] = 1;
         },
         "as"},
        {"default button bound to another slot does not act",
         {{9, "button 0"}},
         [](std::vector<PadState>& p) { p[0].buttons[0] = 1; },
         ""},
        {"default stick bound elsewhere does not act, the hat still does",
         {{10, "stick 1 -"}},
         [](std::vector<PadState>& p)
         {
             // The stick is fully up, which would give "UD" if the default still acted. Slot 10
             // has taken that direction of the axis, so only the hat of the other pad is left.
             p[0].axes[1] = -32768;
             p[1].hats[0] = HAT_DOWN;
         },
         "D"},
        {"the other direction of that stick still acts",
         {{10, "stick 1 -"}},
         [](std::vector<PadState>& p) { p[0].axes[1] = 32767; },
         "D"},
        {"a bound stick acts from the icons' threshold",
         {{0, "stick 3 -"}},
         [](std::vector<PadState>& p) { p[0].axes[3] = -24576; },
         "U"},
        {"a bound stick below that threshold does not",
         {{0, "stick 3 -"}},
         [](std::vector<PadState>& p) { p[0].axes[3] = -24575; },
         ""},
        {"a bound slot ignores the hat",
         {{0, "stick 3 -"}},
         [](std::vector<PadState>& p) { p[0].hats[0] = HAT_UP; },
         ""},
        {"hand-edited text counts as unbound",
         {{6, "Button 4"}},
         [](std::vector<PadState>& p) { p[0].buttons[0] = 1; },
         "a"},
        {"a binding beyond the pad's inputs is never held",
         {{7, "button 40"}},
         [](std::vector<PadState>& p) { p[0].buttons[1] = 1; },
         ""},
    };
    // Lives across all cases on purpose: bindings decoded for one case must be replaced in full by
    // the next, or an old binding would act there.
    NavBindings shared;
    for (const HeldCase& c : cases)
    {
        wxString bindings[GAMEPAD_SLOT_COUNT];
        for (const auto& entry : c.bindings)
            bindings[entry.first] = entry.second;
        // The second pad is the larger one. On the first, button 7 and axis 3 are the last of
        // their kind; button 40 exists on neither.
        std::vector<PadState> pads = {Pad(4, 8), Pad(6, 12)};
        c.press(pads);
        NavBindings fresh;
        DecodeNavBindings(bindings, fresh);
        EXPECT_EQ(Letters(HeldNavInputs(fresh, pads)), c.expected) << c.name;
        // The same through a cache that last saw every other case's bindings.
        DecodeNavBindings(bindings, shared);
        EXPECT_EQ(Letters(HeldNavInputs(shared, pads)), c.expected) << c.name << ", cached";
        // Sampled no further than the navigation reads, the pads say the same.
        size_t buttons = 0;
        size_t axes = 0;
        NavInputsNeeded(fresh, buttons, axes);
        std::vector<PadState> sparse = pads;
        for (PadState& pad : sparse)
        {
            // Only cuts, never grows, as added entries would give the pad inputs it does not have.
            // If NavInputsNeeded counted one too few, the input a case presses would be cut off
            // and the case would fail.
            pad.buttons.resize(std::min(pad.buttons.size(), buttons));
            pad.axes.resize(std::min(pad.axes.size(), axes));
        }
        EXPECT_EQ(Letters(HeldNavInputs(fresh, sparse)), c.expected) << c.name << ", sampled sparsely";
    }
}

TEST(PadNavigation, PadsWithoutHatsOrAxesAreSafe)
{
    wxString bindings[GAMEPAD_SLOT_COUNT];
    NavBindings cache;
    DecodeNavBindings(bindings, cache);
    // The defaults read the hat, axes 0 and 1 and buttons 0 and 1, none of which this pad has.
    // They must count as not held instead of being read past the end.
    EXPECT_EQ(Letters(HeldNavInputs(cache, {Pad(0, 0, 0)})), "");
    EXPECT_EQ(Letters(HeldNavInputs(cache, {})), "");
}

namespace
{
// The inputs held at a time counted from the start of the timeline, and those that must act at
// that poll, both as letters.
struct Poll
{
    long long ms;
    const char* held;
    const char* acting;
};
} // namespace

TEST(PadNavigation, APressActsOnceAndAHeldDirectionRepeats)
{
    struct Timeline
    {
        const char* name;
        std::vector<Poll> polls;
    };
    // The delay runs from the press: down at 100 ms is quiet at 499, acts at 500 and then at each
    // poll. Right, released at 600 and pressed again at 700, is quiet at 800 because only 100 ms
    // of the new hold have passed.
    const Timeline timelines[] = {
        {"first poll only primes",
         {{0, "", ""}, {100, "a", "a"}, {200, "a", ""}, {300, "", ""}, {400, "a", "a"}}},
        {"held at the first poll waits for release",
         {{0, "as", ""}, {100, "as", ""}, {200, "s", ""}, {300, "as", "a"}, {400, "", ""}, {500, "s", "s"}}},
        {"buttons never repeat", {{0, "", ""}, {100, "b", "b"}, {600, "b", ""}, {1100, "b", ""}}},
        {"a direction repeats from 0.4 s, then every poll",
         {{0, "", ""},
          {100, "D", "D"},
          {200, "D", ""},
          {400, "D", ""},
          {499, "D", ""},
          {500, "D", "D"},
          {600, "D", "D"},
          {700, "D", "D"}}},
        {"a release starts the delay anew",
         {{0, "", ""}, {100, "R", "R"}, {500, "R", "R"}, {600, "", ""}, {700, "R", "R"}, {800, "R", ""}}},
        {"two inputs at once act together", {{0, "", ""}, {100, "Ua", "Ua"}, {200, "Ua", ""}}},
    };
    for (const Timeline& timeline : timelines)
    {
        // A new tracker for each timeline, since its first poll only notes what is held. The polls
        // must run in order, as each is judged by what the one before left in the tracker.
        NavTracker tracker;
        for (const Poll& poll : timeline.polls)
            EXPECT_EQ(Letters(StepNavigation(tracker, Held(poll.held), poll.ms)), poll.acting)
                << timeline.name << " at " << poll.ms << " ms";
    }
}

TEST(PadNavigation, InputsHeldWhenAWindowAppearsActOnlyAfterRelease)
{
    NavTracker tracker;
    // Uses up the first poll with nothing held, so that the press at 100 ms acts.
    StepNavigation(tracker, Held(""), 0);
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("D"), 100)), "D");
    // A dialog opens over the window: what is held then stays quiet, also
    // the repeat of the direction already held.
    BlockHeldInputs(tracker, Held("Ds"));
    // Down has been held for 500 ms by now, past the delay of 400, and would repeat if it were not
    // blocked.
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("Ds"), 600)), "");
    // The block applies to each input alone: A was not held at the opening, so its press acts
    // while the other two stay quiet.
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("Dsa"), 700)), "a");
    // Down is released here, which lifts its block, so it acts again at 900. Start is still held
    // and stays blocked until its release at 1000.
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("s"), 800)), "");
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("Ds"), 900)), "D");
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("D"), 1000)), "");
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("Ds"), 1100)), "s");
}

TEST(PadNavigation, FocusWrapsAndListsStopAtTheirEnds)
{
    // "cycled" is the answer of CycleFocus and "stepped" that of StepEntry for the same position,
    // count and step. A position of -1 means that nothing is chosen.
    struct Case
    {
        int current, count, step, cycled, stepped;
    };
    // From 8 of 9 a step forward wraps the focus to 0, while the list stays at 8. With nothing
    // chosen, a step back takes the focus to the last entry but leaves the list at -1. An empty
    // row gives -1 for both.
    const Case cases[] = {
        {0, 9, 1, 1, 1},  {8, 9, 1, 0, 8},    {0, 9, -1, 8, 0}, {4, 9, -1, 3, 3},
        {-1, 9, 1, 0, 0}, {-1, 9, -1, 8, -1}, {0, 1, 1, 0, 0},  {0, 0, 1, -1, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CycleFocus(c.current, c.count, c.step), c.cycled)
            << c.current << " of " << c.count << " by " << c.step;
        EXPECT_EQ(StepEntry(c.current, c.count, c.step), c.stepped)
            << c.current << " of " << c.count << " by " << c.step;
    }
}

TEST(PadNavigation, TheGridMovesToTheNearestIconInTheDirection)
{
    // Positions in the list that AssignmentFocusPoints returns, so the order must match it: the
    // twelve icons first, then Okay as 12 and Cancel as 13.
    enum
    {
        UP,
        DOWN,
        LEFT,
        RIGHT,
        BACK,
        START,
        A,
        B,
        X,
        Y,
        LS,
        RS,
        OKAY,
        CANCEL
    };
    const std::vector<GridPoint> points = AssignmentFocusPoints();
    // Stops the test if the list has another length, as the numbers above would then point at the
    // wrong places or past the end.
    ASSERT_EQ(points.size(), 14u);
    struct Case
    {
        // "cameFrom" is the point the focus was on before it reached "from", or -1 if there is
        // none. It decides where up leads from Okay and Cancel.
        int from;
        NavInput direction;
        int cameFrom;
        int to;
    };
    // Up from Okay returns to the icon the focus came from, here DOWN; with -1 it goes by position
    // and lands on X. Having come from Okay does not count for Cancel, as that is no icon, so up
    // leads to B. Where nothing lies in the direction, the answer is the starting point.
    const Case cases[] = {
        // The direction pad among itself.
        {UP, NAV_DOWN, -1, DOWN},
        {DOWN, NAV_UP, -1, UP},
        {LEFT, NAV_RIGHT, -1, RIGHT},
        {RIGHT, NAV_LEFT, -1, LEFT},
        {LEFT, NAV_UP, -1, UP},
        // Along a row before a nearer cell one row off.
        {RIGHT, NAV_RIGHT, -1, BACK},
        {BACK, NAV_RIGHT, -1, START},
        {START, NAV_RIGHT, -1, X},
        {X, NAV_RIGHT, -1, B},
        {UP, NAV_RIGHT, -1, LS},
        {LS, NAV_RIGHT, -1, BACK},
        {START, NAV_UP, -1, RS},
        {RS, NAV_RIGHT, -1, Y},
        // The face buttons.
        {X, NAV_UP, -1, Y},
        {B, NAV_DOWN, -1, CANCEL},
        {Y, NAV_DOWN, -1, A},
        // Edges stay.
        {UP, NAV_UP, -1, UP},
        {LEFT, NAV_LEFT, -1, LEFT},
        {B, NAV_RIGHT, -1, B},
        // Down from the lowest icons reaches Okay and Cancel, up comes back.
        {A, NAV_DOWN, -1, OKAY},
        {DOWN, NAV_DOWN, -1, OKAY},
        {OKAY, NAV_RIGHT, -1, CANCEL},
        {CANCEL, NAV_LEFT, -1, OKAY},
        {CANCEL, NAV_DOWN, -1, CANCEL},
        {OKAY, NAV_UP, DOWN, DOWN},
        {CANCEL, NAV_UP, A, A},
        {OKAY, NAV_UP, -1, X},
        {CANCEL, NAV_UP, OKAY, B},
    };
    // The messages print plain numbers: "from 12" is Okay, and the direction is the value of
    // NavInput.
    for (const Case& c : cases)
        EXPECT_EQ(GridMove(points, GAMEPAD_SLOT_COUNT, c.from, c.cameFrom, c.direction), c.to)
            << "from " << c.from << " in direction " << c.direction;
}

TEST(PadNavigation, EveryIconIsReachableFromTheFirst)
{
    // Walks the grid from the first icon, trying the four directions at each point reached. A
    // point is queued only when first seen, so the walk ends even though moves at an edge return
    // their own starting point.
    const std::vector<GridPoint> points = AssignmentFocusPoints();
    std::vector<bool> seen(points.size(), false);
    std::vector<int> queue = {0};
    seen[0] = true;
    while (!queue.empty())
    {
        const int from = queue.back();
        queue.pop_back();
        for (NavInput direction : {NAV_UP, NAV_DOWN, NAV_LEFT, NAV_RIGHT})
        {
            // Passes no earlier point, so each one must be reachable by position alone and not
            // only by the way back from Okay or Cancel.
            const int to = GridMove(points, GAMEPAD_SLOT_COUNT, from, -1, direction);
            if (!seen[static_cast<size_t>(to)])
            {
                seen[static_cast<size_t>(to)] = true;
                queue.push_back(to);
            }
        }
    }
    for (size_t point = 0; point < points.size(); ++point)
        EXPECT_TRUE(seen[point]) << "point " << point;
}

TEST(PadCaptureGate, AnInputHeldAtOpeningCountsOnlyAfterItsRelease)
{
    PadState first = Pad(4, 8);
    PadState second = Pad(2, 4);
    first.buttons[0] = 1;   // the A that opened the dialog
    first.axes[2] = 32767;  // a stick held over
    first.axes[3] = -32768; // an axis resting at its bottom, as a trigger
    second.axes[1] = 10000; // less than half off centre: not held
    std::vector<PadState> pads = {first, second};
    // The axis values at opening, against which later movement is measured. They and the held
    // inputs must be taken before the first tick moves anything.
    std::vector<float> rest;
    AppendRestValues(pads, rest);
    HeldAtOpen held = InputsHeldAtOpen(pads);
    wxString taken;

    // One step of the story: "move" changes the pads as the tick before left them, so the ticks
    // build on each other and cannot be reordered.
    struct Tick
    {
        const char* name;
        void (*move)(std::vector<PadState>& pads);
        const char* captured; // "" for none
    };
    // Stick 2 starts at 32767, so its way back to 0 is a large move that must not be captured. The
    // later push to 20000 counts as "+" only if its rest value is no longer the one from the
    // opening. The trigger at -10000 is likewise far from its -32768, but that first rise ends its
    // hold and is not taken.
    const Tick ticks[] = {
        {"all as at opening", [](std::vector<PadState>&) {}, ""},
        {"held stick pushed on", [](std::vector<PadState>& p) { p[0].axes[2] = 30000; }, ""},
        {"held stick released to centre: no capture", [](std::vector<PadState>& p) { p[0].axes[2] = 0; }, ""},
        {"then pushed again", [](std::vector<PadState>& p) { p[0].axes[2] = 20000; }, "stick 2 +"},
        {"released", [](std::vector<PadState>& p) { p[0].axes[2] = 0; }, ""},
        {"A still held", [](std::vector<PadState>&) {}, ""},
        {"A released", [](std::vector<PadState>& p) { p[0].buttons[0] = 0; }, ""},
        {"A pressed again", [](std::vector<PadState>& p) { p[0].buttons[0] = 1; }, "button 0"},
        {"A up, the trigger rises past half",
         [](std::vector<PadState>& p)
         {
             p[0].buttons[0] = 0;
             p[0].axes[3] = -10000;
         },
         ""},
        {"and on to full", [](std::vector<PadState>& p) { p[0].axes[3] = 32767; }, "stick 3 +"},
        {"the unheld axis moved half from its rest",
         [](std::vector<PadState>& p)
         {
             // Puts the trigger back where its hold ended, so it does not compete with the axis
             // under test.
             p[0].axes[3] = -10000;
             // Gives -6385, which is not half off centre but is 16385 below the 10000 of the
             // opening. It is captured because movement is measured from rest. The result names
             // the stick but not the pad.
             p[1].axes[1] = 10000 - 16385;
         },
         "stick 1 -"},
    };
    for (const Tick& tick : ticks)
    {
        tick.move(pads);
        wxString result;
        // The held inputs are masked first, and only what remains is offered for capture. The same
        // "held" and "rest" go through all ticks, so a release noticed in one still counts in the
        // next.
        const bool found = CaptureInput(WithoutHeldAtOpen(held, pads, rest), rest, result);
        // The text is used only when something was found; otherwise an empty one stands in for no
        // capture.
        EXPECT_EQ(found ? result : wxString(), wxString(tick.captured)) << tick.name;
    }
}

TEST(PadCaptureGate, NothingHeldChangesNothing)
{
    std::vector<PadState> pads = {Pad(2, 2)};
    // Slightly off centre, far less than half, so the axis is not taken as held.
    pads[0].axes[0] = 100;
    HeldAtOpen held = InputsHeldAtOpen(pads);
    // Made-up values that do not match the axes, so that any rewriting of them would show in the
    // last check.
    std::vector<float> rest = {0.5f, 0.25f};
    const std::vector<PadState> seen = WithoutHeldAtOpen(held, pads, rest);
    EXPECT_EQ(seen[0].axes, pads[0].axes);
    EXPECT_EQ(seen[0].buttons, pads[0].buttons);
    EXPECT_EQ(rest, (std::vector<float>{0.5f, 0.25f}));
}

TEST(PadCapture, ReleaseConfirmsAndATwoSecondHoldCancels)
{
    // One poll of a capture: the time, the input read at it and the outcome StepPadCapture must
    // give.
    struct Tick
    {
        long long ms;
        const char* input; // nullptr for nothing taken
        CaptureOutcome outcome;
    };
    struct Timeline
    {
        const char* name;
        std::vector<Tick> ticks;
    };
    // The two seconds count from the first poll with the same input: button 3 taken at 100 ms
    // still waits at 2099 and cancels at 2100. A switch to the stick at 1900 moves the limit to
    // 3900, however long the button was held. Nothing read confirms only if an input was taken
    // before; at the start it just waits.
    const Timeline timelines[] = {
        {"nothing pressed waits", {{0, nullptr, CAPTURE_WAIT}, {5000, nullptr, CAPTURE_WAIT}}},
        {"press and release confirms",
         {{0, nullptr, CAPTURE_WAIT},
          {100, "button 3", CAPTURE_WAIT},
          {300, "button 3", CAPTURE_WAIT},
          {400, nullptr, CAPTURE_CONFIRM}}},
        {"a hold of two seconds cancels",
         {{100, "button 3", CAPTURE_WAIT},
          {2099, "button 3", CAPTURE_WAIT},
          {2100, "button 3", CAPTURE_CANCEL}}},
        {"another input starts the hold anew",
         {{100, "button 3", CAPTURE_WAIT},
          {1900, "stick 1 -", CAPTURE_WAIT},
          {3800, "stick 1 -", CAPTURE_WAIT},
          {3900, "stick 1 -", CAPTURE_CANCEL}}},
        {"the last input taken is confirmed",
         {{100, "button 3", CAPTURE_WAIT}, {200, "button 5", CAPTURE_WAIT}, {300, nullptr, CAPTURE_CONFIRM}}},
    };
    for (const Timeline& timeline : timelines)
    {
        // A new capture for each timeline, as it carries the input taken and the start of its hold
        // from tick to tick.
        PadCapture capture;
        wxString last;
        for (const Tick& tick : timeline.ticks)
        {
            const bool found = tick.input != nullptr;
            EXPECT_EQ(StepPadCapture(capture, found, found ? tick.input : "", tick.ms), tick.outcome)
                << timeline.name << " at " << tick.ms << " ms";
            if (found)
                last = tick.input;
        }
        // The input taken last must still be there after the release, when no input is read any
        // more, and after a cancel too. In the timeline without a press it stays empty.
        EXPECT_EQ(capture.input, last) << timeline.name;
    }
}
