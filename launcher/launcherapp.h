// The application object: builds the running state in a fixed order.
#pragma once

#include <wx/app.h>

class LauncherApp : public wxApp
{
public:
    ~LauncherApp() override;
    bool OnInit() override;
    int OnExit() override;
};

wxDECLARE_APP(LauncherApp);

// Ends the launcher as Cancel does when it is asked to quit (SIGTERM, SIGINT).
void InstallQuitHandlers();
