// The launcher's icon, compiled in so that a bundle without the package
// shows it too: one PNG for each size a window manager asks for.
#pragma once

#include <wx/iconbndl.h>

#include <cstddef>

struct AppIconPng
{
    const unsigned char* bytes;
    size_t size;
    int pixels;
};

// Smallest first; the sizes are listed in ui/appicon/CMakeLists.txt.
extern const AppIconPng gAppIconPngs[];
extern const size_t gAppIconPngCount;

// The sizes up to FIRST_ICON_PIXELS, those a window manager shows with a
// window from its first moment (title bar, task bar), decoded once; needs
// the PNG image handler.
const int FIRST_ICON_PIXELS = 48;
const wxIconBundle& FirstLauncherIcons();
// Every size, decoded once; the larger ones serve a switcher or a dock.
const wxIconBundle& LauncherIcons();
