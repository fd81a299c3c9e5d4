// The launcher as the benchmark runs it: the pad front of the end-to-end
// tests (tests/support/padfront.h), and the exit at the first map when
// asked, around the launcher's own entry, unchanged.
#include "bench/benchhooks.h"
#include "launcher/launcherapp.h"
#include "tests/support/padfront.h"

int main(int argc, char** argv)
{
    ExitAtFirstMap();
    return RunWithPads(SDL_main, argc, argv);
}
