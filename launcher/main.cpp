// The process entry. SDL 1.2 brings no main glue on Linux, so main hands
// over to SDL_main as the glue would.
#include "launcherapp.h"

#include <wx/log.h>

wxIMPLEMENT_APP_NO_MAIN(LauncherApp);

int SDL_main(int argc, char** argv);

int SDL_main(int argc, char** argv)
{
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}

int main(int argc, char** argv)
{
    return SDL_main(argc, argv);
}
