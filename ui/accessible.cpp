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

void SetLabelFor(wxWindow* label, wxWindow* control)
{
#ifdef __WXGTK__
    atk_object_add_relationship(Accessible(label), ATK_RELATION_LABEL_FOR, Accessible(control));
    atk_object_add_relationship(Accessible(control), ATK_RELATION_LABELLED_BY, Accessible(label));
#else
    wxUnusedVar(label);
    wxUnusedVar(control);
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

void DescribeDialog(wxDialog* dialog, const std::vector<wxWindow*>& texts)
{
    wxString description;
    for (wxWindow* text : texts)
    {
        if (!text || !text->IsShown() || text->GetLabel().empty())
            continue;
        description += (description.empty() ? "" : "\n") + text->GetLabel();
#ifdef __WXGTK__
        atk_object_add_relationship(Accessible(text), ATK_RELATION_DESCRIPTION_FOR, Accessible(dialog));
        atk_object_add_relationship(Accessible(dialog), ATK_RELATION_DESCRIBED_BY, Accessible(text));
#endif
    }
    SetAccessibleDescription(dialog, description);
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
