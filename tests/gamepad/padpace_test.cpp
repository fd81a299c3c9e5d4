// The pad's pace: fast polls only while the launcher is active and an input
// changed within the last two seconds; a stick's noise is no change.
#include "gamepad/padpace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::vector<PadState> Pads(int16_t axis1 = 0, uint8_t button0 = 0, uint8_t hat = 0)
{
    PadState pad;
    pad.axes = {0, axis1};
    pad.buttons = {button0, 0};
    pad.hats = {hat};
    return {pad, pad};
}

struct Poll
{
    long long ms;
    bool active;
    std::vector<PadState> pads;
    int period;
};

} // namespace

TEST(PadPace, FastOnlyWhileActiveAndInUse)
{
    struct Timeline
    {
        const char* name;
        std::vector<Poll> polls;
    };
    const Timeline timelines[] = {
        {"a pad lying still stays slow", {{0, true, Pads(), 100}, {100, true, Pads(), 100}}},
        {"held at the first poll is no change", {{0, true, Pads(0, 1), 100}, {100, true, Pads(0, 1), 100}}},
        {"a press makes it fast for two seconds, a release too",
         {{0, true, Pads(), 100},
          {100, true, Pads(0, 1), 16},
          {1000, true, Pads(0, 0), 16},
          {2999, true, Pads(), 16},
          {3000, true, Pads(), 100}}},
        {"the hat counts", {{0, true, Pads(), 100}, {100, true, Pads(0, 0, 4), 16}}},
        {"a stick's noise does not count, a push does",
         {{0, true, Pads(), 100},
          {100, true, Pads(2047), 100},
          {200, true, Pads(-2000), 100},
          {300, true, Pads(2048), 16}}},
        {"a slow drift counts once it adds up",
         {{0, true, Pads(), 100}, {100, true, Pads(1500), 100}, {200, true, Pads(3000), 16}}},
        {"another program active: slow, even while pressed",
         {{0, true, Pads(), 100}, {100, true, Pads(0, 1), 16}, {200, false, {}, 100}, {300, false, {}, 100}}},
        {"back in front, what is held then is no change",
         {{0, false, {}, 100},
          {100, true, Pads(0, 1), 100},
          {200, true, Pads(0, 1), 100},
          {300, true, Pads(), 16}}},
        {"a new list of pads is no change",
         {{0, true, Pads(), 100}, {100, true, {Pads()[0]}, 100}, {200, true, Pads(), 100}}},
    };
    for (const Timeline& timeline : timelines)
    {
        PadPace pace;
        for (const Poll& poll : timeline.polls)
            EXPECT_EQ(StepPadPace(pace, poll.active, poll.pads, poll.ms).count(), poll.period)
                << timeline.name << " at " << poll.ms << " ms";
    }
}
