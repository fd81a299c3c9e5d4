// The gamepad assignment and capture dialogs, opened from the launcher
// window with the real pointer while two virtual pads are attached.
#include "windows/gamepadbuttondialog.h"
#include "windows/gamepaddialog.h"
#include "gamepad/joysticks.h"
#include "gamepad/slotwords.h"
#include "launcher/launcherframe.h"
#include "settings/prefs.h"
#include "settings/texts.h"
#include "tests/support/gui/dialogscript.h"
#include "tests/support/gui/guitest.h"
#include "tests/support/virtualpads.h"
#include "tests/support/gui/windowtest.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// The sizes are compared first because std::equal reads as many bytes from the second buffer as
// the first one holds. The data is three bytes a pixel, so a 30 x 30 icon compares 2700 bytes. A
// mask or alpha channel is not looked at.
bool SameImage(const wxBitmap& a, const wxBitmap& b)
{
    const wxImage x = a.ConvertToImage();
    const wxImage y = b.ConvertToImage();
    return x.GetSize() == y.GetSize() &&
           std::equal(x.GetData(), x.GetData() + x.GetWidth() * x.GetHeight() * 3, y.GetData());
}

// The button holds a bitmap and not the XPM it came from, so the icon is recognised by its pixels,
// tried as red, green, then blue. The result is the pointer SlotIcon gave, which ColourName
// compares by address, or nullptr when none matches.
const char* const* ShownXpm(const GamepadDialog* dialog, size_t slot)
{
    const wxBitmap shown = dialog->m_slots[slot].icon->GetBitmapLabel();
    for (const char* const* xpm :
         {SlotIcon(slot, ICON_RED), SlotIcon(slot, ICON_GREEN), SlotIcon(slot, ICON_BLUE)})
    {
        if (SameImage(shown, wxBitmap(xpm)))
            return xpm;
    }
    return nullptr;
}

// Compares addresses, not pixels, so it needs SlotIcon to give the same pointer each time for the
// same slot and colour. The fallback text equals no expected colour and reads well in a failed
// comparison.
std::string ColourName(const GamepadDialog* dialog, size_t slot)
{
    const char* const* xpm = ShownXpm(dialog, slot);
    if (xpm == SlotIcon(slot, ICON_RED))
        return "red";
    if (xpm == SlotIcon(slot, ICON_GREEN))
        return "green";
    if (xpm == SlotIcon(slot, ICON_BLUE))
        return "blue";
    return "none of the three";
}

// Whether the window, as the X server shows it, holds the image
// pixel for pixel somewhere inside.
bool ScreenShows(wxWindow* window, const char* const* xpm)
{
    const wxImage icon = wxBitmap(xpm).ConvertToImage();
    // Screen coordinates, because the picture below is taken from the root window. That way it
    // holds what is really drawn there, including anything that covers the window.
    const wxRect rect = window->GetScreenRect();
    Display* display = GDK_WINDOW_XDISPLAY(gtk_widget_get_window(window->GetHandle()));
    // The rectangle must lie wholly on the screen: X answers a request that reaches outside the
    // root window with an error instead of a smaller image.
    XImage* image = XGetImage(display, DefaultRootWindow(display), rect.GetLeft(), rect.GetTop(),
                              static_cast<unsigned>(rect.GetWidth()), static_cast<unsigned>(rect.GetHeight()),
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    // Compares the icon with the captured image at one offset and stops at the first pixel that
    // differs. It checks no bounds itself; the loops below keep the icon inside the image.
    auto matchesAt = [&](int left, int top)
    {
        for (int y = 0; y < icon.GetHeight(); ++y)
        {
            for (int x = 0; x < icon.GetWidth(); ++x)
            {
                // Packs the pixel as 0xRRGGBB, so red 255, green 128, blue 0 gives 0xFF8000.
                const unsigned long wanted = (static_cast<unsigned long>(icon.GetRed(x, y)) << 16) |
                                             (static_cast<unsigned long>(icon.GetGreen(x, y)) << 8) |
                                             icon.GetBlue(x, y);
                // The mask drops whatever the X server keeps in the bits above the 24 colour bits.
                // The comparison relies on a visual with red in the high byte and blue in the low
                // one.
                if ((XGetPixel(image, left + x, top + y) & 0xFFFFFF) != wanted)
                    return false;
            }
        }
        return true;
    };
    bool found = false;
    // The <= lets the icon touch the bottom and right edges: in an image 100 pixels high, an icon
    // of 30 is tried at tops 0 to 70. An icon larger than the window is never tried, and the
    // answer is false.
    for (int top = 0; !found && top + icon.GetHeight() <= image->height; ++top)
    {
        for (int left = 0; !found && left + icon.GetWidth() <= image->width; ++left)
            found = matchesAt(left, top);
    }
    // XGetImage allocated the image, so it is freed here, after the search and before the one
    // return that follows a successful capture.
    XDestroyImage(image);
    return found;
}

// Records every modal dialog and ends it at once with 0.
class ModalRecorder : public wxModalDialogHook
{
public:
    // The hook works from construction to destruction, so the scope of the object decides which
    // dialogs it catches.
    ModalRecorder() { Register(); }
    ~ModalRecorder() override { Unregister(); }
    // Any result but wxID_NONE makes ShowModal return that value without showing the dialog. A
    // dialog opened by mistake is thus noted by its title and cannot block the test in its own
    // event loop.
    int Enter(wxDialog* dialog) override
    {
        shown.push_back(dialog->GetTitle());
        return 0;
    }
    // Pure virtual in the base class, so it has to be defined; there is nothing to undo here.
    void Exit(wxDialog*) override {}
    std::vector<wxString> shown;
};

// The launcher window over a prepared record, with two pads of different
// shapes that both have button 1 and axis 1.
class GamepadDialogs : public LauncherWindowTest
{
protected:
    void SetUp() override
    {
        LauncherWindowTest::SetUp();
        // The tests use axis 3 and buttons up to 6 on the first pad, and axis 1 and buttons up to
        // 3 on the second. Smaller shapes would leave them without the inputs they move.
        AttachPads({{4, 8}, {2, 4}});
        StartSdl();
        // Both pads must be in gJoysticks before a test goes on: the conditions below index it
        // with at(), which throws for a missing pad.
        ASSERT_EQ(CheckForGamepad(), 2u);
    }

    // Takes the bindings before the window opens, as the state that Cancel must leave behind. A
    // test therefore sets up m_prefs first and calls this afterwards.
    LauncherFrame* Open()
    {
        m_before = Bindings();
        return LauncherWindowTest::Open();
    }

    // The state the next SDL_JoystickUpdate brought, on pad n of gJoysticks.
    static std::function<bool()> ButtonSeen(size_t pad, int button, bool down)
    {
        // Captured by value, since the script evaluates the condition long after this call has
        // returned. Waiting for SDL's own view separates the arrival of an input from the dialog's
        // reaction to it.
        return [=] { return (SDL_JoystickGetButton(gJoysticks.at(pad).handle, button) != 0) == down; };
    }
    static std::function<bool()> AxisSeen(size_t pad, int axis, Sint16 value)
    {
        // Asks for the exact value, so a reading left from an earlier position does not pass.
        return [=] { return SDL_JoystickGetAxis(gJoysticks.at(pad).handle, axis) == value; };
    }
    std::function<bool()> Colour(size_t slot, const std::string& colour)
    {
        // The lambda holds this, not the dialog, so m_dialog is read anew at each check and may
        // still be null when the step is set up. The colour is copied because the argument may be
        // a temporary.
        return [=] { return m_dialog && ColourName(m_dialog, slot) == colour; };
    }
    std::function<bool()> DialogOpen()
    {
        // Finding the dialog also stores it in m_dialog, so this step has to come before those
        // that use the pointer. While no dialog is shown it stores null.
        return [this] { return (m_dialog = Shown<GamepadDialog>()) != nullptr; };
    }
    // Open and active: the capture reads the pad only while the launcher is
    // the active application, and without a window manager nothing makes a
    // new window active but the program itself.
    std::function<bool()> CaptureOpen()
    {
        return [this]
        {
            // Looked up again at each check, so a second capture in the same script replaces the
            // first. Nothing clears m_capture when the dialog closes, which is why later steps ask
            // Shown whether it is gone.
            m_capture = Shown<GamepadButtonDialog>();
            // Raising is repeated at each check until the window reports itself active; one
            // request may come before the window can take it.
            if (m_capture && !m_capture->IsActive())
                m_capture->Raise();
            return m_capture && m_capture->IsActive();
        };
    }
    std::function<bool()> CaptureShows(const wxString& assignment)
    {
        return [=]
        {
            // Compares the whole label, the lead-in and the binding in words, in the language set
            // at the time of the check. An empty assignment stands for a slot without a binding.
            return m_capture && m_capture->m_assignmentText->GetLabel() ==
                                    CurrentText(TEXT_CURRENT_ASSIGNMENT) +
                                        BindingShown(assignment, static_cast<int>(globals->language));
        };
    }
    void ClickIn(wxWindow* dialog, int id) { Click(dialog->FindWindow(id)); }
    void ClickGamepadBox() { ClickOn(m_frame->m_gamepadCheck); }

    // The number of the virtual pad to move. ButtonSeen and AxisSeen take the index in gJoysticks
    // instead, and the tests count on both having the same order: 0 and 1.
    const int m_first = 0;
    const int m_second = 1;
    GamepadDialog* m_dialog = nullptr;
    GamepadButtonDialog* m_capture = nullptr;
    std::vector<wxString> m_before;
};

// One poll period, and what the toolkit's timers may lag behind it.
const int POLL_MS = 100;
// Together they give a step that must follow one poll a limit of 160 ms. Where nothing may change,
// the scripts wait two or three whole periods instead.
const int SLACK_MS = 60;

} // namespace

// The dialog exists only while the script runs, so the step copies names, colours and positions
// into locals, and they are compared after Run returns.
TEST_F(GamepadDialogs, HoldsTheControlsInOrderWithAccessibleNames)
{
    m_prefs.gamepadBindings[SLOT_B] = "button 2";
    m_prefs.gamepadBindings[SLOT_UP] = "stick 1 -";
    m_prefs.gamepadBindings[SLOT_RIGHT] = "Button 2"; // hand-edited, no binding
    Open();
    wxString controls;
    std::vector<std::string> names;
    std::vector<std::string> colours;
    std::vector<wxPoint> cells;
    // Steps are only lined up here. Run performs the click that opens the dialog, and each step
    // then waits for its condition before it acts, so the locals are filled once Run is back.
    Script script;
    script.Step("assignment dialog", DialogOpen(),
                [&]
                {
                    controls = DescribeChildren(m_dialog);
                    EXPECT_EQ(m_dialog->GetTitle(), "Launcher");
                    // All three style bits are masked but two are expected, so this also fails if
                    // the dialog becomes resizable.
                    EXPECT_EQ(m_dialog->GetWindowStyleFlag() & (wxRESIZE_BORDER | wxCLOSE_BOX | wxCAPTION),
                              wxCLOSE_BOX | wxCAPTION);
                    // Where each icon sits in the 3 x 11 grid of equal cells.
                    wxSizer* grid = m_dialog->m_slots[SLOT_UP].icon->GetContainingSizer();
                    // The area of the sizer alone, so that the cells are counted from its corner
                    // and not from the dialog's.
                    const wxRect area(grid->GetPosition(), grid->GetSize());
                    for (size_t slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
                    {
                        wxBitmapButton* icon = m_dialog->m_slots[slot].icon;
                        // The ids follow the order of the slots, starting at 1 because 0 is slot
                        // Up's index and not its id.
                        EXPECT_EQ(icon->GetId(), static_cast<int>(slot) + 1);
                        EXPECT_EQ(icon->GetSize(), wxSize(30, 30));
                        // ATK may give null for an object without a name, and a std::string must
                        // not be built from null.
                        const char* name = atk_object_get_name(gtk_widget_get_accessible(icon->GetHandle()));
                        names.push_back(name ? name : "(no name)");
                        colours.push_back(ColourName(m_dialog, slot));
                        // The centre is used because it falls well inside a cell, where the gaps
                        // of 2 pixels cannot shift the rounding.
                        const wxPoint centre = icon->GetRect().GetPosition() + wxSize(15, 15);
                        // Integer division turns the centre into a cell number. In an area 350
                        // wide, the icon of column 4 starts at 128 and has its centre at 143: 143
                        // * 11 / 350 is 4. In row 1 the centre is at 47 of 94, and 47 * 3 / 94 is
                        // 1.
                        cells.push_back(wxPoint((centre.x - area.x) * 11 / area.width,
                                                (centre.y - area.y) * 3 / area.height));
                    }
                    // Eleven columns and three rows of 30 pixels with gaps of 2 between them: 350
                    // x 94.
                    EXPECT_EQ(area.GetSize(), wxSize(11 * 30 + 10 * 2, 3 * 30 + 2 * 2));
                    ClickIn(m_dialog, GamepadDialog::ID_CANCEL);
                });
    script.Run([&] { ClickGamepadBox(); });

    // The twelve bitmap buttons have no label, which is why their accessible names are checked
    // separately below.
    EXPECT_EQ(controls, "wxStaticText:Click button icons to assign gamepad buttons.\n"
                        "Button icon will remain red until it has been assigned.\n"
                        "wxStaticBox:\n"
                        "wxBitmapButton:\nwxBitmapButton:\nwxBitmapButton:\nwxBitmapButton:\n"
                        "wxBitmapButton:\nwxBitmapButton:\nwxBitmapButton:\nwxBitmapButton:\n"
                        "wxBitmapButton:\nwxBitmapButton:\nwxBitmapButton:\nwxBitmapButton:\n"
                        "wxButton:Standard layout\n"
                        "wxButton:Okay\n"
                        "wxButton:Cancel\n");
    const std::vector<std::string> expectedNames = {
        "Up", "Down", "Left", "Right", "Back",          "Start",
        "A",  "B",    "X",    "Y",     "Left Shoulder", "Right Shoulder"};
    EXPECT_EQ(names, expectedNames);
    // In slot order: Up is green from "stick 1 -" and B from "button 2". Right stays red, because
    // "Button 2" with a capital is not read as a binding.
    const std::vector<std::string> expectedColours = {"green", "red",   "red", "red", "red", "red",
                                                      "red",   "green", "red", "red", "red", "red"};
    EXPECT_EQ(colours, expectedColours);
    // (column, row) of each slot, both from 0.
    const std::vector<wxPoint> expectedCells = {{1, 0}, {1, 2},  {0, 1}, {2, 1}, {4, 1}, {6, 1},
                                                {9, 2}, {10, 1}, {8, 1}, {9, 0}, {3, 0}, {7, 0}};
    EXPECT_EQ(cells, expectedCells);
    EXPECT_FALSE(m_frame->m_gamepadCheck->IsChecked());
    EXPECT_EQ(Bindings(), m_before);
}

// Opens the capture dialog from inside the assignment dialog, so two modal loops are nested; the
// inner one has to end before the outer one can be cancelled.
TEST_F(GamepadDialogs, CaptureDialogHoldsItsControlsInTheRecordLanguage)
{
    m_prefs.language = LANGUAGE_FRENCH;
    m_prefs.gamepadBindings[SLOT_LEFT_SHOULDER] = "stick 1 -";
    Open();
    wxString outer;
    wxString controls;
    wxString title;
    Script script;
    script.Step("assignment dialog", DialogOpen(),
                [&]
                {
                    outer = DescribeChildren(m_dialog);
                    ClickIn(m_dialog, GamepadDialog::ID_LEFT_SHOULDER);
                });
    script.Step("capture dialog", CaptureOpen(),
                [&]
                {
                    controls = DescribeChildren(m_capture);
                    title = m_capture->GetTitle();
                    ClickIn(m_capture, GamepadButtonDialog::ID_CANCEL);
                });
    script.Step(
        "capture dialog gone", [&] { return !Shown<GamepadButtonDialog>(); },
        [&] { ClickIn(m_dialog, GamepadDialog::ID_CANCEL); });
    script.Run([&] { ClickGamepadBox(); });

    // Only the ends of the list are compared; the icons between them are covered by the test
    // above.
    EXPECT_TRUE(outer.StartsWith("wxStaticText:" + CurrentText(TEXT_GAMEPAD_HELP) + "\n")) << outer;
    EXPECT_TRUE(outer.EndsWith("wxButton:" + CurrentText(TEXT_OKAY) +
                               "\nwxButton:" + CurrentText(TEXT_CANCEL) + "\n"));
    EXPECT_EQ(title, CurrentText(TEXT_LAUNCHER));
    // The slot and the binding in French words too.
    EXPECT_EQ(controls, "wxStaticText:" + CurrentText(TEXT_PRESS_BUTTON) +
                            L"Bouton d'épaule gauche\n"
                            L"wxStaticText:" +
                            CurrentText(TEXT_CURRENT_ASSIGNMENT) +
                            L"axe 1 \u2212\n"
                            "wxButton:" +
                            CurrentText(TEXT_CLEAR) +
                            "\n"
                            "wxButton:" +
                            CurrentText(TEXT_OKAY) +
                            "\n"
                            "wxButton:" +
                            CurrentText(TEXT_CANCEL) +
                            "\n"
                            // The note on an input another slot holds: none here.
                            "wxStaticText:\n"
                            // The note on a hat, hidden until one moves.
                            "wxStaticText:" +
                            CurrentText(TEXT_HAT_NOT_ASSIGNABLE) + "\n");
    // The texts taken from CurrentText would match in any language, so this makes sure that the
    // French ones were really in use.
    EXPECT_NE(CurrentText(TEXT_OKAY), "Okay") << "not the French table";
}

// Each input is followed in two stages: first SDL must report it, then the icon must change within
// one poll. The time limit so measures the dialog and not the virtual pad.
TEST_F(GamepadDialogs, IconLightsWithinOnePollWhileItsInputIsHeld)
{
    m_prefs.gamepadBindings[SLOT_A] = "button 1";
    m_prefs.gamepadBindings[SLOT_Y] = "button 1";
    m_prefs.gamepadBindings[SLOT_UP] = "stick 1 -";
    m_prefs.gamepadBindings[SLOT_RIGHT] = "Button 1"; // hand-edited, no binding
    Open();
    wxBitmapButton* iconA = nullptr;
    bool greenOnScreen = false;
    bool blueOnScreen = false;
    std::vector<std::string> whileHeld;
    Script script;
    // Kept in a local of its own because the screen checks need the button as a window, not by its
    // slot.
    script.Step("assignment dialog", DialogOpen(), [&] { iconA = m_dialog->m_slots[SLOT_A].icon; });
    script.Step("A starts green", Colour(SLOT_A, "green"));
    // The dialog may not have been painted yet when the button holds green.
    script.Step(
        "green on screen", [&] { return ScreenShows(iconA, SlotIcon(SLOT_A, ICON_GREEN)); },
        [&]
        {
            // Set in the action, which runs once the condition has held. If the icon never reaches
            // the screen, the flag stays false and the check at the end fails.
            greenOnScreen = true;
            Pads().SetButton(m_second, 1, true);
        });
    script.Step("press seen by SDL", ButtonSeen(1, 1, true));
    script.Step(
        "A blue within one poll", Colour(SLOT_A, "blue"),
        [&]
        {
            // All slots are read in the same action, so the list shows one moment: the held button
            // lights both slots that share it and no other.
            for (size_t slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
                whileHeld.push_back(ColourName(m_dialog, slot));
        },
        POLL_MS + SLACK_MS);
    script.Step(
        "blue on screen", [&] { return ScreenShows(iconA, SlotIcon(SLOT_A, ICON_BLUE)); },
        [&]
        {
            blueOnScreen = true;
            Pads().SetButton(m_second, 1, false);
        });
    script.Step("release seen by SDL", ButtonSeen(1, 1, false));
    // There is no action here; the empty one is given so that the time limit can follow it.
    script.Step("A green within one poll", Colour(SLOT_A, "green"), {}, POLL_MS + SLACK_MS);
    // Any pad that holds button 1 lights it, the first as well as the last.
    script.Do("press on the first pad", [&] { Pads().SetButton(m_first, 1, true); });
    script.Step("first pad's press seen", ButtonSeen(0, 1, true));
    script.Step(
        "A blue from the first pad", Colour(SLOT_A, "blue"), [&] { Pads().SetButton(m_first, 1, false); },
        POLL_MS + SLACK_MS);
    script.Step("first pad's release seen", ButtonSeen(0, 1, false));
    script.Step("A green again", Colour(SLOT_A, "green"), {}, POLL_MS + SLACK_MS);
    // A negative stick lights from -24576 on, not one step above it.
    script.Do("stick to -24575", [&] { Pads().SetAxis(m_second, 1, -24575); });
    script.Step("-24575 seen", AxisSeen(1, 1, -24575));
    // Three periods give the dialog time to poll at -24575, so a green icon afterwards means that
    // the value was seen and judged too weak.
    script.Wait(3 * POLL_MS);
    // With a limit of 0 the state has to hold right after the wait, with no further time to come
    // about.
    script.Step(
        "Up still green", Colour(SLOT_UP, "green"), [&] { Pads().SetAxis(m_second, 1, -24576); }, 0);
    script.Step("-24576 seen", AxisSeen(1, 1, -24576));
    script.Step(
        "Up blue within one poll", Colour(SLOT_UP, "blue"), [&] { Pads().SetAxis(m_second, 1, 0); },
        POLL_MS + SLACK_MS);
    script.Step("centre seen", AxisSeen(1, 1, 0));
    script.Step(
        "Up green within one poll", Colour(SLOT_UP, "green"),
        [&] { ClickIn(m_dialog, GamepadDialog::ID_CANCEL); }, POLL_MS + SLACK_MS);
    script.Run([&] { ClickGamepadBox(); });

    // A and Y, at places 6 and 9, are blue. Up has a binding too, but its stick is at rest, so it
    // stays green.
    const std::vector<std::string> expected = {"green", "red", "red", "red",  "red", "red",
                                               "blue",  "red", "red", "blue", "red", "red"};
    EXPECT_EQ(whileHeld, expected) << "A and Y share the binding; Right's text is no binding";
    // What the screen shows, not only what the button holds.
    EXPECT_TRUE(greenOnScreen);
    EXPECT_TRUE(blueOnScreen);
    EXPECT_FALSE(m_frame->m_gamepadCheck->IsChecked());
    EXPECT_EQ(Bindings(), m_before);
}

// Two captures are made in one visit to the assignment dialog. They must gather in its working
// copy and reach the record together on Okay.
TEST_F(GamepadDialogs, CapturedButtonAndStickReachTheRecordOnOkay)
{
    m_prefs.gamepadBindings[SLOT_X] = "button 7";
    m_prefs.gamepadBindings[SLOT_RIGHT] = "Button 1"; // hand-edited, kept as it is
    Open();
    std::vector<wxString> mapAfterCaptures;
    std::string colourB;
    std::string colourUp;
    Script script;
    script.Step("assignment dialog", DialogOpen(), [&] { ClickIn(m_dialog, GamepadDialog::ID_B); });
    script.Step("capture dialog for B", CaptureOpen(),
                [&]
                {
                    // Takes the first child for the prompt. The cast is unchecked, so the prompt
                    // must remain the first control created in the capture dialog.
                    EXPECT_TRUE(
                        static_cast<wxStaticText*>(m_capture->GetChildren()[0])->GetLabel().EndsWith(": B"));
                    // A button and a stick in the same tick: the button wins.
                    Pads().SetButton(m_second, 2, true);
                    // The stick would be taken as "stick 0 +" if it won, so the text expected next
                    // tells the two apart.
                    Pads().SetAxis(m_first, 0, 32767);
                });
    script.Step("button 2 shown", CaptureShows("button 2"),
                [&]
                {
                    Pads().SetButton(m_second, 2, false);
                    Pads().SetAxis(m_first, 0, 0);
                });
    script.Step("release seen", ButtonSeen(1, 2, false));
    // Two polls with nothing held: the capture must keep the last input and not fall back to an
    // empty one.
    script.Wait(2 * POLL_MS);
    script.Step(
        "capture kept after release", CaptureShows("button 2"),
        [&] { ClickIn(m_capture, GamepadButtonDialog::ID_OKAY); }, 0);
    script.Step(
        "capture dialog gone", [&] { return !Shown<GamepadButtonDialog>(); },
        [&]
        {
            colourB = ColourName(m_dialog, SLOT_B);
            // Held when the dialog opens: it counts only once released, and
            // then from where it was released. With the window's polling held
            // back, only the dialog's own update at opening can have seen it.
            m_frame->m_timer.Stop();
            // Pushed before the click that opens the capture dialog, while the window's timer is
            // stopped.
            Pads().SetAxis(m_first, 3, 32767);
            ClickIn(m_dialog, GamepadDialog::ID_UP);
        });
    // The timer must run again, or no later movement of the stick would be noticed.
    script.Step("capture dialog for Up", CaptureOpen(), [&] { m_frame->m_timer.Start(100); });
    script.Wait(3 * POLL_MS);
    script.Step(
        "held stick not taken", CaptureShows(""), [&] { Pads().SetAxis(m_first, 3, 0); }, 0);
    script.Step("release seen", AxisSeen(0, 3, 0));
    script.Wait(3 * POLL_MS);
    // Coming back to the centre is no input of its own. The new push goes the other way, so that
    // "stick 3 -" cannot stem from the first one.
    script.Step(
        "release not taken", CaptureShows(""), [&] { Pads().SetAxis(m_first, 3, -32768); }, 0);
    script.Step("a new push taken", CaptureShows("stick 3 -"),
                [&] { ClickIn(m_capture, GamepadButtonDialog::ID_OKAY); });
    script.Step(
        "capture dialog gone", [&] { return !Shown<GamepadButtonDialog>(); },
        [&]
        {
            colourUp = ColourName(m_dialog, SLOT_UP);
            // A copy of the dialog's working bindings, taken before Okay closes it, to be compared
            // with the record afterwards.
            mapAfterCaptures.assign(std::begin(m_dialog->m_map), std::end(m_dialog->m_map));
            EXPECT_EQ(Bindings(), m_before) << "the record changed before Okay";
            ClickIn(m_dialog, GamepadDialog::ID_OKAY);
        });
    script.Run([&] { ClickGamepadBox(); });

    EXPECT_EQ(colourB, "green");
    EXPECT_EQ(colourUp, "green");
    std::vector<wxString> expected = m_before;
    expected[SLOT_B] = "button 2";
    expected[SLOT_UP] = "stick 3 -";
    EXPECT_EQ(mapAfterCaptures, expected);
    EXPECT_EQ(Bindings(), expected);
    EXPECT_EQ(m_prefs.gamepadBindings[SLOT_RIGHT], "Button 1");
    EXPECT_TRUE(m_frame->m_gamepadCheck->IsChecked());
}

namespace
{
// One way to close a dialog, shared by the tests of both dialogs. The id of the Cancel button
// differs between them and is passed in; the other two ways ignore it.
struct Dismissal
{
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*dismiss)(wxDialog* dialog, int cancelId);
};

// Escape is sent as a key press to whatever has the keyboard focus, not to the dialog passed in,
// so that dialog must hold the focus by then.
const Dismissal dismissals[] = {
    {"Cancel", [](wxDialog* dialog, int cancelId) { Click(dialog->FindWindow(cancelId)); }},
    {"close box", [](wxDialog* dialog, int) { ClickCloseBox(dialog); }},
    {"Escape", [](wxDialog*, int) { wxUIActionSimulator().Char(WXK_ESCAPE); }},
};
} // namespace

// The rounds share one window: each has to leave the box unticked, or the next click would untick
// it and open nothing.
TEST_F(GamepadDialogs, CancelAndCloseBoxDropTheWorkingCopyAndUntick)
{
    m_prefs.gamepadBindings[SLOT_START] = "button 3";
    Open();
    for (const Dismissal& way : dismissals)
    {
        SCOPED_TRACE(way.name);
        Script script;
        script.Step("assignment dialog", DialogOpen(), [&] { ClickIn(m_dialog, GamepadDialog::ID_START); });
        script.Step("capture dialog", CaptureOpen(), [&] { Pads().SetButton(m_first, 5, true); });
        script.Step("button 5 shown", CaptureShows("button 5"),
                    [&]
                    {
                        // Released before the dialog closes, so that the button is up when the
                        // next round wants a new press.
                        Pads().SetButton(m_first, 5, false);
                        ClickIn(m_capture, GamepadButtonDialog::ID_OKAY);
                    });
        script.Step(
            "capture accepted", [&] { return !Shown<GamepadButtonDialog>(); },
            [&]
            {
                // Shows that the working copy did change. Without this, an unchanged record would
                // prove nothing about dismissing the dialog.
                EXPECT_EQ(m_dialog->m_map[SLOT_START], "button 5");
                way.dismiss(m_dialog, GamepadDialog::ID_CANCEL);
            });
        script.Run([&] { ClickGamepadBox(); });

        EXPECT_EQ(Bindings(), m_before);
        EXPECT_FALSE(m_frame->m_gamepadCheck->IsChecked());
        EXPECT_FALSE(Shown<GamepadDialog>());
    }
}

// Here the capture is dismissed but the assignment dialog is confirmed. Okay writes the working
// copy to the record, so a slot changed by the dropped capture would show up there.
TEST_F(GamepadDialogs, CancelAndCloseBoxOfTheCaptureKeepTheSlot)
{
    m_prefs.gamepadBindings[SLOT_BACK] = "stick 0 +";
    Open();
    for (const Dismissal& way : dismissals)
    {
        SCOPED_TRACE(way.name);
        std::string colour;
        wxString kept;
        Script script;
        script.Step("assignment dialog", DialogOpen(), [&] { ClickIn(m_dialog, GamepadDialog::ID_BACK); });
        script.Step("capture dialog", CaptureOpen(), [&] { Pads().SetButton(m_second, 3, true); });
        script.Step("button 3 shown", CaptureShows("button 3"),
                    [&]
                    {
                        Pads().SetButton(m_second, 3, false);
                        way.dismiss(m_capture, GamepadButtonDialog::ID_CANCEL);
                    });
        script.Step(
            "capture dialog gone", [&] { return !Shown<GamepadButtonDialog>(); },
            [&]
            {
                kept = m_dialog->m_map[SLOT_BACK];
                colour = ColourName(m_dialog, SLOT_BACK);
                ClickIn(m_dialog, GamepadDialog::ID_OKAY);
            });
        script.Run([&] { ClickGamepadBox(); });

        EXPECT_EQ(kept, "stick 0 +");
        EXPECT_EQ(colour, "green");
        EXPECT_EQ(Bindings(), m_before);
        // Untick, ready for the next round; ticked again, it would open the dialog.
        ASSERT_TRUE(m_frame->m_gamepadCheck->IsChecked());
        ClickGamepadBox();
        ASSERT_FALSE(m_frame->m_gamepadCheck->IsChecked());
    }
}

// A keyboard player confirms with Return: the dialog opens with the focus
// on Okay, so Return keeps the binding shown rather than clearing it.
TEST_F(GamepadDialogs, ReturnInTheCaptureDialogConfirmsWhatItShows)
{
    // With nothing pressed the text to wait for is the binding set before opening; with a press,
    // Return may be sent only once the new input is shown.
    struct ReturnCase
    {
        const char* name;
        int pressed; // a button of the first pad pressed before Return, or -1
        const char* confirmed;
    };
    const ReturnCase cases[] = {
        {"nothing pressed", -1, "button 3"},
        {"a press taken", 6, "button 6"},
    };
    m_prefs.gamepadBindings[SLOT_X] = "button 3";
    Open();
    for (const ReturnCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxString focused;
        wxString confirmed;
        Script script;
        script.Step("assignment dialog", DialogOpen(), [&] { ClickIn(m_dialog, GamepadDialog::ID_X); });
        // The call of CaptureOpen comes first because it fills m_capture. The focus must then lie
        // inside the dialog, so the action finds a focused window and the key goes to the right
        // place.
        script.Step(
            "capture dialog with the focus in it",
            [&] { return CaptureOpen()() && m_capture->IsDescendant(wxWindow::FindFocus()); },
            [&]
            {
                focused = wxWindow::FindFocus()->GetLabel();
                if (c.pressed >= 0)
                    Pads().SetButton(m_first, c.pressed, true);
            });
        script.Step("what Return confirms shown", CaptureShows(c.confirmed),
                    [&]
                    {
                        if (c.pressed >= 0)
                            Pads().SetButton(m_first, c.pressed, false);
                        wxUIActionSimulator().Char(WXK_RETURN);
                    });
        script.Step(
            "capture dialog gone", [&] { return !Shown<GamepadButtonDialog>(); },
            [&]
            {
                confirmed = m_dialog->m_map[SLOT_X];
                // Cancelled, so the record keeps "button 3" and the box is unticked: the next case
                // starts from the same state.
                ClickIn(m_dialog, GamepadDialog::ID_CANCEL);
            });
        script.Run([&] { ClickGamepadBox(); });

        EXPECT_EQ(focused, "Okay");
        EXPECT_EQ(confirmed, c.confirmed);
    }
}

// Clears twice, once the binding the slot came with and once a fresh press, and confirms the empty
// result. The binding on Down must come through untouched.
TEST_F(GamepadDialogs, ClearThenOkayEmptiesTheSlot)
{
    m_prefs.gamepadBindings[SLOT_LEFT] = "button 3";
    m_prefs.gamepadBindings[SLOT_DOWN] = "stick 1 +";
    Open();
    std::string colour;
    Script script;
    script.Step("assignment dialog", DialogOpen(), [&] { ClickIn(m_dialog, GamepadDialog::ID_LEFT); });
    script.Step("capture dialog shows the binding", CaptureOpen(),
                [&]
                {
                    EXPECT_EQ(m_capture->m_assignmentText->GetLabel(), "Current assignment: button 3");
                    ClickIn(m_capture, GamepadButtonDialog::ID_CLEAR);
                });
    // A press after Clear is taken, and Clear works again after it.
    script.Step("cleared", CaptureShows(""), [&] { Pads().SetButton(m_first, 0, true); });
    script.Step("press taken after Clear", CaptureShows("button 0"),
                [&] { Pads().SetButton(m_first, 0, false); });
    // Cleared while still held, the press would be taken again at once.
    script.Step("release seen", ButtonSeen(0, 0, false),
                [&] { ClickIn(m_capture, GamepadButtonDialog::ID_CLEAR); });
    script.Step("cleared again", CaptureShows(""));
    // Gives the polls time to bring the released button back, if they were going to, before the
    // empty text is checked again.
    script.Wait(2 * POLL_MS);
    script.Step(
        "still cleared", CaptureShows(""), [&] { ClickIn(m_capture, GamepadButtonDialog::ID_OKAY); }, 0);
    script.Step(
        "capture dialog gone", [&] { return !Shown<GamepadButtonDialog>(); },
        [&]
        {
            colour = ColourName(m_dialog, SLOT_LEFT);
            ClickIn(m_dialog, GamepadDialog::ID_OKAY);
        });
    script.Run([&] { ClickGamepadBox(); });

    EXPECT_EQ(colour, "red");
    std::vector<wxString> expected = m_before;
    // Only Left changes. An empty string is how the record holds a slot without a binding.
    expected[SLOT_LEFT] = "";
    EXPECT_EQ(Bindings(), expected);
    EXPECT_TRUE(m_frame->m_gamepadCheck->IsChecked());
}

// One input, one slot: the capture names the slot that holds the input, in
// the record's language, and Okay swaps; Cancel changes nothing.
TEST_F(GamepadDialogs, CapturingAnInputAnotherSlotHoldsSwapsOnOkay)
{
    m_prefs.language = LANGUAGE_GERMAN;
    // The two spaces still read as button 1, so the conflict has to be found by the meaning of the
    // text and not by comparing strings.
    m_prefs.gamepadBindings[SLOT_A] = "button  1"; // hand-edited spacing
    m_prefs.gamepadBindings[SLOT_B] = "button 2";
    Open();
    std::vector<wxString> notes;
    std::vector<std::string> colours;
    std::vector<wxString> afterCancel;
    auto press = [this](int button) { Pads().SetButton(m_second, button, true); };
    auto release = [this](int button) { Pads().SetButton(m_second, button, false); };
    // Reads m_capture when called, so the same lambda serves each of the capture dialogs in turn.
    auto note = [this] { return m_capture->m_takenText->GetLabel(); };
    Script script;
    script.Step("assignment dialog", DialogOpen(), [&] { ClickIn(m_dialog, GamepadDialog::ID_B); });
    script.Step("capture for B", CaptureOpen(),
                [&]
                {
                    notes.push_back(note());
                    press(1);
                });
    script.Step("button 1 shown", CaptureShows("button 1"),
                [&]
                {
                    notes.push_back(note());
                    release(1);
                    ClickIn(m_capture, GamepadButtonDialog::ID_OKAY);
                });
    script.Step(
        "capture gone", [&] { return !Shown<GamepadButtonDialog>(); },
        [&]
        {
            // At once, before any poll could have repainted them.
            colours.push_back(ColourName(m_dialog, SLOT_A));
            colours.push_back(ColourName(m_dialog, SLOT_B));
            ClickIn(m_dialog, GamepadDialog::ID_X);
        });
    // The release has to arrive before the same button is pressed again, or the press for X would
    // not count as a new one.
    script.Step("button 1 released", ButtonSeen(1, 1, false));
    script.Step("capture for X", CaptureOpen(), [&] { press(1); });
    script.Step("button 1 shown again", CaptureShows("button 1"),
                [&]
                {
                    notes.push_back(note());
                    release(1);
                    ClickIn(m_capture, GamepadButtonDialog::ID_CLEAR);
                });
    // The note must go with the input it speaks of, so both texts have to be empty at the same
    // check.
    script.Step(
        "cleared, no note", [&] { return CaptureShows("")() && note().empty(); }, [&] { press(2); }, 1000);
    script.Step("button 2 shown", CaptureShows("button 2"),
                [&]
                {
                    notes.push_back(note());
                    release(2);
                    ClickIn(m_capture, GamepadButtonDialog::ID_CANCEL);
                });
    script.Step(
        "cancelled", [&] { return !Shown<GamepadButtonDialog>(); },
        [&]
        {
            // Taken after X was cancelled, so it must still show the swap between A and B and
            // nothing of X's captures.
            afterCancel.assign(std::begin(m_dialog->m_map), std::end(m_dialog->m_map));
            colours.push_back(ColourName(m_dialog, SLOT_X));
            ClickIn(m_dialog, GamepadDialog::ID_Y);
        });
    script.Step("button 2 released", ButtonSeen(1, 2, false));
    script.Step("capture for Y", CaptureOpen(), [&] { press(2); });
    script.Step("button 2 shown for Y", CaptureShows("button 2"),
                [&]
                {
                    release(2);
                    ClickIn(m_capture, GamepadButtonDialog::ID_OKAY);
                });
    script.Step(
        "capture for Y gone", [&] { return !Shown<GamepadButtonDialog>(); },
        [&]
        {
            // Y had nothing to give: A is left without a binding.
            colours.push_back(ColourName(m_dialog, SLOT_A));
            colours.push_back(ColourName(m_dialog, SLOT_Y));
            ClickIn(m_dialog, GamepadDialog::ID_OKAY);
        });
    script.Run([&] { ClickGamepadBox(); });

    // Each note says what Okay will do: B has button 2 to give A; X has
    // nothing to give.
    const std::vector<wxString> expectedNotes = {"",
                                                 L"Bereits A zugewiesen. OK tauscht sie: A erhält Taste 2.",
                                                 L"Bereits B zugewiesen. OK lässt B ohne Zuweisung.",
                                                 L"Bereits A zugewiesen. OK lässt A ohne Zuweisung."};
    EXPECT_EQ(notes, expectedNotes);
    // In the order they were taken: A and B after the swap, X after Cancel, then A and Y after Y
    // took button 2.
    const std::vector<std::string> expectedColours = {"green", "green", "red", "red", "green"};
    EXPECT_EQ(colours, expectedColours);
    std::vector<wxString> swapped = m_before;
    swapped[SLOT_A] = "button 2";
    swapped[SLOT_B] = "button 1";
    EXPECT_EQ(afterCancel, swapped);
    // Starts from the swapped state, so B keeps button 1 from the first capture while A loses
    // button 2 to Y.
    std::vector<wxString> expected = swapped;
    expected[SLOT_A] = "";
    expected[SLOT_Y] = "button 2";
    EXPECT_EQ(Bindings(), expected);
}

// Starts with the box ticked, so the click unticks it. The valid binding on A must remain in the
// record.
TEST_F(GamepadDialogs, UntickingOpensNothing)
{
    m_prefs.useGamepad = true;
    m_prefs.gamepadBindings[SLOT_A] = "button 1";
    Open();
    ASSERT_TRUE(m_frame->m_gamepadCheck->IsChecked());
    // Created after the window is open, so what it records comes from the click below.
    ModalRecorder recorder;
    ClickGamepadBox();
    // Leaves time for a dialog that is opened by a later event and not by the click itself.
    Pump(200);
    EXPECT_TRUE(recorder.shown.empty());
    EXPECT_FALSE(m_frame->m_gamepadCheck->IsChecked());
    EXPECT_EQ(Bindings(), m_before);
}
