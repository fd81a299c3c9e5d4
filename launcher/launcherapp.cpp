#include "launcherapp.h"

#include "joysticks.h"
#include "launcherframe.h"
#include "paths.h"
#include "prefs.h"
#include "texts.h"

#include <wx/filefn.h>
#include <wx/image.h>

#include <csignal>

LauncherApp::~LauncherApp()
{
}

static void OnQuitRequest(int)
{
    // Like Cancel: close the window, write nothing, start nothing.
    if (wxWindow* top = wxTheApp->GetTopWindow())
        top->Close(true);
    else
        wxTheApp->ExitMainLoop();
    // The toolkit runs this from its idle handling, where the closed window
    // waits for the next idle round to be destroyed; when no joystick keeps
    // the timer going, nothing else would come to start that round.
    wxWakeUpIdle();
}

void InstallQuitHandlers()
{
    // SDL turns these signals into SDL_QUIT events, which the launcher never
    // reads; the toolkit's handlers run in its own loop instead.
    wxTheApp->SetSignalHandler(SIGTERM, OnQuitRequest);
    wxTheApp->SetSignalHandler(SIGINT, OnQuitRequest);
}

bool LauncherApp::OnInit()
{
    globals = new Prefs;
    wxSetWorkingDirectory(GetBundleDir() + "/Contents/Resources");
    InitSDL();
    InstallQuitHandlers();
    ReadPreferences();
    wxInitAllImageHandlers();

    LauncherFrame* frame = new LauncherFrame(CurrentText(TEXT_LAUNCHER));
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}

int LauncherApp::OnExit()
{
    TermSDL();
    return 0;
}
