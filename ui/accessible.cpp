/*
 * Sets names, descriptions, roles and relations directly on the ATK object behind a window's GTK
 * widget, which the setters reach through one helper. The window must therefore already have its
 * widget when it is passed in.
 */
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
    atk_object_set_role(Accessible(dialog), ATK_ROLE_DIALOG);
}

void DescribeDialog(wxDialog* dialog, const std::vector<wxWindow*>& texts)
{
    wxString description;
    for (wxWindow* text : texts)
    {
        if (!text || !text->IsShown() || text->GetLabel().empty())
            continue;
        // The newline goes only between texts that are kept: labels "A", "" and "B" give "A\nB".
        description += (description.empty() ? "" : "\n") + text->GetLabel();
#ifdef __WXGTK__
        atk_object_add_relationship(Accessible(text), ATK_RELATION_DESCRIPTION_FOR, Accessible(dialog));
        atk_object_add_relationship(Accessible(dialog), ATK_RELATION_DESCRIBED_BY, Accessible(text));
#endif
    }
    // Built afresh and set whole, so a repeated call replaces the old description; with no text
    // left it becomes empty.
    SetAccessibleDescription(dialog, description);
}

void SetAlertRole(wxDialog* dialog)
{
    atk_object_set_role(Accessible(dialog), ATK_ROLE_ALERT);
}

bool HoldsKeyboardFocus(const wxWindow* control)
{
    GtkWidget* widget = control->GetHandle();
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    // The topmost ancestor is not a window while control sits in an unattached widget tree; that
    // counts as no focus.
    GtkWidget* focus = GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
    // The ancestor test is false for a widget and itself, hence the separate comparison.
    return focus && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}
