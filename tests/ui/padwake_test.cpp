// A pad whose device node is watched wakes the window when it sends, and
// an idle one costs no poll at all. This machine has no input devices: a
// pipe stands in for the node, written to where the kernel would report
// the pad's event, while the virtual pad carries the event itself.
#include "gamepad/joysticks.h"
#include "gamepad/padinput.h"
#include "gamepad/padpace.h"
#include "tests/support/gui/windowtest.h"

#include <wx/choice.h>
#include <wx/stattext.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace
{

std::string gNode;

bool Focused(wxWindow* window)
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == window || window->IsDescendant(focus));
}

std::string NodeOfFirstPad(int deviceIndex)
{
    return deviceIndex == 0 ? gNode : std::string();
}

class PadWakeTest : public LauncherWindowTest
{
protected:
    void SetUp() override
    {
        LauncherWindowTest::SetUp();
        char folder[] = "/tmp/morvane-padwake-XXXXXX";
        ASSERT_TRUE(mkdtemp(folder));
        m_folder = folder;
        gNode = m_folder + "/event0";
        ASSERT_EQ(mkfifo(gNode.c_str(), 0600), 0);
        // Open for both so that neither end waits for the other.
        m_writer = open(gNode.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(m_writer, 0);
        m_savedNodeOf = gPadNodeOf;
        gPadNodeOf = NodeOfFirstPad;
        AttachPads({{6, 12, 1}});
    }

    void TearDown() override
    {
        LauncherWindowTest::TearDown();
        gPadNodeOf = m_savedNodeOf;
        if (m_writer >= 0)
            close(m_writer);
        std::remove(gNode.c_str());
        rmdir(m_folder.c_str());
    }

    // The kernel's report of the pad's change, on the node.
    void Report()
    {
        const char event[24] = {};
        ASSERT_EQ(write(m_writer, event, sizeof event), static_cast<ssize_t>(sizeof event));
    }

    LauncherFrame* OpenActive()
    {
        LauncherFrame* frame = Open();
        ClickOn(frame->m_languageLabel);
        EXPECT_TRUE(PumpUntil([frame] { return frame->IsActive(); }, 1000));
        return frame;
    }

    std::string m_folder;
    int m_writer = -1;
    std::string (*m_savedNodeOf)(int) = nullptr;
};

} // namespace

TEST_F(PadWakeTest, AnIdleWatchedPadCostsNoPollAndItsPressWakesTheWindow)
{
    LauncherFrame* frame = OpenActive();
    ASSERT_EQ(gJoysticks.size(), 1u);
    EXPECT_EQ(gJoysticks[0].node, gNode);
    EXPECT_TRUE(frame->m_padWake.AllWatched());
    EXPECT_TRUE(PumpUntil([frame] { return !frame->m_timer.IsRunning(); }, 500)) << "the idle pad is polled";
    const int ticksIdle = Ticks();
    Pump(1000);
    EXPECT_EQ(Ticks(), ticksIdle) << "ticks while the watched pad lay still";

    // Down on the hat, and its report: the focus moves at once, and the
    // held direction is polled so that it repeats on time.
    frame->m_languageCombo->SetFocus();
    Pump(50);
    ASSERT_TRUE(Pads().SetHat(0, 0, HAT_DOWN)) << Pads().Error();
    Report();
    EXPECT_TRUE(PumpUntil([frame] { return Focused(frame->m_resolutionCombo); }, 200)) << "no wake";
    EXPECT_TRUE(frame->m_timer.IsRunning()) << "a held direction must repeat";
    ASSERT_TRUE(Pads().SetHat(0, 0, 0)) << Pads().Error();
    Report();
    EXPECT_TRUE(PumpUntil([frame] { return !frame->m_timer.IsRunning(); }, 200)) << "released, still polled";

    // A press that is not reported wakes nothing.
    ASSERT_TRUE(Pads().SetHat(0, 0, HAT_DOWN)) << Pads().Error();
    Pump(300);
    EXPECT_TRUE(Focused(frame->m_resolutionCombo));
    Report();
    EXPECT_TRUE(PumpUntil([frame] { return !Focused(frame->m_resolutionCombo); }, 200));
    ASSERT_TRUE(Pads().SetHat(0, 0, 0)) << Pads().Error();
    Report();
}

// The node ends (the pad pulled out, here the pipe's last writer gone): it
// would wake the loop for ever, so it is dropped and the window polls.
TEST_F(PadWakeTest, ANodeThatEndsIsPolledInstead)
{
    LauncherFrame* frame = OpenActive();
    EXPECT_TRUE(PumpUntil([frame] { return !frame->m_timer.IsRunning(); }, 500));
    close(m_writer);
    m_writer = -1;
    EXPECT_TRUE(PumpUntil([frame] { return frame->m_timer.IsRunning(); }, 500));
    EXPECT_FALSE(frame->m_padWake.AllWatched());
    EXPECT_EQ(frame->m_timer.GetInterval(), TimerMs(PAD_FAST_POLL_PERIOD));
    const int ticks = Ticks();
    Pump(300);
    EXPECT_GE(Ticks() - ticks, 5) << "the pad is polled at the frame's pace";
}
