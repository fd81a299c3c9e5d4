#include "launcher/devicewatch.h"

#include "gamepad/hotplug.h"
#include "ui/padpoll.h"

#include <wx/filefn.h>

#include <sys/stat.h>

wxString gInputDeviceFolder = INPUT_DEVICE_FOLDER;

timespec InputFolderChange()
{
    struct stat folder = {};
    if (stat(gInputDeviceFolder.fn_str(), &folder) != 0)
        return timespec{};
    return folder.st_mtim;
}

static bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

InputDeviceWatch::InputDeviceWatch(wxEvtHandler* owner, int settleTimerId)
    : m_owner(owner),
      m_changeAtStart(InputFolderChange()),
      m_lastLook(m_changeAtStart),
      m_settle(owner, settleTimerId)
{
}

void InputDeviceWatch::Start()
{
    // Without the folder the listing at the Gamepad box still finds pads.
    if (m_watcher || !wxDirExists(gInputDeviceFolder))
        return;
    m_watcher = std::make_unique<wxFileSystemWatcher>();
    m_watcher->SetOwner(m_owner);
    // Reads of an input device count as accesses and modifications; asking
    // for those would wake the launcher at every key press the system reads.
    m_watcher->Add(wxFileName::DirName(gInputDeviceFolder),
                   wxFSW_EVENT_CREATE | wxFSW_EVENT_DELETE | wxFSW_EVENT_RENAME | wxFSW_EVENT_ATTRIB);
    // A pad plugged in while the window was being built, after SDL had
    // listed the pads, made no event.
    if (!SameTime(InputFolderChange(), m_changeAtStart))
        m_settle.StartOnce(TimerMs(RELIST_SETTLE));
}

bool InputDeviceWatch::ChangedSinceLastLook()
{
    const timespec now = InputFolderChange();
    const bool changed = m_watcher && !SameTime(now, m_lastLook);
    m_lastLook = now;
    return changed;
}

void InputDeviceWatch::OnChange(const wxFileSystemWatcherEvent& event)
{
    // A burst of changes (the js and event nodes, then their rights) leads
    // to one listing.
    if (ChangesPadList(event.GetChangeType(), event.GetPath().GetFullName(),
                       event.GetNewPath().GetFullName()))
        m_settle.StartOnce(TimerMs(RELIST_SETTLE));
}
