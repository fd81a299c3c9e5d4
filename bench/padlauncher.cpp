// The launcher as the benchmark runs it: the bench plumbing first (virtual
// pads, the exit at the first map when asked), then the launcher's own
// entry, unchanged.
#include "bench/benchhooks.h"
#include "launcher/launcherapp.h"
#include "tests/support/virtualpads.h"

int main(int argc, char** argv)
{
    const std::unique_ptr<VirtualPads> pads = AttachBenchPads();
    ExitAtFirstMap();
    return SDL_main(argc, argv);
}
