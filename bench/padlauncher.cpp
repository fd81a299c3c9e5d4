// The launcher as the benchmark runs it: the pad front of the end-to-end
// tests (tests/support/padfront.h), the input-device folder it watches, and
// the exit at the first map when asked, around the launcher's own entry,
// unchanged.
#include "bench/benchhooks.h"
#include "launcher/launcherapp.h"
#include "launcher/launcherframe.h"
#include "tests/support/padfront.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    // A machine without /dev/input (a container) would watch nothing.
    if (const char* folder = std::getenv("MORVANE_BENCH_INPUT_FOLDER"))
        gInputDeviceFolder = folder;
    ExitAtFirstMap();
    return RunWithPads(SDL_main, argc, argv);
}
