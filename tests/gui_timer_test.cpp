// The launcher window's joystick polling: it runs only when a joystick is
// open, and then keeps the state the gamepad dialogs read fresh. And the
// idle launcher, with no timer to wake it, still ends on a quit request.
#include "gamepad/joysticks.h"
#include "launcher/launcherframe.h"
#include "settings/prefs.h"
#include "settings/texts.h"
#include "tests/guitest.h"
#include "tests/support/testutil.h"
#include "tests/support/virtualpads.h"
#include "tests/windowtest.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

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

TEST_F(TimerTest, JoysticksArePolledEvery100Ms)
{
    AttachPads({{2, 4}, {2, 4}});
    StartSdl();
    ASSERT_EQ(CheckForGamepad(), 2u);

    LauncherFrame* frame = Open();
    ASSERT_TRUE(frame->m_timer.IsRunning());
    EXPECT_EQ(frame->m_timer.GetInterval(), 100);
    EXPECT_FALSE(frame->m_timer.IsOneShot());

    // Only the window's polling can carry the press into SDL 1.2's state:
    // nothing else here calls SDL_JoystickUpdate.
    ASSERT_TRUE(Pads().SetButton(1, 3, true)) << Pads().Error();
    Pump(350);
    EXPECT_GE(Ticks(), 2);
    EXPECT_EQ(SDL_JoystickGetButton(gJoysticks[1], 3), 1);
    EXPECT_EQ(SDL_JoystickGetButton(gJoysticks[0], 3), 0);
}

// The real launcher, left alone until it sleeps in its event loop, then
// asked to quit the way a session manager asks.
TEST(QuitRequest, EndsTheIdleLauncherWithoutJoysticks)
{
    const std::string home = MakeTempDir("quit-home");
    const std::string folder = home + "/Library/Preferences/Morvane";
    const pid_t pid = fork();
    if (pid == 0)
    {
        setenv("HOME", home.c_str(), 1);
        execl(LAUNCHER_EXE, LAUNCHER_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    // The per-user folder appears just before the window is built.
    for (int i = 0; i < 200 && !PathExists(folder); ++i)
        wxMilliSleep(50);
    EXPECT_TRUE(PathExists(folder));
    wxMilliSleep(1500);

    kill(pid, SIGTERM);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 60 && ended == 0; ++i)
    {
        wxMilliSleep(50);
        ended = waitpid(pid, &status, WNOHANG);
    }
    if (ended == 0)
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the launcher still ran 3 s after SIGTERM";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(PathExists(folder + "/prefs.xml"));
}
