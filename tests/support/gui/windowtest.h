// The launcher window built from a prepared record the way start-up builds
// it (SDL first), the player's input, and modal dialogs answered in tests.
#pragma once

#include "gamepad/joysticks.h"
#include "launcher/launcherframe.h"
#include "settings/prefs.h"
#include "settings/texts.h"
#include "tests/support/gui/guitest.h"
#include "tests/support/prefscompare.h"
#include "tests/support/virtualpads.h"
#include "tests/support/wxprint.h"

#include <gtest/gtest.h>
#include <wx/weakref.h>

// Defined before the toolkit's testing header so that wxTEST_DIALOG uses it.
#define wxTEST_DIALOG_HOOK_CLASS DialogGuard
#include <wx/testing.h>

#include <memory>
#include <string>
#include <vector>

// Two polls of the window and the time for SDL to see a pad's change.
const int SEEN_MS = 250;

// A textBible cell, whatever the record's language.
inline const wxString& Text(int row, int language)
{
    return textBible[row][language];
}

class wxChoice;
class wxTextCtrl;

// Counts the events of one type that reach a window, and lets the window's
// own handlers have them.
template <typename Event> class EventCounter
{
public:
    EventCounter(wxEvtHandler* target, const wxEventTypeTag<Event>& type)
        : m_target(target),
          m_type(type)
    {
        target->Bind(type, &EventCounter::OnEvent, this);
    }
    ~EventCounter()
    {
        if (m_target)
            m_target->Unbind(m_type, &EventCounter::OnEvent, this);
    }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int Count() const { return m_count; }

private:
    void OnEvent(Event& event)
    {
        ++m_count;
        event.Skip();
    }

    wxWeakRef<wxEvtHandler> m_target;
    wxEventTypeTag<Event> m_type;
    int m_count = 0;
};

class LauncherWindowTest : public ::testing::Test
{
protected:
    void TearDown() override;

    // Virtual pads, numbered 0, 1, ... in this order. Attach them before
    // SDL starts: SDL 1.2 takes its device list once, in SDL_Init.
    void AttachPads(const std::vector<PadShape>& shapes);
    VirtualPads& Pads() { return *m_pads; }
    // Points the window's watcher at a new empty folder in place of the
    // system's input-device folder, until the test ends; returns it.
    std::string WatchInputFolder();
    void StartSdl();
    // Builds, shows and pumps a new window; the previous one must be gone.
    LauncherFrame* Open();
    // The same, then a click inside makes it the active one, as a window
    // manager would; the click also hides the pad's focus ring, as mouse
    // use does.
    void OpenActive();
    // Destroys the window and lets the toolkit finish with it.
    void CloseWindow();
    // The timer ticks that reached the last window Open built.
    int Ticks() const { return m_ticks ? m_ticks->Count() : 0; }
    std::vector<wxString> Bindings() const
    {
        return std::vector<wxString>(std::begin(m_prefs.gamepadBindings), std::end(m_prefs.gamepadBindings));
    }

    Prefs m_prefs;
    ScopedGlobals m_globals{m_prefs};
    // Empty once Launch, Cancel or CloseWindow has destroyed the window.
    wxWeakRef<LauncherFrame> m_frame;
    bool m_sdlStarted = false;

private:
    std::unique_ptr<VirtualPads> m_pads;
    std::unique_ptr<EventCounter<wxTimerEvent>> m_ticks;
    std::string m_inputFolder;
    wxString m_savedInputFolder;
};

// Picks an entry of a combo box with the keyboard, as a player would.
void Choose(wxChoice* combo, const wxString& entry);
// WM_NAME as a tool that knows no _NET_WM_NAME reads it, or "(none)".
wxString LegacyName(wxWindow* window);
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

class ExpectMessage : public wxExpectModalBase<wxGenericMessageDialog, ExpectMessage>
{
public:
    explicit ExpectMessage(SeenMessage& seen)
        : m_seen(&seen)
    {
    }

protected:
    int OnInvoked(wxGenericMessageDialog* dialog) const override;

private:
    SeenMessage* m_seen;
};
