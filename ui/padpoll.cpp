#include "ui/padpoll.h"

#include "gamepad/padpace.h"

#include <wx/timer.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

static int gPadPollMs = PAD_POLL_MS;
static bool gPadAwaited = false;

bool LauncherIsActive()
{
    // The toolkit's windows first, without a list made at every poll.
    for (wxWindow* window : wxTopLevelWindows)
    {
        if (window->GetHandle() && gtk_window_is_active(GTK_WINDOW(window->GetHandle())))
            return true;
    }
    // GTK's own list: a message box runs outside the toolkit's windows.
    GList* windows = gtk_window_list_toplevels();
    bool active = false;
    for (GList* item = windows; item && !active; item = item->next)
        active = gtk_window_is_active(GTK_WINDOW(item->data));
    g_list_free(windows);
    return active;
}

int PadPollMs()
{
    return gPadPollMs;
}

void SetPadPollMs(int ms)
{
    // Where the window does not poll, the dialogs' own timers keep the slow
    // pace.
    gPadPollMs = ms == PAD_NO_POLL ? PAD_POLL_MS : ms;
}

void SetPadAwaited(bool awaited)
{
    gPadAwaited = awaited;
}

bool PadAwaited()
{
    return gPadAwaited;
}

void KeepPadPace(wxTimer& timer)
{
    if (timer.IsRunning() && timer.GetInterval() != gPadPollMs)
        timer.Start(gPadPollMs, wxTIMER_CONTINUOUS);
}
