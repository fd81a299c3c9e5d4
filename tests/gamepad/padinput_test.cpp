// Reading the pad for the windows: the navigation inputs found from the
// bindings and their defaults, press and repeat timing, and held inputs at
// a window's opening.
#include "gamepad/padinput.h"

#include "gamepad/gamepaddecisions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace
{

PadState Pad(int axes, int buttons, int hats = 1)
{
    PadState pad;
    pad.axes.assign(static_cast<size_t>(axes), 0);
    pad.buttons.assign(static_cast<size_t>(buttons), 0);
    pad.hats.assign(static_cast<size_t>(hats), 0);
    return pad;
}

// "UDLRabsy" letters for the inputs held, in NavInput order.
std::string Letters(const NavHeld& held)
{
    const char names[] = "UDLRabsy";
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
    NavHeld held{};
    for (NavInput input : acting)
        held[input] = true;
    return Letters(held);
}

NavHeld Held(const std::string& letters)
{
    const std::string names = "UDLRabsy";
    NavHeld held{};
    for (char letter : letters)
        held[names.find(letter)] = true;
    return held;
}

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
             p[0].buttons[0] = 1;
             p[1].buttons[1] = 1;
         },
         "ab"},
        {"Start has no default",
         {},
         [](std::vector<PadState>& p)
         {
             for (uint8_t& button : p[0].buttons)
                 button = 1;
         },
         "aby"},
        {"button 3 is Y", {}, [](std::vector<PadState>& p) { p[1].buttons[3] = 1; }, "y"},
        {"Y's default bound to X does not clear",
         {{8, "button 3"}},
         [](std::vector<PadState>& p) { p[0].buttons[3] = 1; },
         ""},
        {"Y's own binding replaces button 3",
         {{9, "button 6"}},
         [](std::vector<PadState>& p) { p[0].buttons[3] = 1; },
         ""},
        {"own binding replaces the default",
         {{6, "button 4"}},
         [](std::vector<PadState>& p) { p[0].buttons[0] = 1; },
         ""},
        {"own binding acts",
         {{6, "button 4"}, {5, "button 7"}},
         [](std::vector<PadState>& p)
         {
             p[1].buttons[4] = 1;
             p[0].buttons[7] = 1;
         },
         "as"},
        {"default button bound to another slot does not act",
         {{8, "button 0"}},
         [](std::vector<PadState>& p) { p[0].buttons[0] = 1; },
         ""},
        {"default stick bound elsewhere does not act, the hat still does",
         {{10, "stick 1 -"}},
         [](std::vector<PadState>& p)
         {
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
    NavBindings shared;
    for (const HeldCase& c : cases)
    {
        wxString bindings[GAMEPAD_SLOT_COUNT];
        for (const auto& entry : c.bindings)
            bindings[entry.first] = entry.second;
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
        NavInputsNeeded(fresh, pads.size(), buttons, axes);
        std::vector<PadState> sparse = pads;
        for (PadState& pad : sparse)
        {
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
    EXPECT_EQ(Letters(HeldNavInputs(cache, {Pad(0, 0, 0)})), "");
    EXPECT_EQ(Letters(HeldNavInputs(cache, {})), "");
}

namespace
{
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
        NavTracker tracker;
        for (const Poll& poll : timeline.polls)
            EXPECT_EQ(Letters(StepNavigation(tracker, Held(poll.held), poll.ms)), poll.acting)
                << timeline.name << " at " << poll.ms << " ms";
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
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("Ds"), 600)), "");
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("Dsa"), 700)), "a");
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("s"), 800)), "");
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("Ds"), 900)), "D");
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("D"), 1000)), "");
    EXPECT_EQ(Letters(StepNavigation(tracker, Held("Ds"), 1100)), "s");
}
