// The window with joysticks: SDL 2 virtual pads beneath sdl12-compat, which
// SDL 1.2 counts, opens and polls like real ones.
#include "tests/support/testutil.h"
#include "tests/support/virtualpads.h"
#include "tests/support/gui/windowtest.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>

namespace
{

// Shapes that differ in both counts, so that each handle tells its pad.
const std::vector<PadShape> padShapes = {{2, 4}, {6, 11}};

class WindowWithPads : public LauncherWindowTest
{
protected:
    void SetUp() override
    {
        LauncherWindowTest::SetUp();
        AttachPads(padShapes);
    }
};

} // namespace

TEST_F(WindowWithPads, OpensThePadsInDeviceOrderAndTheGamepadBoxFollowsTheRecord)
{
    for (bool useGamepad : {true, false})
    {
        SCOPED_TRACE(useGamepad ? "useGamepad set" : "useGamepad clear");
        m_prefs.useGamepad = useGamepad;
        LauncherFrame* frame = Open();
        ASSERT_EQ(CheckForGamepad(), 2u);
        for (size_t i = 0; i < gJoysticks.size(); ++i)
        {
            EXPECT_EQ(SDL_JoystickIndex(gJoysticks[i].handle), static_cast<int>(i));
            EXPECT_EQ(SDL_JoystickNumAxes(gJoysticks[i].handle), padShapes[i].axes);
            EXPECT_EQ(SDL_JoystickNumButtons(gJoysticks[i].handle), padShapes[i].buttons);
        }
        EXPECT_EQ(frame->m_gamepadCheck->IsChecked(), useGamepad);
        EXPECT_EQ(m_prefs.useGamepad, useGamepad);
        CloseWindow();
    }
}

// Nobody but the window's timer refreshes the state: it shows only while a
// window is open.
TEST_F(WindowWithPads, TheWindowsTimerRefreshesJoystickState)
{
    StartSdl();
    ASSERT_EQ(CheckForGamepad(), 2u);
    SDL_Joystick* pad = gJoysticks[1].handle;
    ASSERT_TRUE(Pads().SetButton(1, 10, true)) << Pads().Error();
    ASSERT_TRUE(Pads().SetAxis(1, 5, -32768)) << Pads().Error();
    Pump(250);
    EXPECT_EQ(SDL_JoystickGetButton(pad, 10), 0) << "refreshed without a window";

    Open();
    Pump(250);
    EXPECT_EQ(SDL_JoystickGetButton(pad, 10), 1);
    EXPECT_EQ(SDL_JoystickGetAxis(pad, 5), -32768);
    EXPECT_EQ(SDL_JoystickGetButton(gJoysticks[0].handle, 3), 0);

    ASSERT_TRUE(Pads().SetButton(1, 10, false)) << Pads().Error();
    Pump(250);
    EXPECT_EQ(SDL_JoystickGetButton(pad, 10), 0);

    // The timer goes with the window.
    CloseWindow();
    ASSERT_TRUE(Pads().SetButton(1, 10, true)) << Pads().Error();
    Pump(250);
    EXPECT_EQ(SDL_JoystickGetButton(pad, 10), 0) << "refreshed after the window was gone";
}

TEST_F(WindowWithPads, TermSdlAfterCancelClosesEveryPad)
{
    LauncherFrame* frame = Open();
    ASSERT_EQ(CheckForGamepad(), 2u);
    ClickOn(frame->m_cancelButton);
    Pump(100);
    ASSERT_FALSE(m_frame) << "the window is still open";

    TermSDL();
    m_sdlStarted = false;
    EXPECT_TRUE(gJoysticks.empty());
    EXPECT_EQ(CheckForGamepad(), 0u);
    // The pads keep SDL 2's joystick subsystem up, so only video tells.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(WindowWithPads, WorksWhenSdlCannotStart)
{
    if (RanInChildWhereSdlCannotStart())
        return;
    m_prefs.useGamepad = true;
    m_prefs.fullscreen = true;
    m_prefs.resolution = "1280x720";
    LauncherFrame* frame = Open();
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "SDL_Init did not fail";
    EXPECT_EQ(CheckForGamepad(), 0u);
    EXPECT_FALSE(frame->m_gamepadCheck->IsChecked());

    // No fullscreen mode: only "Automatic", then the four extra sizes for
    // windowed play, the stored one among them.
    EXPECT_TRUE(frame->m_fullscreenModes.empty());
    EXPECT_EQ(frame->m_windowedModes,
              (std::vector<wxString>{"854x480", "1280x720", "1366x768", "1920x1080"}));
    EXPECT_EQ(frame->m_resolutionCombo->GetCount(), 1u);
    EXPECT_EQ(frame->m_resolutionCombo->GetSelection(), 0);
    ClickOn(frame->m_fullscreenCheck);
    EXPECT_EQ(frame->m_resolutionCombo->GetCount(), 5u);
    EXPECT_EQ(frame->m_resolutionCombo->GetSelection(), 0);
    Choose(frame->m_resolutionCombo, "1280x720");

    Pump(250);
    ClickOn(frame->m_cancelButton);
    Pump(100);
    EXPECT_FALSE(m_frame) << "the window is still open";
}
