// The launcher window driven by a virtual pad: focus moves in tab order and
// wraps, lists step, A acts as Space (on the parameters field it opens the
// on-screen keyboard), and the focus ring comes back; an assignment dialog
// opened with the mouse only lights its icons.
#include "windows/gamepadbuttondialog.h"
#include "windows/gamepaddialog.h"
#include "gamepad/focusgrid.h"
#include "gamepad/padinput.h"
#include "tests/support/gui/dialogscript.h"
#include "windows/keyboarddialog.h"
#include "tests/support/gui/windowtest.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Gives each test one virtual pad, number 0, and lets it name inputs by words: "A" and "B" are
// buttons 0 and 1, the directions are hat 0.
class PadDrivesTheWindow : public LauncherWindowTest
{
protected:
    void SetUp() override
    {
        LauncherWindowTest::SetUp();
        AttachPads({{6, 12, 1}});
    }

    // Holds the input for SEEN_MS and then leaves it released for as long, so that two taps in a
    // row are two presses and not one long one.
    void Tap(const std::string& input)
    {
        Set(input, true);
        Pump(SEEN_MS);
        Set(input, false);
        Pump(SEEN_MS);
    }

    // A direction sets the whole hat, and releasing it sets the hat to 0, so two directions cannot
    // be held together through this method. Releasing "up" would also end a "left" still held.
    void Set(const std::string& input, bool down)
    {
        if (input == "A")
            Pads().SetButton(0, 0, down);
        else if (input == "B")
            Pads().SetButton(0, 1, down);
        else
        {
            // Any name not matched before counts as right, so a misspelt input presses right
            // instead of failing.
            const uint8_t bits = input == "up"     ? HAT_UP
                                 : input == "down" ? HAT_DOWN
                                 : input == "left" ? HAT_LEFT
                                                   : HAT_RIGHT;
            Pads().SetHat(0, 0, down ? bits : 0);
        }
    }
};

} // namespace

TEST_F(PadDrivesTheWindow, MovesTheFocusLikeTheKeysAndShowsTheRing)
{
    OpenActive();
    LauncherFrame* f = m_frame;
    // The list for windowed mode holds one entry more than there are windowed modes.
    const size_t windowedCount = f->m_windowedModes.size() + 1;
    // One tap: from gets the focus, input is tapped, and the focus must then be on to. The
    // function in also checks a further effect and is left empty where the focus says it all.
    struct Case
    {
        const char* name;
        wxWindow* from;
        const char* input;
        wxWindow* to;
        std::function<bool()> also;
    };
    // All cases share one window and run in this order, each starting from the state the last one
    // left. The resolution list goes from entry 0 to 1, back to 0 and stays there; "B does
    // nothing" expects VSync still unticked by the case before it. Moving or removing a case can
    // break those after it.
    const Case cases[] = {
        {"down to the next", f->m_languageCombo, "down", f->m_resolutionCombo, {}},
        {"down from the last wraps", f->m_cancelButton, "down", f->m_languageCombo, {}},
        {"up from the first wraps onto Launch, not Cancel", f->m_languageCombo, "up", f->m_launchButton, {}},
        {"Cancel is down from Launch", f->m_launchButton, "down", f->m_cancelButton, {}},
        {"up to the previous", f->m_launchButton, "up", f->m_parametersText, {}},
        {"right off a list moves on", f->m_fullscreenCheck, "right", f->m_vsyncCheck, {}},
        {"left off a list moves back", f->m_vsyncCheck, "left", f->m_fullscreenCheck, {}},
        {"right on a list takes the next entry", f->m_resolutionCombo, "right", f->m_resolutionCombo,
         [f] { return f->m_resolutionCombo->GetSelection() == 1; }},
        {"left on a list goes back", f->m_resolutionCombo, "left", f->m_resolutionCombo,
         [f] { return f->m_resolutionCombo->GetSelection() == 0; }},
        {"left at the first entry stays", f->m_resolutionCombo, "left", f->m_resolutionCombo,
         [f] { return f->m_resolutionCombo->GetSelection() == 0; }},
        {"A on a list does nothing", f->m_languageCombo, "A", f->m_languageCombo,
         [f] { return f->m_languageCombo->GetSelection() == 0; }},
        {"A on Fullscreen unticks it and swaps the list", f->m_fullscreenCheck, "A", f->m_fullscreenCheck,
         [f, windowedCount]
         { return !f->m_fullscreenCheck->IsChecked() && f->m_resolutionCombo->GetCount() == windowedCount; }},
        {"A on VSync unticks it", f->m_vsyncCheck, "A", f->m_vsyncCheck,
         [f] { return !f->m_vsyncCheck->IsChecked(); }},
        {"B does nothing", f->m_vsyncCheck, "B", f->m_vsyncCheck,
         [f] { return !f->m_vsyncCheck->IsChecked(); }},
    };
    GtkWindow* window = GTK_WINDOW(f->GetHandle());
    for (const Case& c : cases)
    {
        c.from->SetFocus();
        // Hides the ring before each tap, so finding it visible afterwards is the tap's doing and
        // not left from an earlier case.
        gtk_window_set_focus_visible(window, FALSE);
        Pump(20);
        Tap(c.input);
        wxWindow* focus = wxWindow::FindFocus();
        // The focus may lie on an inner window of the control, which counts as the control having
        // it.
        EXPECT_TRUE(focus == c.to || c.to->IsDescendant(focus)) << c.name;
        // The std::string makes this compare the text; two plain char pointers would compare
        // addresses. A and B move no focus, so the ring is not asked for after them.
        if (c.input != std::string("A") && c.input != std::string("B"))
        {
            EXPECT_TRUE(gtk_window_get_focus_visible(window)) << c.name << ": focus ring hidden";
        }
        // Calling an empty std::function throws, so cases without a further check are skipped
        // here.
        if (c.also)
        {
            EXPECT_TRUE(c.also()) << c.name;
        }
    }

    // A list reached with the keyboard rather than the pad: the pad still
    // knows it is there, and Right takes its next entry.
    f->m_fullscreenCheck->SetFocus();
    Pump(20);
    // Shift+Tab from Fullscreen goes back to the resolution list without the pad having moved the
    // focus there.
    wxUIActionSimulator().Char(WXK_TAB, wxMOD_SHIFT);
    Pump(20);
    Tap("right");
    // Entry 1 is reached by a single step, so the list swapped in by the Fullscreen case must
    // still stand at entry 0.
    EXPECT_EQ(f->m_resolutionCombo->GetSelection(), 1) << "right on a list reached with Shift+Tab";
    EXPECT_TRUE(m_frame) << "the window closed";
}

// What the pad types there is in the end-to-end test; here the keyboard's
// other ways out: a key clicked with the mouse, then the close box.
// Short taps after the pad lay still, as a player's first press of a
// sequence: every one moves the focus, however it falls against the poll.
TEST_F(PadDrivesTheWindow, EveryShortTapAfterIdleMovesTheFocus)
{
    OpenActive();
    LauncherFrame* f = m_frame;
    // The first four controls in tab order: the round starts on the first, and each "down" should
    // reach the next.
    const std::vector<wxWindow*> order = {f->m_languageCombo, f->m_resolutionCombo, f->m_fullscreenCheck,
                                          f->m_vsyncCheck};
    const int taps = 3;
    int moved = 0;
    for (int tap = 0; tap < taps; ++tap)
    {
        order[0]->SetFocus();
        // Longer than the two seconds a pad once counted as in use.
        Pump(2200);
        for (size_t step = 1; step < order.size(); ++step)
        {
            // Set and Pump instead of Tap, because Tap would hold the input for SEEN_MS; here it
            // is down for 20 ms and up for 60.
            Set("down", true);
            Pump(20);
            Set("down", false);
            Pump(60);
            wxWindow* focus = wxWindow::FindFocus();
            // After a lost tap the focus is put where it should have gone, so one loss costs one
            // count and the next step still starts from the right control.
            if (focus == order[step] || order[step]->IsDescendant(focus))
                ++moved;
            else
                order[step]->SetFocus();
        }
    }
    // Three rounds of three steps: 3 * (4 - 1) = 9 moves.
    EXPECT_EQ(moved, taps * static_cast<int>(order.size() - 1)) << "taps of 20 ms lost";
}

TEST_F(PadDrivesTheWindow, AOnTheFieldOpensTheKeyboardWhoseCloseBoxKeepsTheField)
{
    m_prefs.arguments = "-x";
    OpenActive();
    // Filled by the first step's condition and used by the steps after it, so it is declared
    // outside them all.
    KeyboardDialog* keyboard = nullptr;
    Script script;
    script.Step(
        "the keyboard",
        [&] { return (keyboard = Shown<KeyboardDialog>()) != nullptr && keyboard->IsActive(); },
        [&] { Click(keyboard->FindWindow(KeyboardDialog::ID_FIRST_KEY + KeyAt(1, 1))); });
    // The click changes the keyboard's own text from "-x" to "-xa". Leaving by the close box must
    // drop that, so the field is still "-x" at the end.
    script.Step(
        "a typed", [&] { return keyboard->Text() == "-xa"; }, [&] { ClickCloseBox(keyboard); });
    script.Run(
        [&]
        {
            // A acts on the control with the focus, so the field needs it before the tap.
            m_frame->m_parametersText->SetFocus();
            Pump(20);
            Tap("A");
        });
    EXPECT_FALSE(Shown<KeyboardDialog>());
    EXPECT_EQ(m_frame->m_parametersText->GetValue(), "-x");
}

TEST_F(PadDrivesTheWindow, ADialogOpenedWithTheMouseOnlyLightsItsIcons)
{
    // Binds slot 6 to button 0, the button pressed below, so slot 6 is the icon that has to light.
    m_prefs.gamepadBindings[6] = "button 0";
    OpenActive();
    GamepadDialog* dialog = nullptr;
    wxWindow* focusBefore = nullptr;
    bool lit = false;
    Script script;
    script.Step(
        "assignment dialog",
        [&] { return (dialog = Shown<GamepadDialog>()) != nullptr && dialog->IsActive(); },
        [&]
        {
            // Remembered before the pad is touched, for the comparison once the icon is lit. Right
            // and A are then held together: one would move the focus, the other press a button, if
            // the pad drove this dialog.
            focusBefore = wxWindow::FindFocus();
            Pads().SetHat(0, 0, HAT_RIGHT);
            Pads().SetButton(0, 0, true);
        });
    // Dialogs read the pad every 100 ms, so the inputs stay down for about three reads.
    script.Wait(3 * 100);
    script.Step(
        "A's icon lit", [&] { return dialog->m_slots[6].highlighted; },
        [&]
        {
            // Set only if this step is reached; the check after the run fails if the icon never
            // lit.
            lit = true;
            EXPECT_EQ(wxWindow::FindFocus(), focusBefore) << "the pad moved the focus";
            EXPECT_FALSE(Shown<GamepadButtonDialog>()) << "the pad opened a capture";
            Pads().SetHat(0, 0, 0);
            Pads().SetButton(0, 0, false);
        });
    // Time for a late reaction to the release before looking for a capture again.
    script.Wait(3 * 100);
    script.Step(
        "still no capture", [&] { return !Shown<GamepadButtonDialog>(); },
        [&] { Click(dialog->FindWindow(GamepadDialog::ID_CANCEL)); }, 0);
    // The mouse click is what sets this test apart: the pad is left alone until the dialog is
    // active.
    script.Run([&] { ClickOn(m_frame->m_gamepadCheck); });
    EXPECT_TRUE(lit);
}
