#include "ui/accessible.h"

#include <wx/dialog.h>

#include <gtk/gtk.h>

static AtkObject* Accessible(wxWindow* window)
{
    return gtk_widget_get_accessible(window->GetHandle());
}

void SetAccessibleName(wxWindow* window, const wxString& name)
{
    atk_object_set_name(Accessible(window), name.utf8_str());
}

void SetAccessibleDescription(wxWindow* window, const wxString& description)
{
    atk_object_set_description(Accessible(window), description.utf8_str());
}

void SetDialogRole(wxDialog* dialog)
{
    atk_object_set_role(Accessible(dialog), ATK_ROLE_DIALOG);
}

void SetAlertRole(wxDialog* dialog)
{
    atk_object_set_role(Accessible(dialog), ATK_ROLE_ALERT);
}

bool HoldsKeyboardFocus(const wxWindow* control)
{
    GtkWidget* widget = control->GetHandle();
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    GtkWidget* focus = GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
    return focus && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}
