// The Gamepad check box: ticking it opens the assignment dialog.
#include "launcher/launcherframe.h"

#include "gamepad/gamepaddialog.h"
#include "gamepad/joysticks.h"
#include "launcher/messagebox.h"
#include "settings/prefs.h"
#include "settings/texts.h"

#include <wx/checkbox.h>

void LauncherFrame::OnGamepad(wxCommandEvent&)
{
    // Unticking keeps the bindings as they are.
    if (!m_gamepadCheck->IsChecked())
        return;

    if (!CheckForGamepad())
    {
        if (ShowMessage(this, CurrentText(TEXT_NO_GAMEPADS)))
            m_gamepadCheck->SetValue(false);
        return;
    }

    // Opened by the pad, the dialog is driven by it too.
    GamepadDialog dialog(this, m_padPressing);
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() == 0 && !QuitRequested())
        m_gamepadCheck->SetValue(false);
}
