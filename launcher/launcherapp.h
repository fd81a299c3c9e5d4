// The application object: builds the running state in a fixed order.
#pragma once

#include <wx/app.h>

class LauncherApp : public wxApp
{
public:
    LauncherApp();
    bool OnInit() override;
    int OnExit() override;
};

wxDECLARE_APP(LauncherApp);

// The launcher's entry behind main: runs the toolkit with LauncherApp.
int SDL_main(int argc, char** argv);

// Ends the launcher as Cancel does when it is asked to quit (SIGTERM, SIGINT,
// SIGHUP).
void InstallQuitHandlers();
// A quit signal the launcher was started ignoring (nohup, a shell's
// background job), which it leaves so.
bool IgnoredFromTheStart(int signal);
