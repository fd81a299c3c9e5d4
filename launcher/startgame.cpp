#include "launcher/startgame.h"

#include "settings/paths.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

bool StartGame(const wxString& path, int& error)
{
    const std::string file(path.fn_str());
    char* const argv[] = {const_cast<char*>(file.c_str()), nullptr};

    // The game starts with default signal handling and nothing blocked,
    // whatever the toolkit and SDL set up for the launcher.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    // The game finds prefs.xml in the home folder it was written to: one
    // taken from the password database is handed on as HOME.
    std::string homeVariable;
    std::vector<char*> env;
    const char* home = std::getenv("HOME");
    const wxString homeDir = GetHomeDir();
    if (!(home && *home) && !homeDir.empty())
    {
        for (char** var = environ; *var; ++var)
        {
            if (std::strncmp(*var, "HOME=", 5) != 0)
                env.push_back(*var);
        }
        homeVariable = "HOME=" + std::string(homeDir.fn_str());
        env.push_back(&homeVariable[0]);
        env.push_back(nullptr);
    }

    // Only the standard streams: the toolkit's wake-up pipe and the device
    // watcher's descriptor are not marked close-on-exec.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    pid_t pid = 0;
    error = posix_spawn(&pid, file.c_str(), &actions, &attr, argv, env.empty() ? environ : env.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return error == 0;
}
