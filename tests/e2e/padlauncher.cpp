// The launcher with virtual gamepads (tests/support/padfront.h), for the
// end-to-end tests and the benchmark alike, so that both run one program.
// MORVANE_TEST_INPUT_FOLDER=DIR is watched in place of /dev/input, which a
// container may lack; with MORVANE_BENCH_EXIT_AT_MAP it ends at its first
// window (bench/benchhooks.h). Around the launcher's own entry, unchanged.
#include "bench/benchhooks.h"
#include "launcher/launcherapp.h"
#include "launcher/launcherframe.h"
#include "tests/support/padfront.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (const char* folder = std::getenv("MORVANE_TEST_INPUT_FOLDER"))
        gInputDeviceFolder = folder;
    ExitAtFirstMap();
    return RunWithPads(SDL_main, argc, argv);
}
