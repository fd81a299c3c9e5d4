// Launch, Cancel and the language switch.
#include "launcher/launcherframe.h"

#include "ui/messagebox.h"
#include "launcher/startgame.h"
#include "launcher/windowtexts.h"
#include "settings/paths.h"
#include "settings/prefs.h"
#include "settings/systemlanguage.h"
#include "launcher/reasons.h"
#include "settings/texts.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

// The closed window is destroyed in the next idle round. Input from the
// pointer or the keys starts one; an accessibility action or a quit request
// does not, and the window would wait for the next pointer motion.
static void CloseLauncher(wxFrame* frame)
{
    frame->Close(true);
    wxWakeUpIdle();
}

bool SameChoices(const WindowChoices& a, const WindowChoices& b)
{
    return a.language == b.language && a.resolution == b.resolution &&
           std::equal(std::begin(a.checks), std::end(a.checks), std::begin(b.checks)) &&
           a.arguments == b.arguments &&
           std::equal(std::begin(a.bindings), std::end(a.bindings), std::begin(b.bindings));
}

WindowChoices LauncherFrame::Choices() const
{
    WindowChoices choices;
    choices.language = m_languageCombo->GetSelection();
    choices.resolution = m_resolutionCombo->GetStringSelection();
    const wxCheckBox* const checks[] = {m_fullscreenCheck, m_vsyncCheck, m_postProcessCheck, m_gamepadCheck};
    for (size_t check = 0; check < std::size(checks); ++check)
        choices.checks[check] = checks[check]->IsChecked();
    choices.arguments = m_laterArguments.empty() ? m_parametersText->GetValue() : m_laterArguments;
    std::copy(std::begin(globals->gamepadBindings), std::end(globals->gamepadBindings),
              std::begin(choices.bindings));
    return choices;
}

void LauncherFrame::OnCancel(wxCommandEvent&)
{
    if (UnderModal(this))
        return;
    // One stray press of the pad would drop every choice made: it asks
    // first. The mouse, the keys and the close box end at once.
    if (PadDriver::PressingIn(this) && !SameChoices(Choices(), m_startChoices) &&
        !AskMessage(this, CurrentText(TEXT_DISCARD_CHANGES), CurrentText(TEXT_DISCARD),
                    CurrentText(TEXT_KEEP)))
        return;
    CloseLauncher(this);
}

void LauncherFrame::OnLanguageSelection(wxCommandEvent&)
{
    const int selection = m_languageCombo->GetSelection();
    if (!IsLanguage(selection))
        return;
    globals->language = selection;
    SetLanguageKnown();

    SetTitle(CurrentText(TEXT_LAUNCHER));
    for (const WindowText& text : windowTexts)
        ControlOf(*this, text.control)->SetLabel(WindowTextIn(text, selection));

    if (m_resolutionCombo->GetCount() > 0)
    {
        m_resolutionCombo->SetString(0, CurrentText(TEXT_AUTOMATIC));
        // A closed box goes on showing the old text of its renamed selected
        // entry until that entry is selected anew.
        if (m_resolutionCombo->GetSelection() == 0)
        {
            m_resolutionCombo->SetSelection(wxNOT_FOUND);
            m_resolutionCombo->SetSelection(0);
        }
        m_resolutionCombo->SetSize(m_resolutionCombo->GetBestSize());
    }

    wxWindow* const resized[] = {m_languageLabel, m_resolutionLabel, m_fullscreenCheck,
                                 m_vsyncCheck,    m_gamepadCheck,    m_cancelButton};
    for (wxWindow* window : resized)
        window->SetSize(window->GetBestSize());

    ShowPadLegend();
    m_topSizer->Fit(this);
    // A window that keeps its size gets no size event, so nothing else
    // would place the relabelled controls anew.
    m_topSizer->Layout();
}

bool LauncherFrame::ShowError(int row, const wxString& file, const wxString& reason)
{
    return ShowPadMessage(wxString::Format(MessageText(row), DisplayName(file), reason));
}

void LauncherFrame::TellUnreadableSettings()
{
    const wxString copy = UnreadableCopyPath();
    if (copy.empty())
        ShowPadMessage(
            wxString::Format(CurrentText(TEXT_PREFS_UNREADABLE_NOT_KEPT), DisplayName(PreferencesPath())));
    else
        ShowError(TEXT_PREFS_UNREADABLE, PreferencesPath(), DisplayName(copy));
}

void LauncherFrame::OnLaunch(wxCommandEvent&)
{
    // A click still queued when a quit request came writes nothing either.
    if (m_launched || QuitRequested() || UnderModal(this))
        return;
    m_launched = true;

    UpdatePreferences();
    // Neither failure stops the launch; the player is told of each. A quit
    // request while a message is open ends the launcher as Cancel does.
    const int language = MessageLanguage();
    int error = 0;
    if (!WritePreferences(nullptr, &error) &&
        !ShowError(TEXT_SAVE_FAILED, ShownPreferencesPath(), ReasonText(error, language)))
        return;
    // No bundle, no game: a path made from the empty text would name a file
    // under the root.
    const wxString& bundle = GetBundleDir();
    const wxString game = bundle + "/" + LAUNCH_FILE;
    if (bundle.empty())
    {
        if (!ShowError(TEXT_START_FAILED, LAUNCH_FILE, ReasonText(ENOENT, language)))
            return;
    }
    else if (!StartGame(game, error) &&
             !ShowError(TEXT_START_FAILED, game, StartFailureReason(game, error, language)))
        return;
    CloseLauncher(this);
}
