// The input-device folder watched for pads plugged in or pulled out, so
// that nothing polls while no pad is connected.
#pragma once

#include <wx/fswatcher.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <ctime>
#include <memory>

// The folder watched; a seam so that tests can watch a folder of their own.
extern wxString gInputDeviceFolder;

// When an entry of that folder was last added, removed or renamed; zero
// without the folder.
timespec InputFolderChange();

// The watcher and the settling wait after it: owner gets the watcher's
// events and, once a burst of changes has settled, the timer event of
// settleTimerId, at which the pads are listed again.
class InputDeviceWatch
{
public:
    InputDeviceWatch(wxEvtHandler* owner, int settleTimerId);

    // Starts watching, from the running event loop; nothing where the
    // system has no such folder.
    void Start();
    bool Watching() const { return m_watcher != nullptr; }
    // A change the watcher reported.
    void OnChange(const wxFileSystemWatcherEvent& event);
    // A change is still settling: the pads listed now may be out of date.
    bool Settling() const { return m_settle.IsRunning(); }
    // The pads are being listed: nothing is left to settle.
    void Listed() { m_settle.Stop(); }
    // Whether the watched folder changed since the last call (the first:
    // since the window was built).
    bool ChangedSinceLastLook();

private:
    wxEvtHandler* m_owner;
    std::unique_ptr<wxFileSystemWatcher> m_watcher;
    // The folder's change as the window was being built, before the watcher.
    timespec m_changeAtStart;
    timespec m_lastLook;
    wxTimer m_settle;
};
