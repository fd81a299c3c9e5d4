// The Gamepad check box: ticking it opens the assignment dialog.
#include "launcher/launcherframe.h"

#include "gamepad/gamepaddialog.h"
#include "gamepad/joysticks.h"
#include "settings/prefs.h"
#include "settings/texts.h"

#include <wx/checkbox.h>
#include <wx/msgdlg.h>

void LauncherFrame::OnGamepad(wxCommandEvent&)
{
    // Unticking keeps the bindings as they are.
    if (!m_gamepadCheck->IsChecked())
        return;

    if (!CheckForGamepad())
    {
        wxMessageDialog message(this, CurrentText(TEXT_NO_GAMEPADS), CurrentText(TEXT_LAUNCHER),
                                wxOK | wxICON_ERROR);
        message.Centre(wxBOTH);
        message.ShowModal();
        m_gamepadCheck->SetValue(false);
        return;
    }

    // Opened by the pad, the dialog is driven by it too.
    GamepadDialog dialog(this, m_padPressing);
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() == 0)
        m_gamepadCheck->SetValue(false);
}
