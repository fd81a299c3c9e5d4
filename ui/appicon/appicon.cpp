#include "ui/appicon/appicon.h"

#include <wx/icon.h>
#include <wx/mstream.h>

const wxIconBundle& LauncherIcons()
{
    static wxIconBundle icons;
    if (!icons.IsEmpty())
        return icons;
    for (size_t i = 0; i < gAppIconPngCount; ++i)
    {
        wxMemoryInputStream stream(gAppIconPngs[i].bytes, gAppIconPngs[i].size);
        icons.AddIcon(stream, wxBITMAP_TYPE_PNG);
    }
    return icons;
}
