// The launcher window's joystick polling: it runs only when a joystick is
// open, and then keeps the state the gamepad dialogs read fresh.
#include "gamepad/joysticks.h"
#include "launcher/launcherframe.h"
#include "settings/prefs.h"
#include "settings/texts.h"
#include "tests/support/gui/guitest.h"
#include "tests/support/virtualpads.h"
#include "tests/support/gui/windowtest.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace
{

using TimerTest = LauncherWindowTest;

} // namespace

TEST_F(TimerTest, NoJoystickNoTicks)
{
    StartSdl();
    ASSERT_EQ(CheckForGamepad(), 0u);
    LauncherFrame* frame = Open();
    EXPECT_FALSE(frame->m_timer.IsRunning());
    Pump(350);
    EXPECT_EQ(Ticks(), 0);
}

TEST_F(TimerTest, JoysticksArePolledEveryFrameWhileActive)
{
    AttachPads({{2, 4}, {2, 4}});
    StartSdl();
    ASSERT_EQ(CheckForGamepad(), 2u);

    LauncherFrame* frame = Open();
    ASSERT_TRUE(frame->m_timer.IsRunning());
    EXPECT_FALSE(frame->m_timer.IsOneShot());
    // Active, with pads that have no node to wake it: a frame's pace.
    ClickOn(frame->m_languageLabel);
    ASSERT_TRUE(PumpUntil([frame] { return frame->IsActive(); }, 1000));
    EXPECT_TRUE(
        PumpUntil([frame] { return frame->m_timer.GetInterval() == TimerMs(PAD_FAST_POLL_PERIOD); }, 300))
        << frame->m_timer.GetInterval() << " ms";

    // Only the window's polling can carry the press into SDL 1.2's state:
    // nothing else here calls SDL_JoystickUpdate.
    ASSERT_TRUE(Pads().SetButton(1, 3, true)) << Pads().Error();
    Pump(350);
    EXPECT_GE(Ticks(), 2);
    EXPECT_EQ(SDL_JoystickGetButton(gJoysticks[1].handle, 3), 1);
    EXPECT_EQ(SDL_JoystickGetButton(gJoysticks[0].handle, 3), 0);
}
