/*
 * Builds a complete list model apart from the combo box, then swaps it in with one call. ModelOf
 * reads the column types from the model still attached, so it has to run before the swap.
 */
#include "ui/choiceentries.h"

#include <wx/arrstr.h>
#include <wx/choice.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include <vector>

#ifdef __WXGTK__
// A new model of the same columns, filled before the list sees it: the list
// builds its menu once from the whole model.
static GtkTreeModel* ModelOf(GtkComboBox* box, const wxArrayString& entries)
{
    GtkTreeModel* old = gtk_combo_box_get_model(box);
    std::vector<GType> columns(static_cast<size_t>(gtk_tree_model_get_n_columns(old)));
    for (size_t i = 0; i < columns.size(); ++i)
        columns[i] = gtk_tree_model_get_column_type(old, static_cast<gint>(i));
    GtkListStore* store = gtk_list_store_newv(static_cast<gint>(columns.size()), columns.data());
    const gint text = gtk_combo_box_get_entry_text_column(box);
    for (const wxString& entry : entries)
        gtk_list_store_insert_with_values(store, nullptr, -1, text,
                                          static_cast<const char*>(entry.utf8_str()), -1);
    // The caller owns the one reference this returns.
    return GTK_TREE_MODEL(store);
}
#endif

void SetChoiceEntries(wxChoice* choice, const wxArrayString& entries)
{
    choice->Clear();
#ifdef __WXGTK__
    GtkComboBox* box = GTK_COMBO_BOX(choice->GetHandle());
    gtk_cell_view_set_fit_model(GTK_CELL_VIEW(gtk_bin_get_child(GTK_BIN(box))), FALSE);
    GtkTreeModel* model = ModelOf(box, entries);
    // Swapping the model can emit GTK's change signal, which must not reach the program as a
    // choice by the player.
    choice->GTKDisableEvents();
    gtk_combo_box_set_model(box, model);
    choice->GTKEnableEvents();
    // The combo box holds its own reference by now; dropping ours leaves it the owner.
    g_object_unref(model);
    // A width cached from the earlier entries would otherwise remain.
    choice->InvalidateBestSize();
#else
    choice->Append(entries);
#endif
}
