// The test program for the windows. It registers its own application the
// no-main way, turns toolkit assertions into test failures, and starts the
// tests from the first idle event, inside the running event loop.
#include "settings/systemlanguage.h"
#include "tests/support/gui/guitest.h"
#include "ui/idlerounds.h"
#include "ui/modalguard.h"
#include "tests/support/testutil.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cstdlib>

namespace
{

int gResult = 1;

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "toolkit assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " " << msg.utf8_str();
}

} // namespace

class TestApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        // The toolkit's own messages (a folder it cannot create, say) go to
        // stderr: its log window would wait for somebody to close it.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        // The messages under test speak the record's language, whatever
        // the machine's.
        SetLanguageKnown();
        // As the launcher runs them.
        GuardWindowsUnderModals();
        LightenIdleRounds();
        return true;
    }

    void OnIdle(wxIdleEvent&)
    {
        if (m_started)
            return;
        m_started = true;
        gResult = RUN_ALL_TESTS();
        ExitMainLoop();
    }

private:
    bool m_started = false;
    wxDECLARE_EVENT_TABLE();
};

wxBEGIN_EVENT_TABLE(TestApp, wxApp)
    EVT_IDLE(TestApp::OnIdle)
wxEND_EVENT_TABLE()

wxIMPLEMENT_APP_NO_MAIN(TestApp);

void Pump(int ms)
{
    const wxLongLong end = wxGetLocalTimeMillis() + ms;
    do
    {
        wxYield();
        wxMilliSleep(5);
    } while (wxGetLocalTimeMillis() < end);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
    while (!done())
    {
        if (wxGetLocalTimeMillis() > end)
            return false;
        wxYield();
        // Nothing left to deliver: what is awaited comes from a timer or
        // another process, so do not spin.
        if (!wxTheApp->Pending())
            wxMilliSleep(1);
    }
    return true;
}

void ClickOn(wxWindow* window)
{
    wxUIActionSimulator sim;
    const wxRect rect = window->GetScreenRect();
    sim.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
    Pump(20);
    sim.MouseClick();
    Pump(50);
}

static void Describe(wxWindow* window, wxString& out)
{
    for (wxWindow* child : window->GetChildren())
    {
        out += child->GetClassInfo()->GetClassName() + wxString(":") + child->GetLabel() + "\n";
        Describe(child, out);
    }
}

wxString DescribeChildren(wxWindow* window)
{
    wxString out;
    Describe(window, out);
    return out;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!IsChildRun())
        setenv("HOME", MakeTempDir("gui-home").c_str(), 1);
    wxSetAssertHandler(FailOnAssert);
    wxEntry(argc, argv);
    return gResult;
}
