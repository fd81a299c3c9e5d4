// The launcher as the benchmark runs it: the bench plumbing first (virtual
// pads, the exit at the first map when asked, the input-device folder it
// watches), then the launcher's own entry, unchanged.
#include "bench/benchhooks.h"
#include "launcher/launcherapp.h"
#include "launcher/launcherframe.h"
#include "tests/virtualpads.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    // A machine without /dev/input (a container) would watch nothing.
    if (const char* folder = std::getenv("MORVANE_BENCH_INPUT_FOLDER"))
        gInputDeviceFolder = folder;
    const std::unique_ptr<VirtualPads> pads = AttachBenchPads();
    ExitAtFirstMap();
    return SDL_main(argc, argv);
}
