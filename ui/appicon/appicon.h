// The launcher's icon, compiled in so that a bundle without the package
// shows it too: one PNG for each size a window manager asks for.
#pragma once

#include <wx/iconbndl.h>

#include <cstddef>

struct AppIconPng
{
    const unsigned char* bytes;
    size_t size;
};

// Smallest first; the sizes are listed in ui/appicon/CMakeLists.txt.
extern const AppIconPng gAppIconPngs[];
extern const size_t gAppIconPngCount;

// Every size, decoded once; needs the PNG image handler.
const wxIconBundle& LauncherIcons();
