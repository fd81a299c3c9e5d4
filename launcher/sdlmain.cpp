// What SDL's application-main glue calls: the toolkit with its assertions
// off and its log at informational level, running LauncherApp.
#include "launcher/launcherapp.h"

#include <wx/log.h>

wxIMPLEMENT_APP_NO_MAIN(LauncherApp);

int SDL_main(int argc, char** argv)
{
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
