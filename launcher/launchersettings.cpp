// The controls filled from the record and copied back into it, side by side
// so that a new setting is added to both; and the resolution lists.
#include "launcher/launcherframe.h"

#include "display/displaymodes.h"
#include "display/sdlmodes.h"
#include "gamepad/joysticks.h"
#include "ui/choiceentries.h"
#include "ui/messagebox.h"
#include "settings/prefs.h"
#include "settings/texts.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <algorithm>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

void LauncherFrame::EnumerateModes()
{
    BuildModeLists(ListFullscreenSizes(), m_fullscreenModes, m_windowedModes);
}

static void FillResolutions(wxChoice* combo, const std::vector<wxString>& modes)
{
    wxArrayString entries;
    entries.reserve(modes.size() + 1);
    entries.push_back(CurrentText(TEXT_AUTOMATIC));
    for (const wxString& mode : modes)
        entries.push_back(mode);
    SetChoiceEntries(combo, entries);
}

void LauncherFrame::SetGraphicsSettings()
{
    FillResolutions(m_resolutionCombo, globals->fullscreen ? m_fullscreenModes : m_windowedModes);
    m_resolutionCombo->SetSelection(ChooseModeEntry(m_resolutionCombo->GetStrings(), globals->resolution));

    m_fullscreenCheck->SetValue(globals->fullscreen);
    m_vsyncCheck->SetValue(globals->vsync);
    m_postProcessCheck->SetValue(globals->postProcess);
    m_gamepadCheck->SetValue(CheckForGamepad() ? globals->useGamepad : false);
}

void LauncherFrame::SetLanguageSettings()
{
    for (const wxString& name : langTable)
        m_languageCombo->Append(name);
    m_languageCombo->SetSelection(static_cast<int>(globals->language));
}

// Into the empty field with the cursor left at the start, so that GTK lays
// the text out once: the toolkit's own setting selects all, inserts and then
// moves the cursor back, laying a long text out at each step.
static void SetFieldText(wxTextCtrl* field, const wxString& text)
{
#ifdef __WXGTK__
    gtk_entry_set_text(GTK_ENTRY(field->GetHandle()), text.utf8_str());
#else
    field->ChangeValue(text);
#endif
}

// Laid out in some 3 M instructions: under 1 % of start-up.
static const size_t ARGUMENTS_SET_AT_ONCE = 1000;

void LauncherFrame::SetArgumentsSettings()
{
    // Whatever is typed or pasted can then be saved. A longer text read from
    // the file is cut at the limit, and the player told, before Launch would
    // save it so.
    const size_t room = ArgumentsRoom(*globals);
    m_parametersText->SetMaxLength(static_cast<unsigned long>(room));
    const bool cut = globals->arguments.length() > room;
    const wxString text = cut ? globals->arguments.Left(room) : globals->arguments;
    // GTK lays the whole line out as it goes in, some 3,000 instructions a
    // character: a usual line goes in at once, a longer one once the window
    // has drawn itself.
    if (text.length() > ARGUMENTS_SET_AT_ONCE)
        m_laterArguments = text;
    else if (!text.empty())
        SetFieldText(m_parametersText, text);
    if (cut)
        ShowArgumentsCut();
}

void LauncherFrame::FillArgumentsField()
{
    if (m_laterArguments.empty())
        return;
    SetFieldText(m_parametersText, m_laterArguments);
    m_laterArguments.clear();
}

void LauncherFrame::OnParametersFull(wxCommandEvent&)
{
    ShowArgumentsCut();
}

void LauncherFrame::ShowArgumentsCut()
{
    if (!m_argumentsNote)
    {
        wxWindow* panel = m_parametersText->GetParent();
        m_argumentsNote = new wxStaticText(panel, wxID_ANY, "");
        m_argumentsNote->MoveAfterInTabOrder(m_parametersText);
        m_parametersText->GetContainingSizer()->Add(m_argumentsNote, 0, wxLEFT | wxRIGHT | wxBOTTOM, 4);
    }
    m_argumentsNote->SetLabel(
        wxString::Format(CurrentText(TEXT_ARGUMENTS_CUT), int(ArgumentsRoom(*globals))));
    // As wide as the groups' insides: the window stays as wide as it is.
    m_argumentsNote->Wrap(m_topSizer->CalcMin().GetWidth() - 40);
    m_topSizer->Fit(this);
}

void LauncherFrame::UpdatePreferences()
{
    const int language = m_languageCombo->GetSelection();
    if (IsLanguage(language))
        globals->language = language;
    globals->resolution =
        m_resolutionCombo->GetSelection() == 0 ? wxString() : m_resolutionCombo->GetStringSelection();
    globals->fullscreen = m_fullscreenCheck->IsChecked();
    globals->vsync = m_vsyncCheck->IsChecked();
    globals->postProcess = m_postProcessCheck->IsChecked();
    globals->useGamepad = m_gamepadCheck->IsChecked();
    FillArgumentsField();
    globals->arguments = m_parametersText->GetValue();
}

void LauncherFrame::OnFullscreen(wxCommandEvent&)
{
    // Toggled from outside under a dialog, it goes back as it was.
    if (UnderModal(this))
    {
        m_fullscreenCheck->SetValue(!m_fullscreenCheck->IsChecked());
        return;
    }
    const int selection = m_resolutionCombo->GetSelection();
    const wxString selected = m_resolutionCombo->GetStringSelection();
    FillResolutions(m_resolutionCombo, m_fullscreenCheck->IsChecked() ? m_fullscreenModes : m_windowedModes);
    m_resolutionCombo->SetSelection(NearestModeEntry(m_resolutionCombo->GetStrings(), selection, selected));
}
