/*
 * Builds a window whose controls have no handlers, so that showing it costs toolkit work and
 * little else. The constructor does everything in one pass: it makes the controls, fills the
 * lists, nests the sizers, then fits and centres the frame and starts the timer. SDL's video has
 * to be up before construction, because the resolution list is filled there and not again.
 */
#include "bench/floorframe.h"

#include "settings/texts.h"
#include "ui/choiceentries.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <SDL.h>

// Every size SDL lists, unfiltered and unsorted, after "Automatic": about as
// many entries as the launcher shows, set the way it sets its own. Without
// SDL's video, "Automatic" alone.
static wxArrayString ModeEntries()
{
    wxArrayString entries;
    entries.push_back("Automatic");
    SDL_Rect** modes = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_ListModes(nullptr, SDL_FULLSCREEN) : nullptr;
    // SDL answers null when it has no mode and -1 when any size will do. Neither is an array to
    // walk, so "Automatic" stays the only entry.
    if (modes == nullptr || modes == reinterpret_cast<SDL_Rect**>(-1)) // NOLINT(performance-no-int-to-ptr)
        return entries;
    // The array ends in a null pointer and stays SDL's, so it is not freed here. A mode 800 wide
    // and 600 high becomes "800x600".
    for (int i = 0; modes[i] != nullptr; ++i)
        entries.push_back(wxString::Format("%ix%i", int(modes[i]->w), int(modes[i]->h)));
    return entries;
}

wxBEGIN_EVENT_TABLE(FloorFrame, wxFrame)
    EVT_TIMER(wxID_ANY, FloorFrame::OnTimer)
wxEND_EVENT_TABLE()

FloorFrame::FloorFrame()
    : wxFrame(nullptr, wxID_ANY, "Launcher", wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN),
      m_timer(this)
{
    wxPanel* panel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    // A blank picture of the banner's size: drawn and laid out alike, but
    // nothing to decode.
    wxImage blank(400, 111);
    blank.InitAlpha();
    wxStaticBitmap* banner = new wxStaticBitmap(panel, wxID_ANY, wxBitmap(blank));

    // Each static box is made before the controls it surrounds, as wxWidgets needs when they are
    // siblings. The order of creation is also the tab order.
    wxStaticBox* languageBox = new wxStaticBox(panel, wxID_ANY, "");
    wxStaticText* languageLabel = new wxStaticText(panel, wxID_ANY, "Language:");
    wxChoice* languageCombo = new wxChoice(panel, wxID_ANY);
    wxStaticBox* graphicsBox = new wxStaticBox(panel, wxID_ANY, "");
    wxStaticText* resolutionLabel = new wxStaticText(panel, wxID_ANY, "Resolution:");
    wxChoice* resolutionCombo = new wxChoice(panel, wxID_ANY);
    wxCheckBox* fullscreenCheck = new wxCheckBox(panel, wxID_ANY, "Fullscreen");
    wxCheckBox* vsyncCheck = new wxCheckBox(panel, wxID_ANY, "VSync");
    wxCheckBox* postProcessCheck = new wxCheckBox(panel, wxID_ANY, "Post Process");
    wxCheckBox* gamepadCheck = new wxCheckBox(panel, wxID_ANY, "Gamepad");
    wxStaticBox* parametersBox = new wxStaticBox(panel, wxID_ANY, "");
    wxStaticText* parametersLabel = new wxStaticText(panel, wxID_ANY, "Optional Parameters:");
    wxTextCtrl* parametersText = new wxTextCtrl(panel, wxID_ANY, "");
    wxButton* launchButton = new wxButton(panel, wxID_ANY, "Launch");
    wxButton* cancelButton = new wxButton(panel, wxID_ANY, "Cancel");

    // The same texts in the lists, so that measuring them costs the same.
    for (const wxString& name : langTable)
        languageCombo->Append(name);
    languageCombo->SetSelection(0);
    SetChoiceEntries(resolutionCombo, ModeEntries());
    // Index 0 exists even when SDL gives no modes, since ModeEntries puts "Automatic" first.
    resolutionCombo->SetSelection(0);
    fullscreenCheck->SetValue(true);
    vsyncCheck->SetValue(true);

    wxStaticBoxSizer* languageSizer = new wxStaticBoxSizer(languageBox, wxVERTICAL);
    // No bottom border: the 4 pixels above the list are the whole gap, where wxALL on both would
    // make 8.
    languageSizer->Add(languageLabel, 0, wxLEFT | wxRIGHT | wxTOP, 4);
    languageSizer->Add(languageCombo, 0, wxALL, 4);

    // Filled row by row: Fullscreen and VSync above, Post Process and Gamepad below.
    wxGridSizer* checks = new wxGridSizer(2, 2, 2, 2);
    checks->Add(fullscreenCheck);
    checks->Add(vsyncCheck);
    checks->Add(postProcessCheck);
    checks->Add(gamepadCheck);
    wxStaticBoxSizer* graphicsSizer = new wxStaticBoxSizer(graphicsBox, wxVERTICAL);
    graphicsSizer->Add(resolutionLabel, 0, wxLEFT | wxRIGHT | wxTOP, 4);
    graphicsSizer->Add(resolutionCombo, 0, wxLEFT | wxRIGHT | wxTOP, 4);
    graphicsSizer->Add(checks, 0, wxEXPAND | wxALL, 4);

    wxStaticBoxSizer* parametersSizer = new wxStaticBoxSizer(parametersBox, wxVERTICAL);
    parametersSizer->Add(parametersLabel, 0, wxLEFT | wxRIGHT | wxTOP, 4);
    parametersSizer->Add(parametersText, 0, wxEXPAND | wxALL, 4);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 gives Launch all the width that Cancel leaves over.
    buttons->Add(launchButton, 1, wxLEFT, 4);
    buttons->Add(cancelButton, 0, wxLEFT | wxRIGHT, 4);

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(banner, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP, 10);
    top->Add(languageSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    top->Add(graphicsSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    top->Add(parametersSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
    panel->SetSizer(top);

    // Fit needs the finished sizer tree, and centring needs the fitted size. The banner alone asks
    // for 400 + 2 * 10 = 420 pixels of width.
    top->Fit(this);
    Centre(wxBOTH);
    m_timer.Start(100, wxTIMER_CONTINUOUS);
}

// Left empty, so that a tick costs the trip through the event loop and the event table alone.
void FloorFrame::OnTimer(wxTimerEvent&)
{
}
