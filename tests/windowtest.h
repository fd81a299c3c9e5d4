// The launcher window built from a prepared record the way start-up builds
// it (SDL first), the player's input, and modal dialogs answered in tests.
#pragma once

#include "gamepad/joysticks.h"
#include "launcher/launcherframe.h"
#include "settings/prefs.h"
#include "settings/texts.h"
#include "tests/guitest.h"

#include <gtest/gtest.h>
#include <wx/weakref.h>

// Defined before the toolkit's testing header so that wxTEST_DIALOG uses it.
#define wxTEST_DIALOG_HOOK_CLASS DialogGuard
#include <wx/testing.h>

#include <ostream>

// Readable wxString values in failure messages.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

// A textBible cell, whatever the record's language.
inline const wxString& Text(int row, int language)
{
    return textBible[row][language];
}

class wxComboBox;
class wxTextCtrl;

class LauncherWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void StartSdl();
    // Builds, shows and pumps a new window; the previous one must be gone.
    LauncherFrame* Open();
    // Destroys the window and lets the toolkit finish with it.
    void CloseWindow();

    Prefs m_prefs;
    // Empty once Launch, Cancel or CloseWindow has destroyed the window.
    wxWeakRef<LauncherFrame> m_frame;
    bool m_sdlStarted = false;
};

// Picks an entry of a combo box with the keyboard, as a player would.
void Choose(wxComboBox* combo, const wxString& entry);
// Replaces the text of a field by typing (ASCII only).
void TypeInto(wxTextCtrl* field, const char* text);

// A modal dialog that no expectation covers fails the test and is
// dismissed at once: with nobody at the screen it would block the run.
class DialogGuard : public wxTestingModalHook
{
public:
    DialogGuard(const char* file = nullptr, int line = 0, const char* func = nullptr)
        : wxTestingModalHook(file, line, func)
    {
    }

protected:
    int Enter(wxDialog* dialog) override;
    void ReportFailure(const wxString& message) override;
};

// What a message box said; ExpectMessage fills it and answers OK.
struct SeenMessage
{
    wxString message;
    wxString caption;
    long style = 0;
};

class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage>
{
public:
    explicit ExpectMessage(SeenMessage& seen)
        : m_seen(&seen)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;

private:
    SeenMessage* m_seen;
};
