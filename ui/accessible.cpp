#include "ui/accessible.h"

#include <wx/dialog.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#ifdef __WXGTK__
static AtkObject* Accessible(wxWindow* window)
{
    return gtk_widget_get_accessible(window->GetHandle());
}
#endif

void SetAccessibleName(wxWindow* window, const wxString& name)
{
#ifdef __WXGTK__
    atk_object_set_name(Accessible(window), name.utf8_str());
#else
    wxUnusedVar(window);
    wxUnusedVar(name);
#endif
}

void SetAccessibleDescription(wxWindow* window, const wxString& description)
{
#ifdef __WXGTK__
    atk_object_set_description(Accessible(window), description.utf8_str());
#else
    wxUnusedVar(window);
    wxUnusedVar(description);
#endif
}

void SetDialogRole(wxDialog* dialog)
{
#ifdef __WXGTK__
    atk_object_set_role(Accessible(dialog), ATK_ROLE_DIALOG);
#else
    wxUnusedVar(dialog);
#endif
}

void SetAlertRole(wxDialog* dialog)
{
#ifdef __WXGTK__
    atk_object_set_role(Accessible(dialog), ATK_ROLE_ALERT);
#else
    wxUnusedVar(dialog);
#endif
}

bool HoldsKeyboardFocus(const wxWindow* control)
{
#ifdef __WXGTK__
    GtkWidget* widget = control->GetHandle();
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    GtkWidget* focus = GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
    return focus && (focus == widget || gtk_widget_is_ancestor(focus, widget));
#else
    return wxWindow::FindFocus() == control;
#endif
}
