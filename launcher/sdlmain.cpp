// The launcher's entry, apart from the process's main so that another
// program (the benchmark's) can start the very same launcher.
#include "sdlmain.h"

#include "launcherapp.h"

#include <wx/log.h>

wxIMPLEMENT_APP_NO_MAIN(LauncherApp);

int SDL_main(int argc, char** argv)
{
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
