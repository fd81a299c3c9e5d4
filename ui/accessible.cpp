#include "ui/accessible.h"

#include <wx/combobox.h>
#include <wx/dialog.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#ifdef __WXGTK__
static AtkObject* Accessible(wxWindow* window)
{
    return gtk_widget_get_accessible(window->GetHandle());
}

static void TakeOutOfTabOrder(GtkWidget* widget, gpointer)
{
    if (GTK_IS_TOGGLE_BUTTON(widget))
        gtk_widget_set_can_focus(widget, FALSE);
    else if (GTK_IS_CONTAINER(widget) && !GTK_IS_ENTRY(widget))
        gtk_container_forall(GTK_CONTAINER(widget), TakeOutOfTabOrder, nullptr);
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

void MakeOneTabStop(wxComboBox* combo)
{
#ifdef __WXGTK__
    // The drop-down button is an internal child of the combo box.
    gtk_container_forall(GTK_CONTAINER(combo->GetHandle()), TakeOutOfTabOrder, nullptr);
    GtkWidget* entry = gtk_bin_get_child(GTK_BIN(combo->GetHandle()));
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, "entry { caret-color: transparent; }", -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(entry), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
#else
    wxUnusedVar(combo);
#endif
}
