// The pad and the modal dialogs: what asks before it drops work and what
// ends at once, the question's Escape, a dialog that takes the focus where
// no window manager gives it (these tests run without one), and no window
// that acts on the pad under a modal dialog.
#include "gamepad/screenkeyboard.h"
#include "tests/support/gui/dialogscript.h"
#include "tests/support/gui/windowtest.h"
#include "ui/messagebox.h"
#include "ui/paddriver.h"
#include "windows/gamepadbuttondialog.h"
#include "windows/gamepaddialog.h"
#include "windows/keyboarddialog.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <functional>
#include <string>

namespace
{

bool QuestionShown()
{
    return OpenMessage() && OpenMessage()->IsShownOnScreen() &&
           gtk_window_is_active(GTK_WINDOW(OpenMessage()->GetHandle()));
}

int ShownKeyboards()
{
    int shown = 0;
    for (wxWindow* window : wxTopLevelWindows)
    {
        if (dynamic_cast<KeyboardDialog*>(window) && window->IsShown())
            ++shown;
    }
    return shown;
}

// Where no window manager runs the pointer decides where the keys go
// unless a window has the focus: out of every window, it decides nothing.
void PointerOutside()
{
    wxUIActionSimulator().MouseMove(1, 1);
    Pump(50);
}

class PadAndModalDialogs : public LauncherWindowTest
{
protected:
    void SetUp() override
    {
        LauncherWindowTest::SetUp();
        AttachPads({{6, 12, 1}});
    }

    void Press(int button, bool down) { Pads().SetButton(0, button, down); }
    void Move(uint8_t hat, bool down) { Pads().SetHat(0, 0, down ? hat : 0); }
};

} // namespace

// The window's Cancel from the pad asks once anything has changed since
// the window came up; Escape on the question keeps; the mouse ends at once.
TEST_F(PadAndModalDialogs, TheWindowsCancelFromThePadAsksAfterAChangeAndEscapeKeeps)
{
    OpenActive();
    // A change: VSync unticked with the pad.
    FocusForPad(m_frame->m_vsyncCheck);
    Press(0, true);
    Pump(SEEN_MS);
    Press(0, false);
    Pump(SEEN_MS);
    ASSERT_FALSE(m_frame->m_vsyncCheck->IsChecked());
    FocusForPad(m_frame->m_cancelButton);
    Pump(SEEN_MS);

    bool asked = false;
    Script script;
    script.Step("the question, active", QuestionShown,
                [&]
                {
                    asked = true;
                    Press(0, false);
                    wxUIActionSimulator().Char(WXK_ESCAPE);
                });
    script.Step("the question gone", [] { return !OpenMessage(); });
    script.Run(
        [&]
        {
            Press(0, true);
            Pump(SEEN_MS);
        });
    Pump(SEEN_MS);
    EXPECT_TRUE(asked);
    ASSERT_TRUE(m_frame) << "Escape on the question discarded";
    EXPECT_FALSE(m_frame->m_vsyncCheck->IsChecked());

    // Asked again, Discard ends the launcher.
    Script discard;
    discard.Step("the question again", QuestionShown,
                 [&]
                 {
                     Press(0, false);
                     MoveInOpenMessage(1);
                     PressOpenMessage();
                 });
    discard.Run(
        [&]
        {
            Press(0, true);
            Pump(SEEN_MS);
        });
    EXPECT_TRUE(PumpUntil([&] { return !m_frame; })) << "Discard left the window open";

    // Changed but clicked: the mouse ends the window at once.
    OpenActive();
    m_frame->m_parametersText->ChangeValue("-w");
    ClickOn(m_frame->m_cancelButton);
    EXPECT_TRUE(PumpUntil([&] { return !m_frame; })) << "a click on Cancel asked";
    EXPECT_FALSE(OpenMessage());
}

// Language, a binding, the field: each a change; Cancel with none ends at
// once even from the pad.
TEST_F(PadAndModalDialogs, EachChoiceCountsAsAChangeSinceTheStart)
{
    OpenActive();
    const WindowChoices start = m_frame->Choices();
    EXPECT_TRUE(SameChoices(start, m_frame->m_startChoices));
    struct Case
    {
        const char* name;
        std::function<void(WindowChoices&)> change;
    };
    const Case cases[] = {
        {"language", [](WindowChoices& c) { c.language = 2; }},
        {"resolution", [](WindowChoices& c) { c.resolution = "1280x800"; }},
        {"Post Process", [](WindowChoices& c) { c.checks[2] = !c.checks[2]; }},
        {"parameters", [](WindowChoices& c) { c.arguments += " "; }},
        {"a binding confirmed with Okay", [](WindowChoices& c) { c.bindings[SLOT_A] = "button 4"; }},
    };
    for (const Case& c : cases)
    {
        WindowChoices changed = start;
        c.change(changed);
        EXPECT_FALSE(SameChoices(changed, start)) << c.name;
    }

    FocusForPad(m_frame->m_cancelButton);
    Press(0, true);
    EXPECT_TRUE(PumpUntil([&] { return !m_frame; })) << "nothing changed, yet Cancel asked";
    EXPECT_FALSE(OpenMessage());
    Press(0, false);
}

// Opened from the pad, the assignment dialog's and the keyboard's Cancel
// from the pad ask before dropping work; a key, Escape, and the close box
// end them at once.
TEST_F(PadAndModalDialogs, KeysCancelAtOnceInADialogOpenedFromThePadWhichAsks)
{
    m_prefs.gamepadBindings[SLOT_UP] = "button 5";
    OpenActive();
    FocusForPad(m_frame->m_gamepadCheck);
    Pump(SEEN_MS);
    GamepadDialog* dialog = nullptr;
    Script script;
    script.Wait(SEEN_MS);
    script.Do("A released", [&] { Press(0, false); });
    script.Step("assignment dialog from the pad",
                [&] {
                    return (dialog = Shown<GamepadDialog>()) != nullptr && dialog->IsActive() &&
                           dialog->m_padDriven;
                });
    // Its first poll takes what is held as held since before.
    script.Wait(SEEN_MS);
    script.Do("Y pressed", [&] { Press(3, true); });
    script.Wait(SEEN_MS);
    script.Do("Y cleared Up", [&] { Press(3, false); });
    script.Step(
        "Up cleared", [&] { return dialog->m_map[SLOT_UP].empty(); }, [&] { Press(1, true); });
    script.Step("B asks", QuestionShown,
                [&]
                {
                    Press(1, false);
                    wxUIActionSimulator().Char(WXK_ESCAPE);
                });
    script.Step(
        "Escape kept the dialog", [&] { return !OpenMessage() && dialog->IsActive(); },
        [&] { wxUIActionSimulator().Char(WXK_ESCAPE); });
    script.Step(
        "a key's Escape ends it at once", [&] { return !Shown<GamepadDialog>(); },
        [&] { EXPECT_FALSE(OpenMessage()) << "Escape asked"; });
    script.Run(
        [&]
        {
            Press(0, true);
            Pump(SEEN_MS);
        });
    ASSERT_TRUE(m_frame);
    EXPECT_FALSE(m_frame->m_gamepadCheck->IsChecked());
    EXPECT_EQ(m_prefs.gamepadBindings[SLOT_UP], "button 5");

    // The keyboard: a character typed, then Cancel from the pad asks; B on
    // the question keeps; the close box ends it at once.
    FocusForPad(m_frame->m_parametersText);
    Pump(SEEN_MS);
    KeyboardDialog* keyboard = nullptr;
    const int cancel = KeyAt(4, 10);
    Script typing;
    typing.Wait(SEEN_MS);
    typing.Do("A released", [&] { Press(0, false); });
    typing.Step("the keyboard",
                [&] { return (keyboard = Shown<KeyboardDialog>()) != nullptr && keyboard->IsActive(); });
    typing.Wait(SEEN_MS);
    typing.Do("A pressed", [&] { Press(0, true); });
    typing.Wait(SEEN_MS);
    typing.Do("- typed", [&] { Press(0, false); });
    typing.Step(
        "the line", [&] { return keyboard->Text() == "-"; },
        [&] { FocusForPad(keyboard->FindWindow(KeyboardDialog::ID_FIRST_KEY + cancel)); });
    // A seen released before it is pressed again.
    typing.Wait(SEEN_MS);
    typing.Do("A on Cancel", [&] { Press(0, true); });
    typing.Step("Cancel asks", QuestionShown, [&] { Press(0, false); });
    typing.Wait(SEEN_MS);
    typing.Do("B pressed", [&] { Press(1, true); });
    typing.Step(
        "B kept the line", [&] { return !OpenMessage() && keyboard->IsShown(); },
        [&]
        {
            Press(1, false);
            EXPECT_EQ(keyboard->Text(), "-");
            ClickCloseBox(keyboard);
        });
    typing.Step("the close box ends it at once", [&] { return !Shown<KeyboardDialog>() && !OpenMessage(); });
    typing.Run(
        [&]
        {
            Press(0, true);
            Pump(SEEN_MS);
        });
    ASSERT_TRUE(m_frame);
    EXPECT_EQ(m_frame->m_parametersText->GetValue(), "");
}

// Nothing here runs a window manager: the capture opened by a click must
// take the focus itself to read the pad, and the dialog under it gets the
// focus back once it closes.
TEST_F(PadAndModalDialogs, ADialogTakesTheFocusWhereNoWindowManagerGivesIt)
{
    OpenActive();
    GamepadDialog* dialog = nullptr;
    GamepadButtonDialog* capture = nullptr;
    Script script;
    script.Step(
        "the assignment dialog, active",
        [&] { return (dialog = Shown<GamepadDialog>()) && dialog->IsActive(); },
        [&]
        {
            // Opened with the pointer outside every window, as a dialog
            // that does not come up under it is.
            PointerOutside();
            wxCommandEvent click(wxEVT_BUTTON, GamepadDialog::ID_UP + SLOT_B);
            dialog->m_slots[SLOT_B].icon->GetEventHandler()->AddPendingEvent(click);
        });
    script.Step(
        "the capture, active",
        [&] { return (capture = Shown<GamepadButtonDialog>()) && capture->IsActive(); },
        [&] { Press(6, true); });
    script.Step(
        "it read the pad", [&] { return capture->m_assignment == "button 6"; },
        [&]
        {
            Press(6, false);
            capture->EndModal(0);
        });
    script.Step(
        "the assignment dialog has the focus back",
        [&] { return !Shown<GamepadButtonDialog>() && dialog->IsActive(); }, [&] { dialog->EndModal(0); });
    script.Step("and the window after it", [&] { return !Shown<GamepadDialog>() && m_frame->IsActive(); });
    script.Run([&] { ClickOn(m_frame->m_gamepadCheck); });
}

// Without a window manager the window under a dialog may stay active (here
// it is given the focus by hand): it still leaves the pad to the dialog.
TEST_F(PadAndModalDialogs, NoWindowActsOnThePadUnderAModalDialog)
{
    OpenActive();
    FocusForPad(m_frame->m_parametersText);
    Pump(SEEN_MS);
    Script script;
    script.Wait(SEEN_MS);
    script.Do("A released", [&] { Press(0, false); });
    script.Step(
        "the keyboard", [&] { return ShownKeyboards() == 1; },
        [&] { gdk_window_focus(gtk_widget_get_window(m_frame->GetHandle()), GDK_CURRENT_TIME); });
    script.Step("the window active under it", [&] { return m_frame->IsActive(); });
    script.Wait(SEEN_MS);
    script.Do("A pressed", [&] { Press(0, true); });
    for (int press = 0; press < 3; ++press)
    {
        script.Wait(SEEN_MS);
        script.Do("A released", [&] { Press(0, false); });
        script.Wait(SEEN_MS);
        script.Do("A pressed", [&] { Press(0, true); });
    }
    script.Wait(SEEN_MS);
    script.Do("one keyboard only",
              [&]
              {
                  Press(0, false);
                  EXPECT_EQ(ShownKeyboards(), 1) << "the window under the keyboard opened another";
                  if (KeyboardDialog* keyboard = Shown<KeyboardDialog>())
                  {
                      EXPECT_EQ(keyboard->Text(), "") << "the inactive keyboard typed";
                      keyboard->EndModal(0);
                  }
              });
    script.Run(
        [&]
        {
            Press(0, true);
            Pump(SEEN_MS);
        });
}
