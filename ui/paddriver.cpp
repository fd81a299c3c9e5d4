#include "gamepad/padcontrols.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include <chrono>

void PressControl(wxWindow* control)
{
#ifdef __WXGTK__
    // GTK's own click: a check box toggles and tells the toolkit, which
    // sends the same event as a click with the mouse.
    GtkWidget* widget = control->GetHandle();
    if (GTK_IS_BUTTON(widget))
        gtk_button_clicked(GTK_BUTTON(widget));
#else
    wxUnusedVar(control);
#endif
}

void FocusForPad(wxWindow* control)
{
    control->SetFocus();
#ifdef __WXGTK__
    if (wxWindow* top = wxGetTopLevelParent(control))
        gtk_window_set_focus_visible(GTK_WINDOW(top->GetHandle()), TRUE);
#endif
}

long long PadClockMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
