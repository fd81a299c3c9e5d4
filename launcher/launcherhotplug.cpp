// Pads plugged in or pulled out while the launcher runs: the input-device
// folder is watched, so nothing polls while no pad is connected; SDL 2's
// own device list is read at every poll.
#include "launcher/launcherframe.h"

#include "gamepad/hotplug.h"
#include "gamepad/joysticks.h"
#include "ui/messagebox.h"
#include "ui/padpoll.h"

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
    const unsigned losses = CurrentPadList().losses;
    RelistJoysticks();
    // A pad gone from SDL 2's list while the folder shows nothing of it: the
    // next one may come the same way, and only a poll would see it.
    const timespec folder = InputFolderChange();
    const bool folderShowedIt = m_deviceWatcher && (folder.tv_sec != m_listedFolderChange.tv_sec ||
                                                    folder.tv_nsec != m_listedFolderChange.tv_nsec);
    m_listedFolderChange = folder;
    m_padLost = m_padLost || (CurrentPadList().losses != losses && !folderShowedIt);
    UpdatePollTimer();
}

void LauncherFrame::UpdatePollTimer()
{
    m_padWake.Watch(gPadNodes);
    PacePad();
    ShowPadLegend();
}

void LauncherFrame::OnDeviceChange(wxFileSystemWatcherEvent& event)
{
    // A burst of changes (the js and event nodes, then their rights) leads
    // to one listing. Open dialogs follow the new list (a capture that lost
    // its pad ends).
    if (ChangesPadList(event.GetChangeType(), event.GetPath().GetFullName(),
                       event.GetNewPath().GetFullName()))
        m_relistTimer.StartOnce(RELIST_SETTLE_MS);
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
