// A quit request (SIGTERM) to the real launcher: with no timer to wake it,
// the idle launcher still ends, as Cancel does, writing nothing.
#include "tests/support/testutil.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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
