// The launcher with virtual gamepads (tests/support/padfront.h), for the
// end-to-end tests and the benchmark alike, so that both run one program.
// MORVANE_TEST_INPUT_FOLDER=DIR is watched in place of /dev/input, which a
// container may lack; MORVANE_TEST_PAD_NODES=PATH,PATH... are the pads'
// device nodes in device order (a pipe stands in for one: virtual pads have
// none); with MORVANE_BENCH_EXIT_AT_MAP it ends at its first
// window (bench/benchhooks.h). Around the launcher's own entry, unchanged.
#include "bench/benchhooks.h"
#include "launcher/launcherapp.h"
#include "gamepad/joysticks.h"
#include "launcher/launcherframe.h"
#include "tests/support/padfront.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

static std::vector<std::string> gTestNodes;

static std::string TestNode(int deviceIndex)
{
    return deviceIndex >= 0 && static_cast<size_t>(deviceIndex) < gTestNodes.size() ? gTestNodes[deviceIndex]
                                                                                    : std::string();
}

int main(int argc, char** argv)
{
    if (const char* folder = std::getenv("MORVANE_TEST_INPUT_FOLDER"))
        gInputDeviceFolder = folder;
    if (const char* nodes = std::getenv("MORVANE_TEST_PAD_NODES"))
    {
        std::istringstream list(nodes);
        for (std::string node; std::getline(list, node, ',');)
            gTestNodes.push_back(node);
        gPadNodeOf = TestNode;
    }
    ExitAtFirstMap();
    return RunWithPads(SDL_main, argc, argv);
}
