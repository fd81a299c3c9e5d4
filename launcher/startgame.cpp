#include "launcher/startgame.h"

#include <csignal>
#include <spawn.h>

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

    pid_t pid = 0;
    error = posix_spawn(&pid, file.c_str(), nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    return error == 0;
}
