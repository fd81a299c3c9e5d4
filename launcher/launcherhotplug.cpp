// Pads plugged in or pulled out while the launcher runs: the input-device
// folder is watched, so nothing polls while no pad is connected; SDL 2's
// own device list is read at every poll.
#include "launcher/launcherframe.h"

#include "gamepad/hotplug.h"
#include "gamepad/joysticks.h"
#include "ui/messagebox.h"

void LauncherFrame::WatchInputDevices()
{
    m_deviceWatch.Start();
}

void LauncherFrame::ListPadsAgain()
{
    m_deviceWatch.Listed();
    RelistJoysticks();
    UpdatePollTimer();
}

void LauncherFrame::UpdatePollTimer()
{
    // A new list starts slow: its pads are new to the pace.
    m_pollPace.Restart(PollTimerShouldRun(CheckForGamepad(), m_padWindowOpen));
    ShowPadLegend();
}

// Open dialogs follow the new list (a capture that lost its pad ends).
void LauncherFrame::OnDeviceChange(wxFileSystemWatcherEvent& event)
{
    m_deviceWatch.OnChange(event);
}

void LauncherFrame::OnRelistTimer(wxTimerEvent&)
{
    ListPadsAgain();
}

void LauncherFrame::SetPadWindowOpen(bool open)
{
    m_padWindowOpen = open;
    UpdatePollTimer();
}

bool LauncherFrame::ShowPadMessage(const wxString& text)
{
    SetPadWindowOpen(true);
    const bool answered = ShowMessage(this, text);
    SetPadWindowOpen(false);
    return answered;
}
