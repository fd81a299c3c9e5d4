#include "bench/benchhooks.h"

#include "tests/support/virtualpads.h"

#include <X11/Xlib.h>
#include <gdk/gdk.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// GDK asks for structure events on its own top-level windows only, so the
// first MapNotify that reaches a filter is the first window mapped.
static GdkFilterReturn OnXEvent(GdkXEvent* xevent, GdkEvent*, gpointer)
{
    const XEvent* event = static_cast<const XEvent*>(xevent);
    if (event->type == MapNotify && event->xmap.event == event->xmap.window)
        _exit(0);
    return GDK_FILTER_CONTINUE;
}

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
    // A filter for all windows, kept in a plain list: GDK need not be
    // started yet.
    gdk_window_add_filter(nullptr, OnXEvent, nullptr);
}
