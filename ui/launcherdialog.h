// What the launcher's dialogs share, and the pieces of it its message boxes
// wear too.
#pragma once

#include "ui/paddriver.h"

#include <wx/dialog.h>
#include <wx/timer.h>

// The title of every dialog and message box: the launcher's name in the
// player's language.
wxString LauncherTitle();

// A dialog or a message box as the desktop and a screen reader see it: its
// WM_NAME kept equal to its title, and its role.
enum LauncherRole
{
    ROLE_DIALOG,
    ROLE_ALERT
};
void PresentDialog(wxDialog* dialog, LauncherRole role);

// One base for the dialogs: the title, the launcher's icons, the legacy
// name, the dialog role, the pad driver, and the timer that reads the pad.
// The timer carries pollTimerId, which the dialog's event table binds.
class LauncherDialog : public wxDialog
{
public:
    const wxTimer& PollTimer() const { return m_pollTimer; }

protected:
    LauncherDialog(wxWindow* parent, int pollTimerId);

    // At the slow period; KeepPadPace then follows the window's pace.
    void StartPolling();

    wxTimer m_pollTimer;
    PadDriver m_pad;
};
