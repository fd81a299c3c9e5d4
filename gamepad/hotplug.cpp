/*
 * Decides from file watcher events whether the list of pads may have changed, and from the pads'
 * state whether polling is needed.
 */
#include "gamepad/hotplug.h"

#include <wx/fswatcher.h>

const char* const INPUT_DEVICE_FOLDER = "/dev/input";

static bool IsNumberedName(const wxString& name, const wxString& prefix)
{
    wxString number;
    // The rest of the name must be digits, at least one: "js0" passes, "js" and "js0x" do not.
    if (!name.StartsWith(prefix, &number) || number.empty())
        return false;
    for (wxUniChar c : number)
    {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool IsJoystickDeviceName(const wxString& name)
{
    return IsNumberedName(name, "js") || IsNumberedName(name, "event");
}

bool ChangesPadList(int changeType, const wxString& name, const wxString& newName)
{
    // A warning can mean that events were lost, so it counts whatever the name.
    if (changeType & wxFSW_EVENT_WARNING)
        return true;
    const int listChanges = wxFSW_EVENT_CREATE | wxFSW_EVENT_DELETE | wxFSW_EVENT_RENAME | wxFSW_EVENT_ATTRIB;
    if (!(changeType & listChanges))
        return false;
    return IsJoystickDeviceName(name) || ((changeType & wxFSW_EVENT_RENAME) && IsJoystickDeviceName(newName));
}

bool PollTimerShouldRun(size_t openPads, bool padWindowOpen, bool padLost)
{
    return openPads > 0 || padWindowOpen || padLost;
}
