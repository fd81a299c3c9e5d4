#include "launcher/launcherapp.h"

#include "gamepad/joysticks.h"
#include "launcher/launcherframe.h"
#include "ui/idlerounds.h"
#include "ui/messagebox.h"
#include "ui/modalguard.h"
#include "settings/paths.h"
#include "settings/prefs.h"
#include "settings/systemlanguage.h"
#include "settings/texts.h"

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/timer.h>

#include <csignal>

// Named before the toolkit makes any window: the display name is the X
// class of every window (the desktop entry's StartupWMClass) and the title
// of the toolkit's own boxes.
LauncherApp::LauncherApp()
{
    SetAppName("morvane-launcher");
    SetAppDisplayName("Morvane");
}

static void OnQuitRequest(int);

// Comes back to a quit request from the loop that is running once the
// modal loop just ended has unwound.
class QuitRetry : public wxTimer
{
public:
    void Notify() override { OnQuitRequest(0); }
};

static void OnQuitRequest(int)
{
    // A modal dialog or message box runs its loop on the stack of the handler
    // that opened it: end the innermost as its Cancel does, and close the
    // window only when no modal loop is left under it. Each handler, once its
    // loop has returned, sees the request and touches nothing more.
    RequestQuit();
    static QuitRetry* retry = new QuitRetry;
    if (EndOpenMessage())
    {
        retry->StartOnce(10);
        return;
    }
    if (wxDialog* dialog = ModalDialog())
        dialog->EndModal(0);
    if (wxEventLoopBase::GetActive() != wxTheApp->GetMainLoop())
    {
        retry->StartOnce(10);
        return;
    }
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
    // reads; the toolkit's handlers run in its own loop instead. A closed
    // terminal (SIGHUP) asks the same.
    for (int quit : {SIGTERM, SIGINT, SIGHUP})
    {
        if (!IgnoredFromTheStart(quit))
            wxTheApp->SetSignalHandler(quit, OnQuitRequest);
    }
}

bool IgnoredFromTheStart(int signal)
{
    struct sigaction now;
    return sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
}

bool LauncherApp::OnInit()
{
    // The toolkit's own log box would speak English, name no file and say
    // nothing of what happens next: its words go to standard error, and
    // the launcher tells the player what concerns them.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    LightenIdleRounds();

    globals = new Prefs;
    AnchorHome();
    GuardWindowsUnderModals();
    if (!GetBundleDir().empty())
        wxSetWorkingDirectory(GetBundleDir() + "/Contents/Resources");
    InitSDL();
    InstallQuitHandlers();
    PrefsFileState found = PREFS_FILE_MISSING;
    ReadPreferences(&found);
    if (found == PREFS_FILE_READ)
        SetLanguageKnown();
    wxInitAllImageHandlers();

    LauncherFrame* frame = new LauncherFrame(CurrentText(TEXT_LAUNCHER));
    frame->Show(true);
    SetTopWindow(frame);
    // Over the shown window, once the event loop runs.
    if (found == PREFS_FILE_UNREADABLE)
        frame->CallAfter(&LauncherFrame::TellUnreadableSettings);
    return true;
}

int LauncherApp::OnExit()
{
    TermSDL();
    return 0;
}
