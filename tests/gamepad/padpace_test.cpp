// The window's poll: a frame's pace while the launcher can act on the pads,
// and none at all where every pad wakes the launcher itself.
#include "gamepad/padpace.h"

#include <gtest/gtest.h>

#include <vector>

// A period of 0 means no polling, which holds only while every pad is watched and nothing needs
// timing: a held direction, an open pad window or an awaited capture each bring back 16. With no
// pad the rows leave "all watched" false, so the slow 100 stays.
TEST(PadPace, FastWhileActiveNoneWhereEveryPadIsWatched)
{
    // The rows fill state by position, so swapping two bools in PadPollState would still compile
    // and quietly change what the rows mean.
    struct Case
    {
        const char* name;
        PadPollState state;
        int period;
    };
    // active, pads, all watched, pad window, awaited, held
    const Case cases[] = {
        {"active with a pad: a tap of 20 ms falls on a poll", {true, 1, false, false, false, false}, 16},
        {"active with eight pads", {true, 8, false, false, false, false}, 16},
        {"another program active", {false, 2, false, false, false, false}, 100},
        {"another program active, a pad held", {false, 2, false, false, false, true}, 100},
        {"every pad watched, nothing held: the pads wake the launcher",
         {true, 2, true, false, false, false},
         0},
        {"watched and behind another program", {false, 2, true, false, false, false}, 0},
        {"watched, a direction held: it repeats on time", {true, 2, true, false, false, true}, 16},
        {"watched, a dialog open: its own poll follows", {true, 1, true, true, false, false}, 16},
        {"watched, a capture waiting", {true, 1, true, false, true, false}, 16},
        {"no pad, a message open: slow, for SDL 2 to see one come",
         {true, 0, false, true, false, false},
         100},
        {"no pad, a capture waiting", {true, 0, false, true, true, false}, 16},
        {"no pad at all", {true, 0, false, false, false, false}, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PollPeriodFor(c.state).count(), c.period) << c.name;
}

// An axis counts from its own rest, and the quarter itself is included: 32768 / 4 = 8192, so from
// rest 0 a value of -8192 is held and -8191 is not, while a trigger resting at -32768 is held at
// -32768 + 8192 = -24576.
TEST(PadPace, HeldIsAButtonAHatOrAnAxisAQuarterFromRest)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> buttons;
        std::vector<int16_t> axes;
        std::vector<int16_t> rests;
        std::vector<uint8_t> hats;
        bool held;
    };
    // Rows with axes but empty rests expect a rest of 0 for each axis.
    const Case cases[] = {
        {"at rest", {0, 0}, {0, 0}, {}, {0}, false},
        {"a button", {0, 1}, {0, 0}, {}, {0}, true},
        {"the hat", {0, 0}, {0, 0}, {}, {4}, true},
        {"a stick's noise", {0, 0}, {3000, -3000}, {}, {0}, false},
        {"a stick just short of a quarter", {0, 0}, {0, -8191}, {}, {0}, false},
        {"a stick a quarter up", {0, 0}, {0, -8192}, {}, {0}, true},
        {"a trigger at its rest", {}, {-32768}, {-32768}, {}, false},
        {"a trigger pulled a quarter", {}, {-24576}, {-32768}, {}, true},
        {"no inputs at all", {}, {}, {}, {}, false},
    };
    for (const Case& c : cases)
    {
        // The pad goes second, behind a default one, so an input must be found beyond the first
        // pad.
        PadState pad;
        pad.buttons = c.buttons;
        pad.axes = c.axes;
        pad.rests = c.rests;
        pad.hats = c.hats;
        EXPECT_EQ(PadInputHeld({PadState(), pad}), c.held) << c.name;
    }
    // An empty list of pads holds nothing.
    EXPECT_FALSE(PadInputHeld({}));
}
