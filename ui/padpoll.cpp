#include "ui/padpoll.h"

#include "gamepad/padpace.h"
#include "gamepad/padsample.h"
#include "ui/paddriver.h"

#include <wx/timer.h>

#include <gtk/gtk.h>

static std::chrono::milliseconds gPadPollPeriod = PAD_POLL_PERIOD;
static bool gPadAwaited = false;

bool LauncherIsActive()
{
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
    gPadPollPeriod = period;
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

void PadPollPace::Step()
{
    const bool active = LauncherIsActive();
    std::chrono::milliseconds period =
        StepPadPace(m_pace, active, active ? SamplePads() : std::vector<PadState>(), PadClockMs());
    if (active && PadAwaited())
        period = PAD_FAST_POLL_PERIOD;
    SetPadPollPeriod(period);
    if (m_timer.GetInterval() != TimerMs(period))
        m_timer.Start(TimerMs(period), wxTIMER_CONTINUOUS);
}

void PadPollPace::Restart(bool run)
{
    m_pace = PadPace();
    SetPadPollPeriod(PAD_POLL_PERIOD);
    if (run && (!m_timer.IsRunning() || m_timer.GetInterval() != TimerMs(PAD_POLL_PERIOD)))
        m_timer.Start(TimerMs(PAD_POLL_PERIOD), wxTIMER_CONTINUOUS);
    else if (!run && m_timer.IsRunning())
        m_timer.Stop();
}
