// Reading the pad for the windows: the navigation inputs found from the
// bindings and their defaults, press and repeat timing, and held inputs at
// a window's opening.
#include "gamepad/padinput.h"

#include "gamepad/gamepaddecisions.h"
#include "tests/support/padstates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace
{

// As an Xbox pad reports itself: 6 axes, the triggers (4 and 5) resting at
// the bottom, 11 buttons, a hat.
PadState XboxPad()
{
    PadState pad = PadAtRest(6, 11);
    // The rest moves together with the position. With the position alone at -32768, a rest of 0
    // would make both triggers read as pushed all the way.
    pad.rests[4] = pad.rests[5] = pad.axes[4] = pad.axes[5] = -32768;
    return pad;
}

// "UDLRabsy" letters for the inputs held, in NavInput order.
std::string Letters(const NavHeld& held)
{
    // The letter at each index stands for the NavInput of the same value, so this string has to
    // follow the enum's order: Start comes before Y. Held() below keeps the same string and must
    // change with it.
    const char names[] = "UDLRabsy";
    std::string text;
    for (int input = 0; input < NAV_INPUT_COUNT; ++input)
    {
        if (held[static_cast<size_t>(input)])
            text += names[input];
    }
    return text;
}

// Goes through the flags, so the text comes out in NavInput order whatever order the list has, and
// an input listed twice shows once. The tests therefore check which inputs acted, not the order
// they were returned in.
std::string Letters(const std::vector<NavInput>& acting)
{
    NavHeld held{};
    for (NavInput input : acting)
        held[input] = true;
    return Letters(held);
}

// The inverse of Letters(). The argument may hold only the eight known letters: for any other,
// find() gives npos, which would index far outside the array.
NavHeld Held(const std::string& letters)
{
    const std::string names = "UDLRabsy";
    NavHeld held{};
    for (char letter : letters)
        held[names.find(letter)] = true;
    return held;
}

// One row of the table: the bindings set before decoding, the change made to two pads at rest, and
// the letters then expected. The expected text has to be in "UDLRabsy" order, since Letters()
// writes it so.
struct HeldCase
{
    const char* name;
    std::map<int, const char*> bindings; // slot -> binding text
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they can
    // change is the pads passed in.
    void (*press)(std::vector<PadState>& pads);
    const char* expected;
};

} // namespace

// Each case is checked three times against the same expected text: with newly decoded bindings,
// with a cache used again from case to case, and with pads cut down to the inputs the navigation
// says it needs.
TEST(PadNavigation, BindingsComeFirstAndDefaultsFillUnboundSlots)
{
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
             // A on one pad and B on the other: the inputs of all pads are merged into one set.
             p[0].buttons[0] = 1;
             p[1].buttons[1] = 1;
         },
         "ab"},
        {"Start has no default",
         {},
         [](std::vector<PadState>& p)
         {
             // With every button of this pad down, only 0, 1 and 3 mean something by default,
             // giving A, B and Y. No Start may appear, as nothing is bound to it.
             for (uint8_t& button : p[0].buttons)
                 button = 1;
         },
         "aby"},
        {"button 3 is Y", {}, [](std::vector<PadState>& p) { p[1].buttons[3] = 1; }, "y"},
        {"the pad's own Y clears though X is bound to it",
         {{8, "button 3"}},
         [](std::vector<PadState>& p) { p[0].buttons[3] = 1; },
         "y"},
        {"Y's own binding adds to button 3",
         {{9, "button 6"}},
         [](std::vector<PadState>& p) { p[0].buttons[3] = 1; },
         "y"},
        {"A's own binding adds to button 0",
         {{6, "button 4"}},
         [](std::vector<PadState>& p) { p[0].buttons[0] = 1; },
         "a"},
        {"own binding acts",
         {{6, "button 4"}, {5, "button 7"}},
         [](std::vector<PadState>& p)
         {
             // Each bound button is pressed on a different pad, because a binding names an input
             // and not the pad it is on.
             p[1].buttons[4] = 1;
             p[0].buttons[7] = 1;
         },
         "as"},
        {"the pad's own A acts though X is bound to it",
         {{8, "button 0"}},
         [](std::vector<PadState>& p) { p[0].buttons[0] = 1; },
         "a"},
        {"a direction bound to the pad's own A: A",
         {{SLOT_LEFT, "button 0"}},
         [](std::vector<PadState>& p) { p[1].buttons[0] = 1; },
         "a"},
        {"a direction bound to the pad's own B: the stick still moves it",
         {{SLOT_UP, "button 1"}},
         [](std::vector<PadState>& p) { p[0].axes[1] = -32768; },
         "U"},
        {"a direction bound to A's binding: A",
         {{SLOT_A, "button 5"}, {SLOT_DOWN, "button 5"}},
         [](std::vector<PadState>& p) { p[0].buttons[5] = 1; },
         "a"},
        {"a direction bound to Start's stick: Start",
         {{SLOT_START, "stick 2 +"}, {SLOT_RIGHT, "stick 2 +"}},
         [](std::vector<PadState>& p) { p[0].axes[2] = 32767; },
         "s"},
        {"Start bound to the pad's own A: A, and no Start",
         {{SLOT_START, "button 0"}},
         [](std::vector<PadState>& p) { p[0].buttons[0] = 1; },
         "a"},
        {"default stick bound elsewhere does not act, the hat still does",
         {{10, "stick 1 -"}},
         [](std::vector<PadState>& p)
         {
             // Full deflection up gives no U, because this half of the axis belongs to slot 10.
             // The D comes from the other pad's hat alone.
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
        {"the hat moves whatever the bindings",
         {{0, "stick 3 -"}, {1, "button 2"}, {2, "stick 0 -"}, {3, "stick 0 +"}},
         [](std::vector<PadState>& p) { p[0].hats[0] = HAT_UP | HAT_RIGHT; },
         "UR"},
        {"the hat is no A",
         {},
         [](std::vector<PadState>& p) { p[0].hats[0] = HAT_UP | HAT_DOWN | HAT_LEFT | HAT_RIGHT; },
         "UDLR"},
        {"triggers at rest move nothing", {}, [](std::vector<PadState>&) {}, ""},
        {"a default axis that rests at the bottom, at rest",
         {},
         [](std::vector<PadState>& p) { p[0].rests[1] = p[0].axes[1] = -32768; },
         ""},
        {"a default axis that rests at the bottom, moved half up its range",
         {},
         [](std::vector<PadState>& p)
         {
             // The distance counts from the rest: -16384 - (-32768) = 16384, just enough for a
             // press in the positive direction, Down. Measured from 0, the same raw value would be
             // Up.
             p[0].rests[1] = -32768;
             p[0].axes[1] = -16384;
         },
         "D"},
        {"a default stick resting off centre, moved not quite half",
         {},
         [](std::vector<PadState>& p)
         {
             // 20383 - 4000 = 16383, one short of the 16384 needed, although the raw value itself
             // is well beyond 16384.
             p[1].rests[0] = 4000;
             p[1].axes[0] = 20383;
         },
         ""},
        {"hand-edited text counts as unbound",
         {{6, "Button 4"}},
         [](std::vector<PadState>& p) { p[0].buttons[0] = 1; },
         "a"},
        {"a binding beyond the pad's inputs is never held, the pad's own B is",
         {{7, "button 40"}},
         [](std::vector<PadState>& p) { p[0].buttons[1] = 1; },
         "b"},
    };
    // Deliberately kept outside the loop: each case decodes into what the case before left there,
    // so a binding that survives a new decoding would show up as a wrong letter.
    NavBindings shared;
    for (const HeldCase& c : cases)
    {
        // Made anew for each case, so that no binding carries over into the next one through the
        // array itself.
        wxString bindings[GAMEPAD_SLOT_COUNT];
        for (const auto& entry : c.bindings)
            bindings[entry.first] = entry.second;
        // Two pads of different shapes, 4 axes and 8 buttons against 6 and 11. The second one's
        // triggers rest at -32768 throughout, so every case also checks that resting triggers add
        // no letter.
        std::vector<PadState> pads = {PadAtRest(4, 8), XboxPad()};
        c.press(pads);
        NavBindings fresh;
        DecodeNavBindings(bindings, fresh);
        // Carries which axis directions are held from one poll to the next. Starting empty, it
        // makes this a first poll, where an axis has to pass the pressing threshold and not the
        // lower one for staying held.
        NavAxes axisHeld;
        EXPECT_EQ(Letters(HeldNavInputs(fresh, pads, axisHeld)), c.expected) << c.name;
        // The same through a cache that last saw every other case's bindings.
        DecodeNavBindings(bindings, shared);
        // Without this reset, an axis held in the call above would be judged by the release
        // threshold here, and a wrong pressing threshold could go unnoticed.
        axisHeld = NavAxes();
        EXPECT_EQ(Letters(HeldNavInputs(shared, pads, axisHeld)), c.expected) << c.name << ", cached";
        // Sampled no further than the navigation reads, the pads say the same.
        size_t buttons = 0;
        size_t axes = 0;
        // Fills in how many buttons and axes, counted from index 0, have to be sampled for these
        // bindings.
        NavInputsNeeded(fresh, buttons, axes);
        std::vector<PadState> sparse = pads;
        for (PadState& pad : sparse)
        {
            // The minimum lets the lists shrink but never grow: resizing this pad's 8 buttons to a
            // larger count would invent inputs it does not have.
            pad.buttons.resize(std::min(pad.buttons.size(), buttons));
            pad.axes.resize(std::min(pad.axes.size(), axes));
            // Cut to the same length as the axes, since each axis is read against the rest at its
            // own index.
            pad.rests.resize(std::min(pad.rests.size(), axes));
        }
        axisHeld = NavAxes();
        EXPECT_EQ(Letters(HeldNavInputs(fresh, sparse, axisHeld)), c.expected)
            << c.name << ", sampled sparsely";
    }
}

// The defaults name hat 0, axes 0 and 1 and buttons 0, 1 and 3, so on a pad without any inputs
// each of them points past the end. An empty list of pads has to give nothing as well.
TEST(PadNavigation, PadsWithoutHatsOrAxesAreSafe)
{
    wxString bindings[GAMEPAD_SLOT_COUNT];
    NavBindings cache;
    DecodeNavBindings(bindings, cache);
    NavAxes axisHeld;
    EXPECT_EQ(Letters(HeldNavInputs(cache, {PadAtRest(0, 0, 0)}, axisHeld)), "");
    EXPECT_EQ(Letters(HeldNavInputs(cache, {}, axisHeld)), "");
}

// Each axis position in turn, one poll each, through bindings: the inputs
// held at every poll.
static std::string HeldOverPolls(const std::map<int, const char*>& bound, int axis,
                                 const std::vector<int>& positions, PadState pad = XboxPad())
{
    wxString bindings[GAMEPAD_SLOT_COUNT];
    for (const auto& entry : bound)
        bindings[entry.first] = entry.second;
    NavBindings cache;
    DecodeNavBindings(bindings, cache);
    // One state for all the polls, unlike in the table test above: the result at each position
    // depends on whether the direction was already held at the one before.
    NavAxes axisHeld;
    std::string seen;
    for (int position : positions)
    {
        pad.axes[static_cast<size_t>(axis)] = static_cast<int16_t>(position);
        // The bar ends every poll, so a poll with nothing held still shows. "|D|" means nothing at
        // the first poll and Down at the second.
        seen += Letters(HeldNavInputs(cache, {pad}, axisHeld)) + "|";
    }
    return seen;
}

// Pressed half the range from rest, released only within a quarter of it.
TEST(PadNavigation, AnAxisDirectionIsReleasedOnlyNearItsRest)
{
    // A default: pressed from raw 16384 off rest, held down to 8192.
    EXPECT_EQ(HeldOverPolls({}, 1, {16383, 16384, 8192, 8191, 8192, 16383, 16384}), "|D|D||||D|");
    // The negative side: -17000 presses, -16000 and -9000 are short of 16384 but still beyond 8192
    // and so stay held, and 0 releases.
    EXPECT_EQ(HeldOverPolls({}, 0, {-17000, -16000, -9000, 0}), "L|L|L||");
    // A trigger resting at the bottom reads from there; bound as a capture
    // binds it, it presses as its icon lights and holds until near rest.
    EXPECT_EQ(HeldOverPolls({{0, "stick 4 +"}}, 4, {-32768, 24575, 24576, 0, -24576, -24577, -32768}),
              "||U|U|U|||");
    // A bound stick: lit from 24576, held down to a quarter off its rest.
    EXPECT_EQ(HeldOverPolls({{1, "stick 3 +"}}, 3, {24576, 8192, 8191, 16384}), "D|D|||");
    // A stick resting off centre (rest 4000): both edges move with it.
    PadState offCentre = XboxPad();
    offCentre.rests[0] = 4000;
    // Pressed from 4000 + 16384 = 20384 and held down to 4000 + 8192 = 12192. One step less at
    // either edge, 20383 or 12191, gives nothing.
    EXPECT_EQ(HeldOverPolls({}, 0, {20383, 20384, 12192, 12191}, offCentre), "|R|R||");
}

// The wobble of a worn stick near the threshold, every 10 ms for two
// seconds, moves the focus once.
TEST(PadNavigation, AWobbleNearTheThresholdActsOnce)
{
    wxString bindings[GAMEPAD_SLOT_COUNT];
    NavBindings cache;
    DecodeNavBindings(bindings, cache);
    NavTracker tracker;
    PadState pad = XboxPad();
    // The poll at 0 ms sees the pad at rest and only primes the tracker; an input already held at
    // that first poll would have to be released before it could act.
    std::string acted = Letters(StepNavigation(tracker, HeldNavInputs(cache, {pad}, tracker.axes), 0));
    for (long long ms = 10; ms <= 2000; ms += 10)
    {
        // 17000 is past the pressing threshold of 16384, while 16000 is below it but far above the
        // release at 8192, so the direction stays held. With a single threshold, the 200 polls
        // would make 100 separate presses.
        pad.axes[1] = (ms / 10) % 2 ? 17000 : 16000;
        acted += Letters(StepNavigation(tracker, HeldNavInputs(cache, {pad}, tracker.axes), ms));
    }
    // The one D is the press at 10 ms. No repeat follows in two seconds, although the direction
    // stays held far beyond the 0.4 s delay: at this small deflection a held stick does not
    // repeat.
    EXPECT_EQ(acted, "D");
    // Pushed on past three quarters, the held stick repeats as ever.
    pad.axes[1] = 24577;
    acted.clear();
    // Polls at 2010, 2110, 2210, 2310 and 2410 ms, five in all. Each one acts, the first included,
    // because the delay since the press at 10 ms is long over.
    for (long long ms = 2010; ms <= 2500; ms += 100)
        acted += Letters(StepNavigation(tracker, HeldNavInputs(cache, {pad}, tracker.axes), ms));
    EXPECT_EQ(acted, "DDDDD");
}

namespace
{
// One step of a timeline: the time, the inputs held then, and those expected to act, both as
// "UDLRabsy" letters.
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
    // Each input is tracked by itself: in the second timeline A is released at 200 ms and may act
    // at 300, while Start, held on, stays quiet until its own release at 400. The repeat delay
    // runs from the press: pressed at 100, Down is still quiet at 499 and acts at 500.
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
        // A new tracker for each timeline, so that its first poll is again the one that only
        // primes.
        NavTracker tracker;
        for (const Poll& poll : timeline.polls)
            EXPECT_EQ(Letters(StepNavigation(tracker, Held(poll.held), poll.ms)), poll.acting)
                << timeline.name << " at " << poll.ms << " ms";
    }
}

// A faster poll must not repeat faster: the gaps between the repeats of a
// held direction stay near NAV_REPEAT_INTERVAL, at 16 ms polls and at
// 100 ms polls whose ticks come a little early or late.
TEST(PadNavigation, AHeldDirectionRepeatsTenTimesASecondAtAnyPollRate)
{
    struct Rate
    {
        const char* name;
        std::vector<long long> periods; // cycled
        // Both limits are inclusive and apply to the gaps between repeats, not to the delay before
        // the first one.
        long long shortest;
        long long longest;
    };
    // At 16 ms polls a gap can only be a multiple of 16, so the limits admit 96 and 112 but
    // neither 80 nor 128. With jitter every poll has to act, even one 97 ms after the last:
    // waiting for a full 100 would skip it and leave a gap of about 200.
    const Rate rates[] = {
        {"16 ms polls", {16}, 92, 112},
        {"100 ms polls", {100}, 100, 100},
        {"100 ms polls, jittered", {99, 101, 97, 103}, 97, 103},
    };
    for (const Rate& rate : rates)
    {
        NavTracker tracker;
        // Primes the tracker with nothing held, so that the D of the first tick counts as a new
        // press.
        StepNavigation(tracker, Held(""), 0);
        std::vector<long long> acted;
        long long now = 0;
        for (size_t tick = 0; now < 3000; ++tick)
        {
            now += rate.periods[tick % rate.periods.size()];
            // Down is the only input ever held here, so a result that is not empty is either the
            // press or one of its repeats.
            if (!StepNavigation(tracker, Held("D"), now).empty())
                acted.push_back(now);
        }
        // The press and at least two repeats are needed: fewer would put acted[1] out of range or
        // leave the loop below with no gap to check.
        ASSERT_GE(acted.size(), 3u) << rate.name;
        EXPECT_GE(acted[1] - acted[0], NAV_REPEAT_DELAY.count()) << rate.name;
        // Starts at 2 because the gap before acted[1] is the longer delay, checked just above.
        for (size_t i = 2; i < acted.size(); ++i)
        {
            EXPECT_GE(acted[i] - acted[i - 1], rate.shortest) << rate.name << " at " << acted[i];
            EXPECT_LE(acted[i] - acted[i - 1], rate.longest) << rate.name << " at " << acted[i];
        }
    }
}

TEST(PadNavigation, WhichInputsCanBePressedAtAll)
{
    // The same shape as the other pad, but with its own buttons named. That gives it a Start
    // without any binding, which the plain XboxPad() lacks.
    PadState recognised = XboxPad();
    recognised.ownA = 0;
    recognised.ownB = 1;
    recognised.ownY = 3;
    recognised.ownStart = 7;
    struct Case
    {
        const char* name;
        std::map<int, const char*> bindings;
        std::vector<PadState> pads;
        const char* expected;
    };
    // Start is the input that varies. Bound to button 0 it is lost, since that button already acts
    // as A; a recognised pad keeps it even when its button 7 is bound to Back. With no pad at all
    // the four directions are still reported.
    const Case cases[] = {
        {"defaults: everything but Start", {}, {XboxPad()}, "UDLRaby"},
        {"Start once bound", {{SLOT_START, "button 7"}}, {XboxPad()}, "UDLRabsy"},
        {"A's button bound to X", {{SLOT_X, "button 0"}}, {XboxPad()}, "UDLRaby"},
        {"Start bound to the pad's own A", {{SLOT_START, "button 0"}}, {XboxPad()}, "UDLRaby"},
        {"a direction keeps its hat whatever the sticks", {{SLOT_X, "stick 1 -"}}, {XboxPad()}, "UDLRaby"},
        {"a text that is no binding is no input", {{SLOT_START, "Button 7"}}, {XboxPad()}, "UDLRaby"},
        {"Y's button bound to B", {{SLOT_B, "button 3"}}, {XboxPad()}, "UDLRaby"},
        {"a recognised pad's own start", {}, {recognised}, "UDLRabsy"},
        {"its own start bound to Back", {{SLOT_BACK, "button 7"}}, {XboxPad(), recognised}, "UDLRabsy"},
        {"no pad: no button", {}, {}, "UDLR"},
    };
    for (const Case& c : cases)
    {
        wxString bindings[GAMEPAD_SLOT_COUNT];
        for (const auto& entry : c.bindings)
            bindings[entry.first] = entry.second;
        NavBindings decoded;
        DecodeNavBindings(bindings, decoded);
        NavHeld has{};
        // Asks about every input and compares the whole set, so an input wrongly reported fails
        // the case just as a missing one does.
        for (int input = 0; input < NAV_INPUT_COUNT; ++input)
            has[input] = HasNavInput(decoded, c.pads, static_cast<NavInput>(input));
        EXPECT_EQ(Letters(has), c.expected) << c.name;
    }
}

// A recognised pad's D-pad moves the focus unbound, on a hat or on buttons,
// and no binding takes it: an action bound to a D-pad button does not act.
TEST(PadNavigation, ARecognisedPadsDPadButtonsMoveUnbound)
{
    // No hat, so the directions can come only from the buttons named below.
    PadState ps = PadAtRest(6, 17, 0);
    ps.ownA = 0;
    ps.ownB = 1;
    // Y is button 2 on this pad, which replaces the default of button 3: the last case presses
    // button 3 and expects nothing.
    ps.ownY = 2;
    ps.ownStart = 9;
    // The directions go in NavInput order: 13 is up, 14 down, 15 left and 16 right.
    for (int direction = 0; direction < 4; ++direction)
        ps.ownDpad[direction] = 13 + direction;
    struct Case
    {
        const char* name;
        std::map<int, const char*> bindings;
        size_t button;
        const char* expected;
    };
    const Case cases[] = {
        {"up", {}, 13, "U"},
        {"down", {}, 14, "D"},
        {"left", {}, 15, "L"},
        {"right", {}, 16, "R"},
        {"Up bound elsewhere: the D-pad still moves", {{SLOT_UP, "stick 3 -"}}, 13, "U"},
        {"A bound to D-pad up: still Up", {{SLOT_A, "button 13"}}, 13, "U"},
        {"Down bound to the D-pad's up: Up", {{SLOT_DOWN, "button 13"}}, 13, "U"},
        {"its own start", {}, 9, "s"},
        {"button 3, its x, is no Y", {}, 3, ""},
    };
    for (const Case& c : cases)
    {
        wxString bindings[GAMEPAD_SLOT_COUNT];
        for (const auto& entry : c.bindings)
            bindings[entry.first] = entry.second;
        NavBindings decoded;
        DecodeNavBindings(bindings, decoded);
        // A copy, so that the button pressed for one case is not still down in the next.
        PadState pressed = ps;
        pressed.buttons[c.button] = 1;
        NavAxes axes;
        EXPECT_EQ(Letters(HeldNavInputs(decoded, {pressed}, axes)), c.expected) << c.name;
    }
}

TEST(PadNavigation, InputsHeldWhenAWindowAppearsActOnlyAfterRelease)
{
    NavTracker tracker;
    StepNavigation(tracker, Held(""), 0);
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("D"), 100)), "D");
    // A dialog opens over the window: what is held then stays quiet, also
    // the repeat of the direction already held.
    BlockHeldInputs(tracker, Held("Ds"));
    // Down has been held since 100 ms, so its repeat would be due from 500. The block alone keeps
    // it quiet here.
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("Ds"), 600)), "");
    // A was not among the blocked inputs and acts at once, while the other two, still held, stay
    // quiet.
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("Dsa"), 700)), "a");
    // Down is missing from this poll, which ends its block; Start is still held and stays blocked.
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("s"), 800)), "");
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("Ds"), 900)), "D");
    // Start is released here. Down has been held for only 100 ms since its new press at 900, too
    // short for a repeat.
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("D"), 1000)), "");
    // Start acts as a new press, and Down, 200 ms into its delay, adds nothing.
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("Ds"), 1100)), "s");
}
