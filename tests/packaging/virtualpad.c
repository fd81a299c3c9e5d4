/* Preloaded (LD_PRELOAD) into the installed launcher by the clean-tree
 * check, which has no pad: one virtual game controller of SDL 2, attached
 * just before the launcher's SDL_Init starts SDL 1.2, into the SDL 2 that
 * the process has. Only sdl12-compat's SDL_Init lists it: under any other
 * SDL 1.2 the launcher finds no pad. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>

enum
{
    SDL2_INIT_JOYSTICK = 0x200,
    SDL2_JOYSTICK_TYPE_GAMECONTROLLER = 1
};

static void AttachPad(void)
{
    void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW);
    int (*initSubSystem)(uint32_t) = sdl2 ? (int (*)(uint32_t))dlsym(sdl2, "SDL_InitSubSystem") : NULL;
    int (*attach)(int, int, int, int) =
        sdl2 ? (int (*)(int, int, int, int))dlsym(sdl2, "SDL_JoystickAttachVirtual") : NULL;
    if (!initSubSystem || !attach || initSubSystem(SDL2_INIT_JOYSTICK) != 0)
    {
        fprintf(stderr, "virtualpad: no SDL 2 to attach a pad to\n");
        return;
    }
    /* SDL 2 gives a virtual game controller's first fifteen buttons the
     * standard layout's, the D-pad's among them: Standard layout then
     * fills every slot. */
    fprintf(stderr, "virtualpad: SDL 2 device %d attached\n",
            attach(SDL2_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0));
}

int SDL_Init(uint32_t flags)
{
    int (*init)(uint32_t) = (int (*)(uint32_t))dlsym(RTLD_NEXT, "SDL_Init");
    AttachPad();
    return init(flags);
}
