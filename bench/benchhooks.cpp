#include "bench/benchhooks.h"

#include <X11/Xlib.h>
#include <gdk/gdk.h>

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

void ExitAtFirstMap()
{
    if (!std::getenv("MORVANE_BENCH_EXIT_AT_MAP"))
        return;
    // A filter for all windows, kept in a plain list: GDK need not be
    // started yet.
    gdk_window_add_filter(nullptr, OnXEvent, nullptr);
}
