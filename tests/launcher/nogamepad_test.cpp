// Ticking Gamepad with no joystick: the message that says so, in the
// record's language, and the box left unticked with the bindings kept.
#include "gamepad/joysticks.h"
#include "launcher/launcherframe.h"
#include "settings/prefs.h"
#include "settings/texts.h"
#include "tests/support/gui/guitest.h"
#include "tests/support/gui/windowtest.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace
{
// The no-gamepad message: its text, caption and button, answered with it.
class NoGamepadsMessage : public wxExpectModalBase<wxGenericMessageDialog, NoGamepadsMessage>
{
protected:
    int OnInvoked(wxGenericMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), CurrentText(TEXT_NO_GAMEPADS));
        EXPECT_EQ(dialog->GetCaption(), CurrentText(TEXT_LAUNCHER));
        EXPECT_EQ(dialog->GetOKLabel(), CurrentText(TEXT_OKAY));
        EXPECT_EQ(dialog->GetMessageDialogStyle() & (wxOK | wxCANCEL | wxYES_NO | wxICON_MASK),
                  wxOK | wxICON_ERROR);
        return wxID_OK;
    }
};

class NoGamepad : public LauncherWindowTest
{
protected:
    void SetUp() override
    {
        LauncherWindowTest::SetUp();
        StartSdl();
        ASSERT_EQ(CheckForGamepad(), 0u);
    }
};
} // namespace

TEST_F(NoGamepad, TickingShowsTheMessageAndUnticks)
{
    for (wxInt64 language : {LANGUAGE_ENGLISH, LANGUAGE_GERMAN})
    {
        SCOPED_TRACE(language);
        m_prefs.language = language;
        m_prefs.gamepadBindings[SLOT_A] = "button 1";
        Open();
        ASSERT_FALSE(m_frame->m_gamepadCheck->IsChecked());

        wxTEST_DIALOG(ClickOn(m_frame->m_gamepadCheck), NoGamepadsMessage());

        EXPECT_FALSE(m_frame->m_gamepadCheck->IsChecked());
        EXPECT_EQ(m_prefs.gamepadBindings[SLOT_A], "button 1");
        CloseWindow();
    }
}
