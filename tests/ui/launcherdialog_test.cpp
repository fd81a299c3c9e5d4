// What every dialog of the launcher shares, one suite run over each dialog:
// the title in the player's language, the launcher's icons, the legacy
// window name that follows the title, the role a screen reader is told,
// and the timer that reads the pad every 100 ms.
#include "settings/texts.h"
#include "tests/support/gui/windowtest.h"
#include "ui/appicon/appicon.h"
#include "windows/gamepadbuttondialog.h"
#include "windows/gamepaddialog.h"
#include "windows/keyboarddialog.h"

#include <gtk/gtk.h>

#include <string>

namespace
{

template <class Dialog> struct Made;

template <> struct Made<GamepadDialog>
{
    static constexpr const char* name = "Assignment";
    static GamepadDialog* In(wxWindow* parent) { return new GamepadDialog(parent); }
};

template <> struct Made<GamepadButtonDialog>
{
    static constexpr const char* name = "Capture";
    static GamepadButtonDialog* In(wxWindow* parent)
    {
        return new GamepadButtonDialog(parent, "Up", "button 0");
    }
};

template <> struct Made<KeyboardDialog>
{
    static constexpr const char* name = "Keyboard";
    static KeyboardDialog* In(wxWindow* parent) { return new KeyboardDialog(parent, "Parameters", "-x", 40); }
};

struct DialogName
{
    template <class Dialog> static std::string GetName(int) { return Made<Dialog>::name; }
};

template <class Dialog> class LauncherDialogs : public LauncherWindowTest
{
protected:
    // Shown over the launcher window in language, as the window opens it.
    Dialog* OpenDialog(int language)
    {
        m_prefs.language = language;
        m_dialog = Made<Dialog>::In(Open());
        m_dialog->Show();
        Pump(100);
        return m_dialog;
    }

    void TearDown() override
    {
        if (m_dialog)
            m_dialog->Destroy();
        Pump();
        LauncherWindowTest::TearDown();
    }

    Dialog* m_dialog = nullptr;
};

using Dialogs = ::testing::Types<GamepadDialog, GamepadButtonDialog, KeyboardDialog>;

} // namespace

TYPED_TEST_SUITE(LauncherDialogs, Dialogs, DialogName);

// Japanese is no Latin-1: in the C locale GTK leaves WM_NAME unwritten, so
// only a dialog that keeps it itself is named there.
TYPED_TEST(LauncherDialogs, TitledInThePlayersLanguageInEveryName)
{
    for (int language : {LANGUAGE_JAPANESE, LANGUAGE_GERMAN})
    {
        SCOPED_TRACE(langTable[language].utf8_str());
        TypeParam* dialog = this->OpenDialog(language);
        EXPECT_EQ(dialog->GetTitle(), Text(TEXT_LAUNCHER, language));
        EXPECT_EQ(LegacyName(dialog), Text(TEXT_LAUNCHER, language));
        this->m_dialog->Destroy();
        this->m_dialog = nullptr;
        this->CloseWindow();
    }
}

TYPED_TEST(LauncherDialogs, CarriesTheLaunchersIcons)
{
    TypeParam* dialog = this->OpenDialog(LANGUAGE_ENGLISH);
    const wxIconBundle expected = LauncherIcons();
    const wxIconBundle icons = dialog->GetIcons();
    ASSERT_GT(expected.GetIconCount(), 0u);
    ASSERT_EQ(icons.GetIconCount(), expected.GetIconCount());
    for (size_t i = 0; i < icons.GetIconCount(); ++i)
        EXPECT_EQ(icons.GetIconByIndex(i).GetSize(), expected.GetIconByIndex(i).GetSize()) << i;
}

TYPED_TEST(LauncherDialogs, IsADialogToAScreenReader)
{
    TypeParam* dialog = this->OpenDialog(LANGUAGE_ENGLISH);
    AtkObject* accessible = gtk_widget_get_accessible(dialog->GetHandle());
    EXPECT_EQ(atk_object_get_role(accessible), ATK_ROLE_DIALOG)
        << atk_role_get_name(atk_object_get_role(accessible));
}

// From the start, whatever pace the window keeps: the dialog then follows it.
TYPED_TEST(LauncherDialogs, ReadsThePadEveryHundredMilliseconds)
{
    TypeParam* dialog = this->OpenDialog(LANGUAGE_ENGLISH);
    EXPECT_TRUE(dialog->PollTimer().IsRunning());
    EXPECT_FALSE(dialog->PollTimer().IsOneShot());
    EXPECT_EQ(dialog->PollTimer().GetInterval(), 100);
}
