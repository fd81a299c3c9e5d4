// The joystick service against real SDL 1.2 joysticks: virtual pads made
// through SDL 2 beneath sdl12-compat.
#include "gamepad/joysticks.h"
#include "gamepad/padsample.h"
#include "tests/support/testutil.h"
#include "tests/support/virtualpads.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct PadShape
{
    int axes;
    int buttons;
};

class JoystickService : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_pads.IsOk()) << m_pads.Error(); }

    // A test stopped by a failed assertion may have left SDL running.
    void TearDown() override
    {
        if (SDL_WasInit(SDL_INIT_VIDEO) || !gJoysticks.empty())
            TermSDL();
    }

    int Attach(const PadShape& shape)
    {
        const int pad = m_pads.Attach(shape.axes, shape.buttons);
        EXPECT_GE(pad, 0) << m_pads.Error();
        return pad;
    }

    static void ExpectShape(SDL_Joystick* joystick, const PadShape& shape)
    {
        EXPECT_EQ(SDL_JoystickNumAxes(joystick), shape.axes);
        EXPECT_EQ(SDL_JoystickNumButtons(joystick), shape.buttons);
    }

    VirtualPads m_pads;
};

TEST_F(JoystickService, NoPadsStartsSdlWithAnEmptyList)
{
    InitSDL();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), Uint32(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK));
    EXPECT_TRUE(gJoysticks.empty());
    EXPECT_EQ(CheckForGamepad(), 0u);
    TermSDL();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// Every pad differs from the others in both counts, so each handle tells
// which device it is.
TEST_F(JoystickService, OpensEveryPadInDeviceOrder)
{
    const PadShape shapes[] = {{6, 12}, {2, 4}, {4, 1}};
    for (const PadShape& shape : shapes)
        Attach(shape);

    InitSDL();
    ASSERT_EQ(CheckForGamepad(), 3u);
    ASSERT_EQ(gJoysticks.size(), 3u);
    for (size_t i = 0; i < gJoysticks.size(); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(gJoysticks[i].handle, nullptr);
        EXPECT_EQ(SDL_JoystickIndex(gJoysticks[i].handle), static_cast<int>(i));
        ExpectShape(gJoysticks[i].handle, shapes[i]);
    }
}

TEST_F(JoystickService, StateQueriesShowWhatTheLastUpdateSaw)
{
    const int first = Attach({2, 4});
    const int second = Attach({3, 6});
    InitSDL();
    ASSERT_EQ(CheckForGamepad(), 2u);
    SDL_Joystick* pad0 = gJoysticks[0].handle;
    SDL_Joystick* pad1 = gJoysticks[1].handle;

    ASSERT_TRUE(m_pads.SetButton(second, 5, true)) << m_pads.Error();
    ASSERT_TRUE(m_pads.SetAxis(second, 2, -32768)) << m_pads.Error();
    ASSERT_TRUE(m_pads.SetAxis(first, 0, 32767)) << m_pads.Error();
    EXPECT_EQ(SDL_JoystickGetButton(pad1, 5), 0) << "changed before any update";
    EXPECT_EQ(SDL_JoystickGetAxis(pad1, 2), 0) << "changed before any update";

    SDL_JoystickUpdate();
    EXPECT_EQ(SDL_JoystickGetButton(pad1, 5), 1);
    EXPECT_EQ(SDL_JoystickGetAxis(pad1, 2), -32768);
    EXPECT_EQ(SDL_JoystickGetAxis(pad0, 0), 32767);
    // Each input lands on its own pad only.
    EXPECT_EQ(SDL_JoystickGetButton(pad1, 4), 0);
    EXPECT_EQ(SDL_JoystickGetButton(pad0, 3), 0);
    EXPECT_EQ(SDL_JoystickGetAxis(pad1, 0), 0);
    EXPECT_EQ(SDL_JoystickGetAxis(pad0, 1), 0);

    ASSERT_TRUE(m_pads.SetButton(second, 5, false)) << m_pads.Error();
    ASSERT_TRUE(m_pads.SetAxis(first, 0, 0)) << m_pads.Error();
    SDL_JoystickUpdate();
    EXPECT_EQ(SDL_JoystickGetButton(pad1, 5), 0);
    EXPECT_EQ(SDL_JoystickGetAxis(pad0, 0), 0);
    EXPECT_EQ(SDL_JoystickGetAxis(pad1, 2), -32768);
}

// The dialogs' thresholds sit at these raw values: they must arrive exactly.
TEST_F(JoystickService, AxisValuesArriveUnchanged)
{
    const int pad = Attach({2, 1});
    InitSDL();
    ASSERT_EQ(CheckForGamepad(), 1u);

    const Sint16 values[] = {24576,  24575, -24576, -24575, 16384,  16383, -16384,
                             -16383, 1,     -1,     32767,  -32768, 0};
    for (Sint16 value : values)
    {
        ASSERT_TRUE(m_pads.SetAxis(pad, 1, value)) << m_pads.Error();
        SDL_JoystickUpdate();
        EXPECT_EQ(SDL_JoystickGetAxis(gJoysticks[0].handle, 1), value);
    }
}

TEST_F(JoystickService, TermSdlEmptiesTheListAndStopsSdl)
{
    Attach({2, 4});
    Attach({3, 6});
    InitSDL();
    ASSERT_EQ(CheckForGamepad(), 2u);

    TermSDL();
    EXPECT_TRUE(gJoysticks.empty());
    EXPECT_EQ(CheckForGamepad(), 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// After one failed SDL_Init, sdl12-compat answers every later SDL_Init of
// the process with 0 and starts nothing.
TEST_F(JoystickService, FailedInitOpensNothingAndTermSdlStillQuits)
{
    if (RanInChildWhereSdlCannotStart())
        return;
    Attach({2, 4});
    Attach({3, 6});

    InitSDL();
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "SDL_Init did not fail";
    EXPECT_TRUE(gJoysticks.empty());
    EXPECT_EQ(CheckForGamepad(), 0u);

    // The pads' SDL 2 joystick subsystem is still up, and SDL 1.2 reports
    // it as its own: only an SDL_Quit brings it down.
    ASSERT_NE(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
    TermSDL();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_TRUE(gJoysticks.empty());
}

TEST_F(JoystickService, PadAttachedLaterIsNeverOpened)
{
    const PadShape early = {2, 4};
    Attach(early);
    InitSDL();
    ASSERT_EQ(CheckForGamepad(), 1u);

    const int late = Attach({5, 9});
    ASSERT_TRUE(m_pads.SetButton(late, 8, true)) << m_pads.Error();
    SDL_JoystickUpdate();
    EXPECT_EQ(m_pads.Count(), 2);
    EXPECT_EQ(CheckForGamepad(), 1u);
    ExpectShape(gJoysticks[0].handle, early);
    EXPECT_EQ(SDL_NumJoysticks(), 1);
}

// Detaching shifts SDL 2's device indices; pad numbers must still reach the
// pads they were given to.
TEST_F(JoystickService, DetachedPadIsGoneAndLaterPadsKeepTheirNumbers)
{
    const PadShape shapes[] = {{2, 4}, {3, 6}, {4, 1}};
    const int first = Attach(shapes[0]);
    const int middle = Attach(shapes[1]);
    const int last = Attach(shapes[2]);
    ASSERT_TRUE(m_pads.Detach(middle)) << m_pads.Error();
    EXPECT_EQ(m_pads.Count(), 2);
    EXPECT_FALSE(m_pads.SetButton(middle, 0, true));
    EXPECT_FALSE(m_pads.Detach(middle));

    InitSDL();
    ASSERT_EQ(CheckForGamepad(), 2u);
    ExpectShape(gJoysticks[0].handle, shapes[0]);
    ExpectShape(gJoysticks[1].handle, shapes[2]);

    ASSERT_TRUE(m_pads.SetButton(last, 0, true)) << m_pads.Error();
    ASSERT_TRUE(m_pads.SetAxis(first, 1, 12345)) << m_pads.Error();
    SDL_JoystickUpdate();
    EXPECT_EQ(SDL_JoystickGetButton(gJoysticks[1].handle, 0), 1);
    EXPECT_EQ(SDL_JoystickGetButton(gJoysticks[0].handle, 0), 0);
    EXPECT_EQ(SDL_JoystickGetAxis(gJoysticks[0].handle, 1), 12345);
}
} // namespace

namespace
{
// Listing again finds late pads, drops pulled ones, and keeps InitSDL's
// order: devices by index, shapes telling them apart.
TEST_F(JoystickService, RelistFindsLatePadsAndDropsPulledOnesInDeviceOrder)
{
    const PadShape shapes[] = {{2, 4}, {3, 6}, {5, 9}};
    const int first = Attach(shapes[0]);
    InitSDL();
    ASSERT_EQ(CheckForGamepad(), 1u);

    const int second = Attach(shapes[1]);
    const int third = Attach(shapes[2]);
    RelistJoysticks();
    ASSERT_EQ(CheckForGamepad(), 3u);
    EXPECT_EQ(SDL_NumJoysticks(), 3);
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(SDL_JoystickIndex(gJoysticks[i].handle), static_cast<int>(i));
        ExpectShape(gJoysticks[i].handle, shapes[i]);
    }
    // The new handles are live: state reaches them with the next update.
    ASSERT_TRUE(m_pads.SetButton(third, 8, true)) << m_pads.Error();
    SDL_JoystickUpdate();
    EXPECT_EQ(SDL_JoystickGetButton(gJoysticks[2].handle, 8), 1);

    ASSERT_TRUE(m_pads.Detach(first)) << m_pads.Error();
    RelistJoysticks();
    ASSERT_EQ(CheckForGamepad(), 2u);
    ExpectShape(gJoysticks[0].handle, shapes[1]);
    ExpectShape(gJoysticks[1].handle, shapes[2]);
    ASSERT_TRUE(m_pads.SetAxis(second, 2, -20000)) << m_pads.Error();
    SDL_JoystickUpdate();
    EXPECT_EQ(SDL_JoystickGetAxis(gJoysticks[0].handle, 2), -20000);

    ASSERT_TRUE(m_pads.Detach(second)) << m_pads.Error();
    ASSERT_TRUE(m_pads.Detach(third)) << m_pads.Error();
    RelistJoysticks();
    EXPECT_EQ(CheckForGamepad(), 0u);
    // The rest of SDL goes on: the mode list needs video.
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_NE(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
}

TEST_F(JoystickService, RelistDoesNothingWhenSdlIsNotRunning)
{
    Attach({2, 4});
    RelistJoysticks();
    EXPECT_EQ(CheckForGamepad(), 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);

    InitSDL();
    ASSERT_EQ(CheckForGamepad(), 1u);
    TermSDL();
    RelistJoysticks();
    EXPECT_EQ(CheckForGamepad(), 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}
} // namespace

namespace
{
// The journal's changes since reader last looked, as text.
std::string Changes(PadReader& reader)
{
    std::string seen;
    PadChange change;
    bool caughtUp = false;
    while (NextPadChange(PadInputs(), reader, change, caughtUp))
        seen += std::to_string(change.pad) + ":" + std::to_string(change.kind) + ":" +
                std::to_string(change.index) + "=" + std::to_string(change.value) + " ";
    return seen;
}
} // namespace

// What the pad's driver reports between two polls reaches the journal in
// order, a press and its release both: a real pad's driver queues each.
// The virtual pad reports its state at each SDL 2 update, so an update
// after each change stands in for the driver's reports.
TEST_F(JoystickService, EveryReportedPressAndReleaseReachesTheJournal)
{
    const int first = Attach({2, 4});
    const int second = Attach({6, 12});
    m_pads.SetHat(second, 0, 0);
    InitSDL();
    ASSERT_EQ(CheckForGamepad(), 2u);
    PadReader reader;
    Changes(reader);
    EXPECT_EQ(reader.pads.size(), 2u);

    ASSERT_TRUE(m_pads.SetButton(second, 3, true)) << m_pads.Error();
    SDL_JoystickUpdate();
    ASSERT_TRUE(m_pads.SetButton(second, 3, false)) << m_pads.Error();
    SDL_JoystickUpdate();
    ASSERT_TRUE(m_pads.SetAxis(first, 1, -30000)) << m_pads.Error();
    SDL_JoystickUpdate();
    ReadPadEvents();
    EXPECT_EQ(Changes(reader), "1:0:3=1 1:0:3=0 0:1:1=-30000 ");
    EXPECT_EQ(PadInputs().pads[0].axes[1], -30000);
    EXPECT_EQ(SDL_JoystickGetButton(gJoysticks[1].handle, 3), 0);

    // Nothing new, nothing read; and nothing is left in SDL's queue.
    ReadPadEvents();
    EXPECT_EQ(Changes(reader), "");
    SDL_Event event;
    EXPECT_EQ(SDL_PollEvent(&event), 0);
}

// More than SDL's queue holds between two reads: some were dropped, and
// the journal starts again from the pads as they are.
TEST_F(JoystickService, AFullQueueReadsThePadsAgain)
{
    const int pad = Attach({2, 4});
    InitSDL();
    ASSERT_EQ(CheckForGamepad(), 1u);
    PadReader reader;
    Changes(reader);
    for (int step = 0; step < 301; ++step)
    {
        ASSERT_TRUE(m_pads.SetButton(pad, 2, step % 2 == 0)) << m_pads.Error();
        SDL_JoystickUpdate();
    }
    ReadPadEvents();
    PadChange change;
    bool caughtUp = false;
    EXPECT_FALSE(NextPadChange(PadInputs(), reader, change, caughtUp));
    EXPECT_TRUE(caughtUp) << "the reader went on from a state with changes missing";
    EXPECT_EQ(reader.pads[0].buttons[2], 1) << "the last report was a press";
}

// A new list starts a new journal: what the pulled pad did is gone.
TEST_F(JoystickService, RelistStartsTheJournalAnew)
{
    const int pad = Attach({2, 4});
    InitSDL();
    PadReader reader;
    Changes(reader);
    ASSERT_TRUE(m_pads.SetButton(pad, 1, true)) << m_pads.Error();
    SDL_JoystickUpdate();
    RelistJoysticks();
    ReadPadEvents();
    PadChange change;
    bool caughtUp = false;
    EXPECT_FALSE(NextPadChange(PadInputs(), reader, change, caughtUp));
    EXPECT_TRUE(caughtUp);
    ASSERT_EQ(reader.pads.size(), 1u);
    EXPECT_EQ(reader.pads[0].buttons[1], 1) << "held across the listing";
}
