/*
 * Writes WM_NAME again whenever the window is realised or its title changes, after GTK has handled
 * either. Both signals end in one function that reads the title afresh.
 */
#include "ui/windowname.h"

#include <wx/toplevel.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Xlib's own conversion from UTF-8 needs no locale: STRING for a Latin-1
// title, COMPOUND_TEXT for any other.
static void SetLegacyName(GtkWidget* widget)
{
    GdkWindow* window = gtk_widget_get_window(widget);
    const char* title = gtk_window_get_title(GTK_WINDOW(widget));
    // A title set before the window is realised stops here; the realize handler writes it later.
    if (!window || !GDK_IS_X11_WINDOW(window) || !title)
        return;
    Display* display = GDK_WINDOW_XDISPLAY(window);
    char* text = const_cast<char*>(title);
    XTextProperty name;
    // A positive result counts characters that could not be converted, and the property is still
    // filled; only negative ones are errors.
    if (Xutf8TextListToTextProperty(display, &text, 1, XStdICCTextStyle, &name) < Success)
        return;
    XSetWMName(display, GDK_WINDOW_XID(window), &name);
    XFree(name.value);
}

void KeepLegacyName(wxTopLevelWindow* window)
{
    GtkWidget* widget = window->GetHandle();
    g_signal_connect_after(widget, "realize", G_CALLBACK(+[](GtkWidget* w, gpointer) { SetLegacyName(w); }),
                           nullptr);
    g_signal_connect_after(widget, "notify::title",
                           G_CALLBACK(+[](GtkWidget* w, GParamSpec*, gpointer) { SetLegacyName(w); }),
                           nullptr);
    if (gtk_widget_get_realized(widget))
        SetLegacyName(widget);
}
