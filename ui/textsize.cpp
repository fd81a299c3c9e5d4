#include "ui/textsize.h"

#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

void HoldTextWhole(wxWindow* window, const wxSize& least)
{
    window->InvalidateBestSize();
    wxSize needed = window->GetBestSize();
#ifdef __WXGTK__
    int height = 0;
    gtk_widget_get_preferred_height(window->GetHandle(), &height, nullptr);
    needed.IncTo(wxSize(0, height));
#endif
    needed.IncTo(least);
    window->SetMinSize(needed);
}
