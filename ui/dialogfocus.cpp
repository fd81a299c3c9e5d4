#include "ui/dialogfocus.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

// A window manager that activates windows says so on the root window; with
// one, asking for the focus would only go round it.
static bool WindowManagerFocuses(GtkWidget* widget)
{
#ifdef GDK_WINDOWING_X11
    GdkScreen* screen = gtk_widget_get_screen(widget);
    if (!GDK_IS_X11_SCREEN(screen))
        return true;
    return gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW"));
#else
    (void)widget;
    return true;
#endif
}

// Without a window manager GDK sets the X focus on the window itself; it
// must be viewable by then, so this waits for the map. At the server's time
// now: the X server ignores a focus change older than the last one, and
// the event being handled (a click long past) may be older.
static void Focus(GtkWidget* widget)
{
    GdkWindow* window = gtk_widget_get_window(widget);
    if (window && gtk_widget_get_mapped(widget) && !WindowManagerFocuses(widget))
        gdk_window_focus(window, GDK_CURRENT_TIME);
}

static gboolean OnMapped(GtkWidget* widget, GdkEvent*, gpointer)
{
    Focus(widget);
    return FALSE;
}

static void OnUnmapped(GtkWidget* widget, gpointer)
{
    // The X focus would fall back to the root window, and the keys to
    // wherever the pointer is.
    GtkWindow* under = gtk_window_get_transient_for(GTK_WINDOW(widget));
    if (under)
        Focus(GTK_WIDGET(under));
}

void TakeFocusWithoutWindowManager(wxTopLevelWindow* window)
{
    GtkWidget* widget = window->GetHandle();
    if (!widget)
        return;
    g_signal_connect(widget, "map-event", G_CALLBACK(OnMapped), nullptr);
    g_signal_connect_after(widget, "unmap", G_CALLBACK(OnUnmapped), nullptr);
}
