/*
 * Takes the larger of the toolkit's, GTK's and the caller's size in each dimension as the minimum.
 */
#include "ui/textsize.h"

#include <wx/window.h>

#include <gtk/gtk.h>

void HoldTextWhole(wxWindow* window, const wxSize& least)
{
    // Drops the cached best size, which may predate the present text.
    window->InvalidateBestSize();
    wxSize needed = window->GetBestSize();
    int height = 0;
    gtk_widget_get_preferred_height(window->GetHandle(), &height, nullptr);
    needed.IncTo(wxSize(0, height));
    needed.IncTo(least);
    window->SetMinSize(needed);
}
