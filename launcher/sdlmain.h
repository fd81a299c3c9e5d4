// The launcher's entry as SDL 1.2's main glue calls it.
#pragma once

int SDL_main(int argc, char** argv);
