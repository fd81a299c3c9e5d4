// When the launcher lists the joysticks again after start-up: which names in
// the input-device folder are joysticks, what a change there leads to, and
// whether the window's poll timer runs. Plain values in, plain values out;
// the window watches the folder and SDL does the listing.
#pragma once

#include <wx/string.h>

#include <chrono>
#include <cstddef>

// The folder the system keeps its input devices in.
extern const char* const INPUT_DEVICE_FOLDER;

// "js" or "event" followed by a device number and nothing else: the nodes
// SDL opens joysticks through. Links, sub-folders and other devices are not.
bool IsJoystickDeviceName(const wxString& name);

// Whether a change the file-system watcher reports (its wxFSW_EVENT_* type
// and the names before and after) may have changed the set of pads. A
// warning means changes were lost, so it counts too; an error does not.
bool ChangesPadList(int changeType, const wxString& name, const wxString& newName);

// Give the system's device manager time to finish a new node (its rights
// change after it appears) before SDL is asked to open it.
constexpr std::chrono::milliseconds RELIST_SETTLE{500};

// The window's poll runs while a joystick is open, and while a gamepad
// dialog, the keyboard or a message is open with none, and once a pad was
// pulled out: its updates let SDL 2 see a pad plugged in there, also where
// the device folder shows nothing (a container).
bool PollTimerShouldRun(size_t openPads, bool padWindowOpen, bool padLost);
