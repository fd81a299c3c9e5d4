// The resolution list and the check boxes that the record sets.
#include "launcherframe.h"

#include "displaymodes.h"
#include "joysticks.h"
#include "prefs.h"
#include "sdlmodes.h"
#include "texts.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>

// SetGraphicsSettings and OnFullscreen pick from these two lists without rebuilding them, so this
// has to run before either.
void LauncherFrame::EnumerateModes()
{
    BuildModeLists(ListFullscreenSizes(), m_fullscreenModes, m_windowedModes);
}

// Entry 0 is the automatic choice, so mode i of the list lands at entry i + 1: three modes give
// four entries. Clearing drops the selection, and each caller sets a new one afterwards.
static void FillResolutions(wxComboBox* combo, const std::vector<wxString>& modes)
{
    combo->Clear();
    combo->Append(CurrentText(TEXT_AUTOMATIC));
    for (const wxString& mode : modes)
        combo->Append(mode);
}

void LauncherFrame::SetGraphicsSettings()
{
    FillResolutions(m_resolutionCombo, globals->fullscreen ? m_fullscreenModes : m_windowedModes);
    m_resolutionCombo->SetSelection(ChooseModeEntry(m_resolutionCombo->GetStrings(), globals->resolution));

    m_fullscreenCheck->SetValue(globals->fullscreen);
    m_vsyncCheck->SetValue(globals->vsync);
    m_postProcessCheck->SetValue(globals->postProcess);
    // With no pad connected the box is unticked, whatever the record holds.
    m_gamepadCheck->SetValue(CheckForGamepad() ? globals->useGamepad : false);
}

void LauncherFrame::OnFullscreen(wxCommandEvent&)
{
    // Both are read before the refill, which would wipe them.
    const int selection = m_resolutionCombo->GetSelection();
    const wxString selected = m_resolutionCombo->GetStringSelection();
    FillResolutions(m_resolutionCombo, m_fullscreenCheck->IsChecked() ? m_fullscreenModes : m_windowedModes);
    m_resolutionCombo->SetSelection(NearestModeEntry(m_resolutionCombo->GetStrings(), selection, selected));
}
