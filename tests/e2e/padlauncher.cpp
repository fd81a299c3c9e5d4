// The launcher with virtual gamepads, for the end-to-end tests: see
// tests/support/padfront.h. MORVANE_TEST_INPUT_FOLDER=DIR is watched in
// place of /dev/input, which a container may lack.
#include "launcher/launcherapp.h"
#include "launcher/launcherframe.h"
#include "tests/support/padfront.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (const char* folder = std::getenv("MORVANE_TEST_INPUT_FOLDER"))
        gInputDeviceFolder = folder;
    return RunWithPads(SDL_main, argc, argv);
}
