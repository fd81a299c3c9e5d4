/* Adds display modes to the X server's first output for as long as it runs:
 * the server drops modes a client made when that client goes.
 *
 *   benchaddmodes W H [W H ...]
 *
 * Prints "added N" once the server has them all, then waits for its
 * standard input to close and takes them away again.
 */
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(NULL);
    if (!display)
    {
        fprintf(stderr, "benchaddmodes: cannot open display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    if (!resources || resources->noutput < 1)
    {
        fprintf(stderr, "benchaddmodes: no output\n");
        return 2;
    }
    const RROutput output = resources->outputs[0];
    RRMode* modes = calloc((size_t)argc, sizeof *modes);
    int added = 0;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const unsigned w = (unsigned)atoi(argv[i]);
        const unsigned h = (unsigned)atoi(argv[i + 1]);
        char name[64];
        snprintf(name, sizeof name, "bench%ux%u", w, h);
        XRRModeInfo info;
        memset(&info, 0, sizeof info);
        info.width = w;
        info.height = h;
        /* Timings only need to be consistent; about 60 Hz. */
        info.hSyncStart = w + 8;
        info.hSyncEnd = w + 16;
        info.hTotal = w + 24;
        info.vSyncStart = h + 1;
        info.vSyncEnd = h + 2;
        info.vTotal = h + 3;
        info.dotClock = (unsigned long)info.hTotal * info.vTotal * 60;
        info.name = name;
        info.nameLength = (unsigned)strlen(name);
        modes[added] = XRRCreateMode(display, root, &info);
        XRRAddOutputMode(display, output, modes[added]);
        ++added;
    }
    XSync(display, False);
    printf("added %d\n", added);
    fflush(stdout);
    char buffer[64];
    while (read(0, buffer, sizeof buffer) > 0)
    {
    }
    for (int i = 0; i < added; ++i)
    {
        XRRDeleteOutputMode(display, output, modes[i]);
        XRRDestroyMode(display, modes[i]);
    }
    XSync(display, False);
    free(modes);
    return 0;
}
