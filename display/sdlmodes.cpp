#include "display/sdlmodes.h"

#include <SDL.h>

std::vector<ModeSize> ListFullscreenSizes()
{
    SDL_Rect** modes = SDL_ListModes(NULL, SDL_FULLSCREEN);
    if (modes == NULL)
        return std::vector<ModeSize>();

    // "Any size will do" comes as -1 instead of a list: offer the common
    // sizes that fit the screen as it is now.
    if (modes == reinterpret_cast<SDL_Rect**>(-1)) // NOLINT(performance-no-int-to-ptr): SDL's own sentinel
    {
        const SDL_VideoInfo* info = SDL_GetVideoInfo();
        if (info == NULL)
            return StandardModeSizes(0, 0);
        return StandardModeSizes(info->current_w, info->current_h);
    }

    std::vector<ModeSize> sizes;
    for (int i = 0; modes[i] != NULL; ++i)
        sizes.push_back(ModeSize{modes[i]->w, modes[i]->h});
    return sizes;
}
