// The process entry. SDL 1.2 brings no main glue on Linux, so main hands
// over to SDL_main as the glue would.
#include "launcher/launcherapp.h"

int main(int argc, char** argv)
{
    return SDL_main(argc, argv);
}
