// The Gamepad check box: ticking it opens the assignment dialog.
#include "launcher/launcherframe.h"

#include "windows/gamepaddialog.h"
#include "gamepad/joysticks.h"
#include "ui/messagebox.h"
#include "settings/prefs.h"
#include "settings/systemlanguage.h"
#include "settings/texts.h"

#include <wx/checkbox.h>

void LauncherFrame::OnGamepad(wxCommandEvent&)
{
    // A tick still queued when a quit request came opens nothing: the
    // window is closing, and would be destroyed under the dialog's loop.
    // Unticking keeps the bindings as they are.
    // Toggled from outside under a dialog, it goes back as it was.
    if (UnderModal(this))
    {
        m_gamepadCheck->SetValue(!m_gamepadCheck->IsChecked());
        return;
    }
    if (QuitRequested() || !m_gamepadCheck->IsChecked())
        return;

    // A pad plugged in or pulled out since the last listing counts here.
    // Where the folder is watched the list is current unless a change is
    // still settling; listing anew for nothing would reopen every pad.
    if (!m_deviceWatch.Watching() || m_deviceWatch.Settling())
        ListPadsAgain();
    if (!CheckForGamepad())
    {
        // A pad plugged in under the message is listed and answers it.
        if (ShowPadMessage(MessageText(TEXT_NO_GAMEPADS)))
            m_gamepadCheck->SetValue(false);
        return;
    }

    // Opened by the pad, the dialog is driven by it too, also by a pad
    // plugged in while it is open.
    GamepadDialog dialog(this);
    dialog.Centre(wxBOTH);
    SetPadWindowOpen(true);
    const int result = dialog.ShowModal();
    SetPadWindowOpen(false);
    if (result == 0 && !QuitRequested())
        m_gamepadCheck->SetValue(false);
    // Okay may have bound Start, which the legend then names.
    ShowPadLegend();
}
