#include "ui/padfocus.h"

#include <wx/eventfilter.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

static const char PAD_FOCUS_CLASS[] = "morvane-pad-focus";

// Mostly the theme's text colour, as far from the background as the text
// is in light and dark themes alike, tinted with its selection colour. Four
// pixels, so that three stay solid where the edge is smoothed. Drawn inside
// the control, where neighbours two pixels away cannot cover it; a field
// draws no outline and gets the same ring as a shadow. At once: the theme
// would fade it in over a fifth of a second.
static const char PAD_FOCUS_CSS[] =
    "@define-color morvane_pad_focus mix(@theme_selected_bg_color, @theme_fg_color, 0.7);"
    ".morvane-pad-focus button, .morvane-pad-focus checkbutton, .morvane-pad-focus entry {"
    "  transition: none; }"
    ".morvane-pad-focus button:focus, .morvane-pad-focus checkbutton:focus {"
    "  outline: 4px solid @morvane_pad_focus; outline-offset: -4px; }"
    ".morvane-pad-focus checkbutton:focus { outline-offset: 0; }"
    ".morvane-pad-focus entry:focus { box-shadow: inset 0 0 0 4px @morvane_pad_focus; }";

namespace
{
// A press of a mouse button or a key in a window gives it back its usual
// ring; moving the pointer does not, a mouse nudged on the table is no use.
class PadFocusFilter : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN ||
            type == wxEVT_MOUSEWHEEL || type == wxEVT_KEY_DOWN || type == wxEVT_CHAR_HOOK)
        {
            if (wxWindow* window = wxDynamicCast(event.GetEventObject(), wxWindow))
                HidePadFocus(window);
        }
        return Event_Skip;
    }
};
} // namespace

static GtkStyleContext* TopStyle(wxWindow* window)
{
    wxWindow* top = wxGetTopLevelParent(window);
    return top && top->GetHandle() ? gtk_widget_get_style_context(top->GetHandle()) : nullptr;
}

// Once per process: the style for every screen's windows, and the filter.
static void PrepareOnce()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, PAD_FOCUS_CSS, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
    // Lives as long as the process; the list of filters keeps it.
    wxEvtHandler::AddFilter(new PadFocusFilter);
}

void ShowPadFocus(wxWindow* window)
{
    GtkStyleContext* style = TopStyle(window);
    if (!style || gtk_style_context_has_class(style, PAD_FOCUS_CLASS))
        return;
    PrepareOnce();
    gtk_style_context_add_class(style, PAD_FOCUS_CLASS);
}

void HidePadFocus(wxWindow* window)
{
    GtkStyleContext* style = TopStyle(window);
    if (style && gtk_style_context_has_class(style, PAD_FOCUS_CLASS))
        gtk_style_context_remove_class(style, PAD_FOCUS_CLASS);
}

bool PadFocusShown(wxWindow* window)
{
    GtkStyleContext* style = TopStyle(window);
    return style && gtk_style_context_has_class(style, PAD_FOCUS_CLASS);
}
