// The launcher with virtual gamepads, for the end-to-end tests: see
// tests/support/padfront.h.
#include "launcher/launcherapp.h"
#include "tests/support/padfront.h"

int main(int argc, char** argv)
{
    return RunWithPads(SDL_main, argc, argv);
}
