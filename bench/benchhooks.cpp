#include "benchhooks.h"

#include "virtualpads.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace
{
// GDK's filter hook, with its types written out: one call through dlsym
// needs no GTK headers. The toolkit has GDK loaded from the start.
typedef int (*GdkFilterFunc)(void* xevent, void* event, void* data);
typedef void (*AddFilterFunc)(void* window, GdkFilterFunc function, void* data);
const int GDK_FILTER_CONTINUE = 0;

int OnXEvent(void* xevent, void*, void*)
{
    // GDK asks for structure events on its own top-level windows only.
    const XEvent* event = static_cast<const XEvent*>(xevent);
    if (event->type == MapNotify && event->xmap.event == event->xmap.window)
        _exit(0);
    return GDK_FILTER_CONTINUE;
}
} // namespace

std::unique_ptr<VirtualPads> AttachBenchPads()
{
    const char* value = std::getenv("MORVANE_BENCH_PADS");
    const int count = value ? std::atoi(value) : 0;
    if (count <= 0)
        return nullptr;
    // A run that asked for pads must not go on measuring without them.
    std::unique_ptr<VirtualPads> pads(new VirtualPads);
    for (int pad = 0; pad < count; ++pad)
    {
        if (pads->Attach(6, 12) < 0)
        {
            std::fprintf(stderr, "virtual pads: %s\n", pads->Error().c_str());
            std::exit(3);
        }
    }
    return pads;
}

void ExitAtFirstMap()
{
    if (!std::getenv("MORVANE_BENCH_EXIT_AT_MAP"))
        return;
    AddFilterFunc addFilter =
        reinterpret_cast<AddFilterFunc>(dlsym(RTLD_DEFAULT, "gdk_window_add_filter"));
    if (addFilter)
        addFilter(nullptr, OnXEvent, nullptr);
}
