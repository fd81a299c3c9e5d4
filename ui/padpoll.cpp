#include "ui/padpoll.h"

#include "gamepad/padpace.h"

#include <wx/timer.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

static std::chrono::milliseconds gPadPollPeriod = PAD_POLL_PERIOD;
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

std::chrono::milliseconds PadPollPeriod()
{
    return gPadPollPeriod;
}

void SetPadPollPeriod(std::chrono::milliseconds period)
{
    // Where the window does not poll, the dialogs' own timers keep the slow
    // pace.
    gPadPollPeriod = period == PAD_NO_POLL ? PAD_POLL_PERIOD : period;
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
    if (timer.IsRunning() && timer.GetInterval() != TimerMs(gPadPollPeriod))
        timer.Start(TimerMs(gPadPollPeriod), wxTIMER_CONTINUOUS);
}

PadPollPace::PadPollPace(wxTimer& timer)
    : m_timer(timer)
{
}

void PadPollPace::Step(const PadPollState& state, bool run)
{
    const std::chrono::milliseconds period = run ? PollPeriodFor(state) : PAD_NO_POLL;
    SetPadPollPeriod(period);
    if (period == PAD_NO_POLL)
        m_timer.Stop();
    else if (!m_timer.IsRunning() || m_timer.GetInterval() != TimerMs(period))
        m_timer.Start(TimerMs(period), wxTIMER_CONTINUOUS);
}
