// Quit requests to the real launcher: with no timer to wake it, the idle
// launcher still ends, as Cancel does, writing nothing; a signal it was
// started ignoring stays ignored.
#include "tests/support/testutil.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The real launcher, left alone until it sleeps in its event loop. Started
// with SIGHUP ignored, as nohup starts a program.
pid_t StartIdleLauncher(const std::string& home, bool hangUpIgnored)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        setenv("HOME", home.c_str(), 1);
        // Whatever this run was started ignoring.
        signal(SIGHUP, hangUpIgnored ? SIG_IGN : SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        execl(LAUNCHER_EXE, LAUNCHER_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    // The per-user folder appears just before the window is built.
    const std::string folder = home + "/Library/Preferences/Morvane";
    for (int i = 0; pid > 0 && i < 200 && !PathExists(folder); ++i)
        wxMilliSleep(50);
    EXPECT_TRUE(PathExists(folder));
    wxMilliSleep(1500);
    return pid;
}

// Whether it ended within ms, with its status.
bool EndsWithin(pid_t pid, int ms, int& status)
{
    for (int waited = 0; waited < ms; waited += 50)
    {
        wxMilliSleep(50);
        if (waitpid(pid, &status, WNOHANG) == pid)
            return true;
    }
    return false;
}

void Kill(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}
} // namespace

// Asked to quit the way a session manager asks.
TEST(QuitRequest, EndsTheIdleLauncherWithoutJoysticks)
{
    const std::string home = MakeTempDir("quit-home");
    const pid_t pid = StartIdleLauncher(home, false);
    ASSERT_GT(pid, 0);
    kill(pid, SIGTERM);
    int status = 0;
    if (!EndsWithin(pid, 3000, status))
    {
        Kill(pid);
        FAIL() << "the launcher still ran 3 s after SIGTERM";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(PathExists(home + "/Library/Preferences/Morvane/prefs.xml"));
}

// A closed terminal ends a launcher started from it, not one started with
// nohup: that one goes on until asked otherwise.
TEST(QuitRequest, HangUpEndsItUnlessIgnoredFromTheStart)
{
    for (bool ignored : {false, true})
    {
        SCOPED_TRACE(ignored ? "SIGHUP ignored at start" : "SIGHUP as the terminal sends it");
        const std::string home = MakeTempDir("hangup-home");
        const pid_t pid = StartIdleLauncher(home, ignored);
        ASSERT_GT(pid, 0);
        kill(pid, SIGHUP);
        int status = 0;
        bool ended = EndsWithin(pid, ignored ? 1500 : 3000, status);
        EXPECT_EQ(ended, !ignored);
        if (!ended)
        {
            kill(pid, SIGTERM);
            ended = EndsWithin(pid, 3000, status);
            EXPECT_TRUE(ended) << "SIGTERM did not end it either";
        }
        if (!ended)
        {
            Kill(pid);
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}
