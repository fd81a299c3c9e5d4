/*
 * Gives dialogs their shared look, role and focus handling as they are constructed. The pad timer
 * is only set up there; it does not tick until a derived class calls StartPolling.
 */
#include "ui/launcherdialog.h"

#include "settings/prefs.h"
#include "settings/texts.h"
#include "ui/accessible.h"
#include "ui/appicon/appicon.h"
#include "ui/dialogfocus.h"
#include "ui/padpoll.h"
#include "ui/windowname.h"

wxString LauncherTitle()
{
    return CurrentText(TEXT_LAUNCHER);
}

void PresentDialog(wxDialog* dialog, LauncherRole role)
{
    KeepLegacyName(dialog);
    if (role == ROLE_ALERT)
        SetAlertRole(dialog);
    else
        SetDialogRole(dialog);
}

LauncherDialog::LauncherDialog(wxWindow* parent, int pollTimerId)
    : wxDialog(parent, wxID_ANY, LauncherTitle(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_pollTimer(this, pollTimerId),
      m_pad(this)
{
    SetIcons(LauncherIcons());
    PresentDialog(this, ROLE_DIALOG);
    // The base constructor has created the widget by now, and connecting before the dialog is
    // shown catches its first map.
    TakeFocusWithoutWindowManager(this);
}

void LauncherDialog::StartPolling()
{
    m_pollTimer.Start(TimerMs(PAD_POLL_PERIOD), wxTIMER_CONTINUOUS);
}
