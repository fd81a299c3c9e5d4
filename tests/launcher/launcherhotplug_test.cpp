// Pads plugged in and pulled out while the window is open: virtual pads
// attached and detached after SDL started, with a folder of the test's own
// standing in for the system's input-device folder.
#include "windows/gamepadbuttondialog.h"
#include "windows/gamepaddialog.h"
#include "gamepad/hotplug.h"
#include "tests/support/gui/dialogscript.h"
#include "tests/support/testutil.h"
#include "tests/support/virtualpads.h"
#include "tests/support/gui/windowtest.h"

#include <wx/checkbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <cstdio>
#include <functional>
#include <string>

namespace
{

// The settling delay, and what the toolkit's timers may lag behind it.
const int RELIST_WAIT_MS = static_cast<int>(RELIST_SETTLE.count()) + 400;

class PadsComeAndGo : public LauncherWindowTest
{
protected:
    void SetUp() override
    {
        LauncherWindowTest::SetUp();
        // The virtual driver from the start, for pads plugged in later.
        AttachPads({});
        m_folder = WatchInputFolder();
    }

    // What the system's device manager does when a pad comes or goes.
    void Node(const std::string& name, bool present)
    {
        const std::string path = m_folder + "/" + name;
        if (present)
            WriteFile(path, "");
        else
            std::remove(path.c_str());
    }
    bool Listed(size_t pads) const
    {
        return CheckForGamepad() == pads && m_frame->m_timer.IsRunning() == (pads > 0);
    }

    std::string m_folder;
};

} // namespace

TEST_F(PadsComeAndGo, TheWatchedFolderBringsPadsInAndTakesThemOut)
{
    LauncherFrame* frame = Open();
    ASSERT_TRUE(frame->m_deviceWatch.Watching()) << "no watcher on " << m_folder;
    ASSERT_TRUE(Listed(0));

    // Another kind of device: the pad stays unseen, nothing polls.
    const int pad = Pads().Attach(2, 4);
    ASSERT_GE(pad, 0) << Pads().Error();
    Node("mouse0", true);
    Pump(RELIST_WAIT_MS);
    EXPECT_TRUE(Listed(0)) << CheckForGamepad() << " pads";

    Node("js0", true);
    EXPECT_TRUE(PumpUntil([&] { return Listed(1); }, RELIST_WAIT_MS)) << CheckForGamepad() << " pads";
    ASSERT_EQ(CheckForGamepad(), 1u);
    EXPECT_EQ(SDL_JoystickNumButtons(gJoysticks[0].handle), 4);

    // The window's poll keeps the new pad's state fresh.
    ASSERT_TRUE(Pads().SetButton(pad, 3, true)) << Pads().Error();
    EXPECT_TRUE(PumpUntil([&] { return SDL_JoystickGetButton(gJoysticks[0].handle, 3) != 0; }, 300));

    ASSERT_TRUE(Pads().Detach(pad)) << Pads().Error();
    Node("js0", false);
    EXPECT_TRUE(PumpUntil([&] { return Listed(0); }, RELIST_WAIT_MS)) << CheckForGamepad() << " pads";
}

// After SDL has listed the pads and before the event loop runs the watcher:
// the window is being built.
TEST_F(PadsComeAndGo, APadPluggedInWhileTheWindowIsBuiltIsFound)
{
    StartSdl();
    LauncherFrame* frame = new LauncherFrame(CurrentText(TEXT_LAUNCHER));
    m_frame = frame;
    ASSERT_GE(Pads().Attach(2, 4), 0) << Pads().Error();
    Node("js0", true);
    frame->Show(true);
    EXPECT_TRUE(PumpUntil([&] { return Listed(1); }, RELIST_WAIT_MS)) << CheckForGamepad() << " pads";
}

// Where no folder is watched (a container), SDL 2's own list brings a pad
// plugged in under the open dialog, and takes out the one pulled.
TEST_F(PadsComeAndGo, PadsComeAndGoWhileTheDialogIsOpen)
{
    gInputDeviceFolder = wxString::FromUTF8(m_folder) + "/missing";
    const int first = Pads().Attach(2, 4);
    ASSERT_GE(first, 0) << Pads().Error();
    LauncherFrame* frame = Open();
    ASSERT_FALSE(frame->m_deviceWatch.Watching());
    ASSERT_EQ(CheckForGamepad(), 1u);
    bool plugged = false;
    bool pulled = false;
    Script script;
    script.Step(
        "assignment dialog", [] { return Shown<GamepadDialog>() != nullptr; },
        [&] { ASSERT_GE(Pads().Attach(6, 11), 0) << Pads().Error(); });
    script.Step(
        "second pad listed", [] { return CheckForGamepad() == 2u; },
        [&]
        {
            plugged = SDL_JoystickNumButtons(gJoysticks[1].handle) == 11;
            ASSERT_TRUE(Pads().Detach(first)) << Pads().Error();
        });
    script.Step(
        "first pad dropped", [] { return CheckForGamepad() == 1u; },
        [&]
        {
            pulled = SDL_JoystickNumButtons(gJoysticks[0].handle) == 11;
            Click(Shown<GamepadDialog>()->FindWindow(GamepadDialog::ID_CANCEL));
        });
    script.Step("dialog gone", [] { return !Shown<GamepadDialog>(); });
    script.Run([&] { ClickOn(frame->m_gamepadCheck); });
    EXPECT_TRUE(plugged);
    EXPECT_TRUE(pulled);
    EXPECT_TRUE(Listed(1));
}

// The pad pulled while a capture waits: the capture ends as Cancel and the
// slot keeps its binding; with no pad left the dialog still polls, so the
// pad plugged in again is listed under it.
TEST_F(PadsComeAndGo, APadPulledDuringACaptureEndsItAsCancel)
{
    gInputDeviceFolder = wxString::FromUTF8(m_folder) + "/missing";
    m_prefs.gamepadBindings[SLOT_X] = "button 2";
    const int pad = Pads().Attach(6, 11);
    ASSERT_GE(pad, 0) << Pads().Error();
    LauncherFrame* frame = Open();
    GamepadDialog* dialog = nullptr;
    bool pollWhileEmpty = false;
    Script script;
    script.Step(
        "assignment dialog", [&] { return (dialog = Shown<GamepadDialog>()) != nullptr; },
        [&] { Click(dialog->FindWindow(GamepadDialog::ID_X)); });
    script.Step(
        "capture", [] { return Shown<GamepadButtonDialog>() != nullptr; },
        [&] { ASSERT_TRUE(Pads().Detach(pad)) << Pads().Error(); });
    script.Step(
        "capture ended", [] { return !Shown<GamepadButtonDialog>(); },
        [&]
        {
            pollWhileEmpty = CheckForGamepad() == 0 && frame->m_timer.IsRunning();
            ASSERT_GE(Pads().Attach(6, 11), 0) << Pads().Error();
        });
    script.Step(
        "pad listed again", [] { return CheckForGamepad() == 1u; },
        [&] { Click(dialog->FindWindow(GamepadDialog::ID_OKAY)); });
    script.Step("dialog gone", [] { return !Shown<GamepadDialog>(); });
    script.Run([&] { ClickOn(frame->m_gamepadCheck); });
    EXPECT_TRUE(pollWhileEmpty);
    EXPECT_EQ(m_prefs.gamepadBindings[SLOT_X], "button 2");
    EXPECT_TRUE(frame->m_gamepadCheck->IsChecked());
}

namespace
{
// Answers a message box at once instead of showing it, and counts it: with
// nobody at the screen a wrong message would hold the test forever.
class MessageCounter : public wxModalDialogHook
{
public:
    MessageCounter() { Register(); }
    ~MessageCounter() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        if (!dynamic_cast<wxGenericMessageDialog*>(dialog))
            return wxID_NONE;
        ++shown;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
    int shown = 0;
};

// Without any watcher: the box itself lists the pads again.
class PadsAtTheBox : public PadsComeAndGo
{
protected:
    void SetUp() override
    {
        PadsComeAndGo::SetUp();
        gInputDeviceFolder = wxString::FromUTF8(m_folder) + "/missing";
    }
};
} // namespace

TEST_F(PadsAtTheBox, APadAttachedAfterStartIsFoundWhenGamepadIsTicked)
{
    LauncherFrame* frame = Open();
    ASSERT_FALSE(frame->m_deviceWatch.Watching());
    ASSERT_TRUE(Listed(0));
    ASSERT_GE(Pads().Attach(2, 4), 0) << Pads().Error();
    Pump(RELIST_WAIT_MS);
    ASSERT_TRUE(Listed(0)) << "found without the box";

    bool timerRan = false;
    MessageCounter messages;
    Script script;
    script.Step(
        "assignment dialog, not the message", [] { return Shown<GamepadDialog>() != nullptr; },
        [&]
        {
            timerRan = frame->m_timer.IsRunning();
            Click(Shown<GamepadDialog>()->FindWindow(GamepadDialog::ID_OKAY));
        });
    script.Step("dialog gone", [] { return !Shown<GamepadDialog>(); });
    script.Run([&] { ClickOn(frame->m_gamepadCheck); });
    EXPECT_EQ(messages.shown, 0);
    EXPECT_TRUE(timerRan);
    EXPECT_TRUE(Listed(1));
    EXPECT_TRUE(frame->m_gamepadCheck->IsChecked());
}

TEST_F(PadsAtTheBox, APadPulledOutIsDroppedWhenGamepadIsTicked)
{
    const int pad = Pads().Attach(2, 4);
    ASSERT_GE(pad, 0) << Pads().Error();
    LauncherFrame* frame = Open();
    ASSERT_TRUE(Listed(1));
    ASSERT_TRUE(Pads().Detach(pad)) << Pads().Error();

    SeenMessage seen;
    wxTEST_DIALOG(ClickOn(frame->m_gamepadCheck), ExpectMessage(seen));
    EXPECT_EQ(seen.message, CurrentText(TEXT_NO_GAMEPADS));
    EXPECT_FALSE(frame->m_gamepadCheck->IsChecked());
    EXPECT_EQ(CheckForGamepad(), 0u);
    // The folder showed nothing of it going: the next pad may come the same
    // way, and the window polls on to see it.
    EXPECT_TRUE(frame->m_timer.IsRunning());
    const int next = Pads().Attach(6, 11);
    ASSERT_GE(next, 0) << Pads().Error();
    EXPECT_TRUE(PumpUntil([] { return CheckForGamepad() == 1u; }, 1000))
        << "the pad plugged in again is unseen";
}
