// The process entry. SDL 1.2 brings no main glue on Linux, so main hands
// over to SDL_main as the glue would.
#include "launcher/launcherapp.h"

#include <csignal>
#include <unistd.h>

// Until the toolkit's handlers take over (InstallQuitHandlers), a quit
// signal ends the launcher at once: nothing has been written or started
// yet, so that is all Cancel would do. Being there first also keeps SDL
// from putting in its own, which only queue an event no one reads.
static void QuitDuringStartUp(int)
{
    _exit(0);
}

static void CatchQuitSignals()
{
    struct sigaction action = {};
    action.sa_handler = QuitDuringStartUp;
    sigemptyset(&action.sa_mask);
    for (int quit : {SIGTERM, SIGINT, SIGHUP})
    {
        if (!IgnoredFromTheStart(quit))
            sigaction(quit, &action, nullptr);
    }
}

// Run by the dynamic loader before the libraries' own initialisation, which
// takes tens of milliseconds (the toolkit's and GTK's static objects).
__attribute__((section(".preinit_array"), used)) static void (*const gCatchQuitSignals)() = CatchQuitSignals;

int main(int argc, char** argv)
{
    return SDL_main(argc, argv);
}
