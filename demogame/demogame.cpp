// A stand-in for the game: shows what the launcher handed it (the working
// directory, the command line and the preferences file) in a window and on
// standard output.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// As main received them: GTK removes its own options from argv later.
std::vector<std::string> gArguments;

// Decides in main between the window and plain output, before the toolkit is started.
bool HaveDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    {
        const char* value = std::getenv(name);
        // A variable set to the empty string counts as unset.
        if (value && *value)
            return true;
    }
    return false;
}

wxString PrefsPath()
{
    const char* home = std::getenv("HOME");
    // Without HOME the path begins at the root: "/Library/Preferences/Morvane/prefs.xml".
    return wxString::FromUTF8(home ? home : "") + "/Library/Preferences/Morvane/prefs.xml";
}

// Goes through a node and its later siblings, and calls itself for the children one level deeper.
// At depth 1, an element a that holds b with the text 7 gives "a:" after two spaces, then b = "7"
// after four. Attributes are not shown, and a null node adds nothing.
void DescribeElements(const wxXmlNode* node, size_t depth, wxString& out)
{
    for (; node; node = node->GetNext())
    {
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxXmlNode* child = node->GetChildren();
        // Passes over text and comments: a line break between tags is a text node too, and must
        // not hide the first child element.
        while (child && child->GetType() != wxXML_ELEMENT_NODE)
            child = child->GetNext();
        out << wxString(' ', 2 * depth) << node->GetName();
        if (child)
        {
            out << ":\n";
            DescribeElements(child, depth + 1, out);
        }
        else
        {
            out << " = \"" << node->GetNodeContent() << "\"\n";
        }
    }
}

// A missing or unreadable file becomes a line of the report, so the working directory and the
// arguments are returned in either case.
wxString Report()
{
    wxString out;
    out << "Working directory: " << wxGetCwd() << "\n\n";
    out << "Arguments (argc = " << gArguments.size() << "):\n";
    for (size_t i = 0; i < gArguments.size(); ++i)
        out << "  argv[" << i << "] = \"" << wxString::FromUTF8(gArguments[i]) << "\"\n";

    const wxString path = PrefsPath();
    out << "\nSettings from " << path << ":\n";
    if (!wxFileExists(path))
        return out << "  (no such file)\n";
    // A broken file is shown in the report, not in a log window.
    wxLogNull quiet;
    wxXmlDocument doc;
    if (!doc.Load(path) || !doc.GetRoot())
        return out << "  (not readable as XML)\n";
    DescribeElements(doc.GetRoot(), 1, out);
    return out;
}

void Print(const wxString& report)
{
    std::fputs(report.utf8_str(), stdout);
    // Into a pipe, stdout is fully buffered. The flush lets a reader have the report while the
    // window is still open.
    std::fflush(stdout);
}

} // namespace

class DemoFrame : public wxFrame
{
public:
    explicit DemoFrame(const wxString& report);

private:
    void OnQuit(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

wxBEGIN_EVENT_TABLE(DemoFrame, wxFrame)
    EVT_BUTTON(wxID_EXIT, DemoFrame::OnQuit)
wxEND_EVENT_TABLE()

DemoFrame::DemoFrame(const wxString& report)
    : wxFrame(nullptr, wxID_ANY, "Morvane", wxDefaultPosition, wxSize(640, 480))
{
    wxPanel* panel = new wxPanel(this);
    wxStaticText* heading = new wxStaticText(panel, wxID_ANY, "Morvane was started with:");
    wxTextCtrl* text = new wxTextCtrl(panel, wxID_ANY, report, wxDefaultPosition, wxDefaultSize,
                                      wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    text->SetFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE));
    wxButton* quit = new wxButton(panel, wxID_EXIT, "Quit");

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(heading, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    top->Add(text, 1, wxEXPAND | wxALL, 10);
    top->Add(quit, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    panel->SetSizer(top);

    // Enter presses Quit, and the focus starts there rather than in the text.
    quit->SetDefault();
    quit->SetFocus();
    Centre(wxBOTH);
}

void DemoFrame::OnQuit(wxCommandEvent&)
{
    // With true, the close cannot be vetoed. Once the last top-level window is gone the event loop
    // ends and wxEntry returns.
    Close(true);
}

class DemoApp : public wxApp
{
public:
    bool OnInit() override;
};

bool DemoApp::OnInit()
{
    // wxApp::OnInit is skipped on purpose: the arguments are there to be
    // shown, not parsed as options.
    const wxString report = Report();
    Print(report);
    DemoFrame* frame = new DemoFrame(report);
    frame->Show();
    SetTopWindow(frame);
    return true;
}

int main(int argc, char** argv)
{
    gArguments.assign(argv, argv + argc);
    if (!HaveDisplay())
    {
        wxInitializer toolkit(argc, argv);
        if (!toolkit.IsOk())
            return 1;
        // The report is made while the initializer lives, since its end shuts the toolkit down.
        Print(Report());
        return 0;
    }
    // No macro supplies the application object here, so it has to be set before wxEntry, which
    // calls OnInit and deletes the object at the end.
    wxApp::SetInstance(new DemoApp);
    return wxEntry(argc, argv);
}
