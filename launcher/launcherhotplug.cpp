// Pads plugged in or pulled out while the launcher runs: the input-device
// folder is watched, so nothing polls while no pad is connected.
#include "launcher/launcherframe.h"

#include "gamepad/hotplug.h"
#include "gamepad/joysticks.h"

#include <wx/filefn.h>
#include <wx/fswatcher.h>

#include <sys/stat.h>

wxString gInputDeviceFolder = INPUT_DEVICE_FOLDER;

timespec InputFolderChange()
{
    struct stat folder = {};
    if (stat(gInputDeviceFolder.fn_str(), &folder) != 0)
        return timespec{};
    return folder.st_mtim;
}

void LauncherFrame::WatchInputDevices()
{
    // Without the folder the listing at the Gamepad box still finds pads.
    if (m_deviceWatcher || !wxDirExists(gInputDeviceFolder))
        return;
    m_deviceWatcher = new wxFileSystemWatcher;
    m_deviceWatcher->SetOwner(this);
    // Reads of an input device count as accesses and modifications; asking
    // for those would wake the launcher at every key press the system reads.
    m_deviceWatcher->Add(wxFileName::DirName(gInputDeviceFolder),
                         wxFSW_EVENT_CREATE | wxFSW_EVENT_DELETE | wxFSW_EVENT_RENAME | wxFSW_EVENT_ATTRIB);
    // A pad plugged in while the window was being built, after SDL had
    // listed the pads, made no event.
    const timespec change = InputFolderChange();
    if (change.tv_sec != m_deviceFolderChange.tv_sec || change.tv_nsec != m_deviceFolderChange.tv_nsec)
        m_relistTimer.StartOnce(RELIST_SETTLE_MS);
}

void LauncherFrame::ListPadsAgain()
{
    m_relistTimer.Stop();
    m_relistPending = false;
    RelistJoysticks();
    UpdatePollTimer();
}

void LauncherFrame::UpdatePollTimer()
{
    const bool run = PollTimerShouldRun(CheckForGamepad());
    if (run && !m_timer.IsRunning())
        m_timer.Start(100, wxTIMER_CONTINUOUS);
    else if (!run && m_timer.IsRunning())
        m_timer.Stop();
}

void LauncherFrame::OnDeviceChange(wxFileSystemWatcherEvent& event)
{
    const bool padsMayDiffer = ChangesPadList(event.GetChangeType(), event.GetPath().GetFullName(),
                                              event.GetNewPath().GetFullName());
    switch (ChooseRelist(padsMayDiffer, m_gamepadDialogOpen))
    {
    case RELIST_SOON:
        // A burst of changes (the js and event nodes, then their rights)
        // leads to one listing.
        m_relistTimer.StartOnce(RELIST_SETTLE_MS);
        break;
    case RELIST_AFTER_DIALOG:
        m_relistPending = true;
        break;
    case RELIST_NONE:
        break;
    }
}

void LauncherFrame::OnRelistTimer(wxTimerEvent&)
{
    if (m_gamepadDialogOpen)
        m_relistPending = true;
    else
        ListPadsAgain();
}
