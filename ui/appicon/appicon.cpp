/*
 * Decodes the compiled-in PNG table into two static bundles, each filled on first use and then
 * handed out by reference. The full bundle starts from the small one, so no size is decoded twice.
 */
#include "ui/appicon/appicon.h"

#include <wx/icon.h>
#include <wx/mstream.h>

static void AddIcon(wxIconBundle& icons, const AppIconPng& png)
{
    wxMemoryInputStream stream(png.bytes, png.size);
    icons.AddIcon(stream, wxBITMAP_TYPE_PNG);
}

const wxIconBundle& FirstLauncherIcons()
{
    static wxIconBundle icons;
    if (!icons.IsEmpty())
        return icons;
    // Stops at the first larger size, so it relies on the table's ascending order.
    for (size_t i = 0; i < gAppIconPngCount && gAppIconPngs[i].pixels <= FIRST_ICON_PIXELS; ++i)
        AddIcon(icons, gAppIconPngs[i]);
    return icons;
}

const wxIconBundle& LauncherIcons()
{
    static wxIconBundle icons;
    if (!icons.IsEmpty())
        return icons;
    // The first sizes as they were decoded for the window.
    icons = FirstLauncherIcons();
    for (size_t i = 0; i < gAppIconPngCount; ++i)
    {
        if (gAppIconPngs[i].pixels > FIRST_ICON_PIXELS)
            AddIcon(icons, gAppIconPngs[i]);
    }
    return icons;
}
