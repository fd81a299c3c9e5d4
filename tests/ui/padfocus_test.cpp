// The couch view from the screen: the ring the pad's focus wears, measured
// in screenshots (three pixels wide at least, its pixels 3:1 against the
// same pixels unfocused), in the window and both dialogs, under the theme
// the run was started with (GTK_THEME: one run light, one dark); the
// legends and the pad's words in the dialogs opened from the pad.
#include "windows/gamepadbuttondialog.h"
#include "windows/gamepaddialog.h"
#include "gamepad/padlegend.h"
#include "ui/messagebox.h"
#include "ui/padfocus.h"
#include "tests/support/gui/dialogscript.h"
#include "tests/support/gui/windowtest.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// How far around the focused widget the screenshots reach: an outline
// may be drawn just outside it.
const int MARGIN = 5;

struct Shot
{
    int width = 0;
    int height = 0;
    std::vector<guint8> rgb;

    double Luminance(int x, int y) const
    {
        const guint8* p = &rgb[static_cast<size_t>((y * width + x) * 3)];
        auto channel = [](guint8 value)
        {
            const double c = value / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(p[0]) + 0.7152 * channel(p[1]) + 0.0722 * channel(p[2]);
    }
};

double Contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The widget GTK has given the focus, as a rectangle on the screen.
GdkRectangle FocusedRect(wxWindow* top)
{
    GtkWindow* window = GTK_WINDOW(top->GetHandle());
    GtkWidget* focus = gtk_window_get_focus(window);
    GdkRectangle rect{0, 0, 0, 0};
    if (!focus)
        return rect;
    int x = 0;
    int y = 0;
    gtk_widget_translate_coordinates(focus, GTK_WIDGET(window), 0, 0, &x, &y);
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(window)), &originX, &originY);
    rect.x = originX + x - MARGIN;
    rect.y = originY + y - MARGIN;
    rect.width = gtk_widget_get_allocated_width(focus) + 2 * MARGIN;
    rect.height = gtk_widget_get_allocated_height(focus) + 2 * MARGIN;
    return rect;
}

Shot Grab(const GdkRectangle& rect)
{
    Shot shot;
    GdkPixbuf* pixbuf =
        gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rect.x, rect.y, rect.width, rect.height);
    if (!pixbuf)
        return shot;
    shot.width = gdk_pixbuf_get_width(pixbuf);
    shot.height = gdk_pixbuf_get_height(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guint8* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < shot.height; ++y)
    {
        for (int x = 0; x < shot.width; ++x)
        {
            const guint8* p = pixels + y * stride + x * channels;
            shot.rgb.insert(shot.rgb.end(), p, p + 3);
        }
    }
    g_object_unref(pixbuf);
    return shot;
}

struct Ring
{
    // Per side (left, right, top, bottom): the run of pixels, from the
    // outside in along the side's middle, that differ 3:1 or more from the
    // same pixels unfocused, and the weakest contrast within it.
    int width[4] = {0, 0, 0, 0};
    double contrast[4] = {0, 0, 0, 0};
};

Ring Measure(const Shot& focused, const Shot& unfocused)
{
    Ring ring;
    if (focused.rgb.empty() || focused.rgb.size() != unfocused.rgb.size())
        return ring;
    const int w = focused.width;
    const int h = focused.height;
    // Start and step of each side's scan line.
    const int starts[4][2] = {{0, h / 2}, {w - 1, h / 2}, {w / 2, 0}, {w / 2, h - 1}};
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int side = 0; side < 4; ++side)
    {
        int x = starts[side][0];
        int y = starts[side][1];
        const int length = side < 2 ? w / 2 : h / 2;
        bool inRing = false;
        double weakest = 1e9;
        for (int i = 0; i < length; ++i, x += steps[side][0], y += steps[side][1])
        {
            const double c = Contrast(focused.Luminance(x, y), unfocused.Luminance(x, y));
            if (c >= 3.0)
            {
                inRing = true;
                ++ring.width[side];
                weakest = std::min(weakest, c);
            }
            else if (inRing)
                break;
        }
        ring.contrast[side] = inRing ? weakest : 0;
    }
    return ring;
}

void ExpectRing(const Ring& ring, const std::string& what)
{
    const char* sides[] = {"left", "right", "top", "bottom"};
    for (int side = 0; side < 4; ++side)
    {
        EXPECT_GE(ring.width[side], 3) << what << ", " << sides[side] << " side";
        EXPECT_GE(ring.contrast[side], 3.0) << what << ", " << sides[side] << " side";
    }
}

// The background of a window, read from its theme.
double BackgroundLuminance(wxWindow* window)
{
    GdkRGBA colour;
    GtkStyleContext* style = gtk_widget_get_style_context(window->GetHandle());
    if (!gtk_style_context_lookup_color(style, "theme_bg_color", &colour))
        return -1;
    auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.red) + 0.7152 * channel(colour.green) + 0.0722 * channel(colour.blue);
}

class PadCouchView : public LauncherWindowTest
{
protected:
    void SetUp() override
    {
        LauncherWindowTest::SetUp();
        AttachPads({{6, 12, 1}});
    }

    void OpenActive()
    {
        LauncherWindowTest::OpenActive();
        if (HasFatalFailure())
            return;
        // The run checks it got the theme it was started with.
        const char* theme = std::getenv("GTK_THEME");
        const bool dark = theme && std::strstr(theme, ":dark");
        const double background = BackgroundLuminance(m_frame);
        if (dark)
        {
            EXPECT_LT(background, 0.1) << "not the dark theme";
        }
        else
        {
            EXPECT_GT(background, 0.7) << "not the light theme";
        }
    }

    void Tap(int button)
    {
        Pads().SetButton(0, button, true);
        Pump(SEEN_MS);
        Pads().SetButton(0, button, false);
        Pump(SEEN_MS);
    }

    void TapDown()
    {
        Pads().SetHat(0, 0, HAT_DOWN);
        Pump(SEEN_MS);
        Pads().SetHat(0, 0, 0);
        Pump(SEEN_MS);
    }
};

// The focused control with its ring, then the same pixels with the focus
// on another control, far enough away that its own ring stays out.
// byPad false: as the keys move it, the theme's ring shown.
Ring RingAround(wxWindow* control, wxWindow* elsewhere, bool byPad = true)
{
    auto focus = [byPad](wxWindow* target)
    {
        if (byPad)
            return FocusForPad(target);
        target->SetFocus();
        gtk_window_set_focus_visible(GTK_WINDOW(wxGetTopLevelParent(target)->GetHandle()), TRUE);
    };
    focus(control);
    Pump(100);
    const GdkRectangle rect = FocusedRect(wxGetTopLevelParent(control));
    const Shot focused = Grab(rect);
    focus(elsewhere);
    Pump(100);
    const Shot unfocused = Grab(rect);
    return Measure(focused, unfocused);
}

bool ShowsText(wxWindow* window, const wxString& text)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (dynamic_cast<wxStaticText*>(child) && child->IsShown() && child->GetLabel() == text)
            return true;
    }
    return false;
}

} // namespace

TEST_F(PadCouchView, TheWindowsFocusWearsAWideRingUntilTheMouseOrKeyboardIsUsed)
{
    OpenActive();
    LauncherFrame* f = m_frame;
    EXPECT_FALSE(PadFocusShown(f)) << "shown before any press";
    TapDown();
    EXPECT_TRUE(PadFocusShown(f)) << "a press of the pad shows it";

    struct Case
    {
        const char* name;
        wxWindow* control;
        wxWindow* elsewhere;
    };
    const Case cases[] = {
        {"a button", f->m_launchButton, f->m_languageCombo},
        {"a check box", f->m_vsyncCheck, f->m_languageCombo},
        {"a list", f->m_resolutionCombo, f->m_languageCombo},
        {"the field", f->m_parametersText, f->m_languageCombo},
    };
    for (const Case& c : cases)
        ExpectRing(RingAround(c.control, c.elsewhere), c.name);

    // The mouse gives the window its usual ring back, the pad its own.
    ClickOn(f->m_languageLabel);
    EXPECT_FALSE(PadFocusShown(f)) << "a click leaves it";
    const Ring plain = RingAround(f->m_launchButton, f->m_languageCombo, false);
    EXPECT_LT(std::min({plain.width[0], plain.width[1], plain.width[2], plain.width[3]}), 3)
        << "the theme's own ring is as wide";
    TapDown();
    EXPECT_TRUE(PadFocusShown(f));
    wxUIActionSimulator keys;
    keys.Char(WXK_SHIFT);
    Pump(100);
    EXPECT_FALSE(PadFocusShown(f)) << "a key leaves it";
}

TEST_F(PadCouchView, TheDialogsOpenedFromThePadShowTheRingWhereItCanMoveTheLegendsAndThePadsWords)
{
    m_prefs.gamepadBindings[SLOT_X] = "button 5";
    OpenActive();
    TapDown();
    FocusForPad(m_frame->m_gamepadCheck);
    Pump(SEEN_MS);

    const int language = LANGUAGE_ENGLISH;
    GamepadDialog* dialog = nullptr;
    GamepadButtonDialog* capture = nullptr;
    GdkRectangle rect{};
    Shot focused;
    Script script;
    // A pressed on the Gamepad box long enough for a poll, then released.
    script.Wait(SEEN_MS);
    script.Do("A released", [&] { Pads().SetButton(0, 0, false); });
    script.Step(
        "assignment dialog, Up focused",
        [&]
        {
            dialog = Shown<GamepadDialog>();
            return dialog && dialog->IsActive() && wxWindow::FindFocus() == dialog->m_slots[SLOT_UP].icon;
        },
        [&]
        {
            EXPECT_TRUE(PadFocusShown(dialog));
            EXPECT_TRUE(ShowsText(dialog, wxString::Format(Text(TEXT_GAMEPAD_PAD_HELP, language), "A")));
            EXPECT_FALSE(ShowsText(dialog, Text(TEXT_GAMEPAD_HELP, language)));
            // The virtual pad is recognised: its own start is Okay.
            EXPECT_TRUE(ShowsText(
                dialog, Text(TEXT_SLOT_A, language) + " " + Text(TEXT_LEGEND_SELECT, language) + L" \u00B7 " +
                            Text(TEXT_SLOT_B, language) + " " + Text(TEXT_LEGEND_BACK, language) +
                            L" \u00B7 " + Text(TEXT_SLOT_START, language) + " " + Text(TEXT_OKAY, language) +
                            L" \u00B7 " + Text(TEXT_SLOT_Y, language) + " " + Text(TEXT_CLEAR, language)));
            rect = FocusedRect(dialog);
            focused = Grab(rect);
            FocusForPad(dialog->m_slots[SLOT_LEFT_SHOULDER].icon);
        });
    script.Wait(100);
    script.Do("icon unfocused",
              [&]
              {
                  ExpectRing(Measure(focused, Grab(rect)), "an icon");
                  FocusForPad(dialog->FindWindow(GamepadDialog::ID_OKAY));
              });
    script.Wait(100);
    script.Do("Okay focused",
              [&]
              {
                  rect = FocusedRect(dialog);
                  focused = Grab(rect);
                  FocusForPad(dialog->m_slots[SLOT_UP].icon);
              });
    script.Wait(100);
    script.Do("Okay unfocused",
              [&]
              {
                  ExpectRing(Measure(focused, Grab(rect)), "the assignment dialog's Okay");
                  Pads().SetButton(0, 0, true);
              });
    script.Step(
        "capture from the pad",
        [&]
        {
            capture = Shown<GamepadButtonDialog>();
            return capture && capture->IsActive();
        },
        [&] { Pads().SetButton(0, 0, false); });
    script.Wait(200);
    // Every press is taken there: no press reaches a button, and no ring
    // says one could.
    script.Do("capture's focus",
              [&]
              {
                  EXPECT_TRUE(capture->m_padDriven);
                  EXPECT_FALSE(PadFocusShown(capture));
                  EXPECT_FALSE(gtk_window_get_focus_visible(GTK_WINDOW(capture->GetHandle())));
                  EXPECT_EQ(wxWindow::FindFocus(), capture->FindWindow(GamepadButtonDialog::ID_OKAY));
                  EXPECT_TRUE(ShowsText(capture, Text(TEXT_LEGEND_CAPTURE, language)));
                  rect = FocusedRect(capture);
                  focused = Grab(rect);
                  capture->FindWindow(GamepadButtonDialog::ID_CLEAR)->SetFocus();
              });
    script.Wait(100);
    script.Do("capture's focus moved",
              [&]
              {
                  const Shot unfocused = Grab(rect);
                  const Ring none = Measure(focused, unfocused);
                  for (int side = 0; side < 4; ++side)
                      EXPECT_EQ(none.width[side], 0) << "a ring on the capture's Okay, side " << side;
                  // Not even the theme's thin one: focused, Okay looked as it does unfocused.
                  EXPECT_TRUE(focused.rgb == unfocused.rgb) << "the capture's Okay drawn with a ring";
                  // X's input, and Up has none to give: the note says the
                  // release leaves X without one.
                  Pads().SetButton(0, 5, true);
              });
    script.Step(
        "the note", [&] { return !capture->m_takenText->GetLabel().empty(); },
        [&]
        {
            EXPECT_EQ(capture->m_takenText->GetLabel(),
                      L"Already assigned to X.\nReleasing the input leaves X unassigned. Holding it for two "
                      L"seconds changes nothing.");
            // Left with the mouse: nothing is taken.
            Click(capture->FindWindow(GamepadButtonDialog::ID_CANCEL));
        });
    script.Step(
        "capture closed", [&] { return !Shown<GamepadButtonDialog>(); },
        [&]
        {
            Pads().SetButton(0, 5, false);
            Click(dialog->FindWindow(GamepadDialog::ID_CANCEL));
        });
    script.Run(
        [&]
        {
            Pads().SetButton(0, 0, true);
            Pump(SEEN_MS);
        });
}

// The question B asks in the assignment dialog, and a message box: the same
// ring on the focused answer, the legend below the answers.
TEST_F(PadCouchView, TheQuestionAndTheMessageBoxWearTheRingAndTheirLegend)
{
    m_prefs.gamepadBindings[SLOT_UP] = "button 5";
    OpenActive();
    TapDown();
    FocusForPad(m_frame->m_gamepadCheck);
    Pump(SEEN_MS);

    const int language = LANGUAGE_ENGLISH;
    GamepadDialog* dialog = nullptr;
    GdkRectangle rect{};
    Shot focused;
    auto answer = [](int step)
    {
        MoveInOpenMessage(step);
        Pump(0);
    };
    auto question = []
    { return OpenMessage() && gtk_window_is_active(GTK_WINDOW(OpenMessage()->GetHandle())); };
    Script script;
    script.Wait(SEEN_MS);
    script.Do("A released", [&] { Pads().SetButton(0, 0, false); });
    script.Step("assignment dialog", [&] { return (dialog = Shown<GamepadDialog>()) && dialog->IsActive(); });
    // Its first poll takes what is held as held since before.
    script.Wait(SEEN_MS);
    script.Do("Y pressed", [&] { Pads().SetButton(0, 3, true); });
    script.Wait(SEEN_MS);
    script.Do("Y released", [&] { Pads().SetButton(0, 3, false); });
    script.Step(
        "Up cleared", [&] { return dialog->m_map[SLOT_UP].empty(); }, [&] { Pads().SetButton(0, 1, true); });
    // Opened by the pad's B: the ring is on Keep at once.
    script.Step(
        "the question with the ring", [&] { return question() && PadFocusShown(OpenMessage()); },
        [&]
        {
            Pads().SetButton(0, 1, false);
            EXPECT_TRUE(ShowsText(OpenMessage(), Text(TEXT_SLOT_A, language) + " " +
                                                     Text(TEXT_LEGEND_SELECT, language) + L" \u00B7 " +
                                                     Text(TEXT_SLOT_B, language) + " " +
                                                     Text(TEXT_KEEP, language)));
        });
    script.Wait(100);
    script.Do("Keep focused",
              [&]
              {
                  rect = FocusedRect(OpenMessage());
                  focused = Grab(rect);
                  answer(1);
              });
    script.Wait(100);
    script.Do("Discard focused",
              [&]
              {
                  ExpectRing(Measure(focused, Grab(rect)), "the question's Keep");
                  rect = FocusedRect(OpenMessage());
                  focused = Grab(rect);
                  answer(-1);
              });
    script.Wait(100);
    script.Do("Keep focused again",
              [&]
              {
                  ExpectRing(Measure(focused, Grab(rect)), "the question's Discard");
                  EndOpenMessage();
              });
    script.Step(
        "kept", [&] { return !OpenMessage() && dialog->IsActive(); },
        [&] { Click(dialog->FindWindow(GamepadDialog::ID_CANCEL)); });
    script.Run(
        [&]
        {
            Pads().SetButton(0, 0, true);
            Pump(SEEN_MS);
        });

    // A message box: the ring once the pad is used there, on its one answer.
    Script message;
    message.Step("the message", [&] { return question(); });
    // Its first poll takes what is held as held since before.
    message.Wait(SEEN_MS);
    message.Do("the message polled", [&] { Pads().SetHat(0, 0, HAT_RIGHT); });
    message.Wait(SEEN_MS);
    message.Do("a press of the pad", [&] { Pads().SetHat(0, 0, 0); });
    message.Step(
        "with the ring", [&] { return PadFocusShown(OpenMessage()); },
        [&]
        {
            EXPECT_TRUE(ShowsText(OpenMessage(), Text(TEXT_SLOT_A, language) + " " +
                                                     Text(TEXT_LEGEND_SELECT, language) + L" \u00B7 " +
                                                     Text(TEXT_SLOT_B, language) + " " +
                                                     Text(TEXT_LEGEND_BACK, language)));
            rect = FocusedRect(OpenMessage());
            focused = Grab(rect);
            gtk_window_set_focus(GTK_WINDOW(OpenMessage()->GetHandle()), nullptr);
        });
    message.Wait(100);
    message.Do("unfocused",
               [&]
               {
                   ExpectRing(Measure(focused, Grab(rect)), "the message box's Okay");
                   EndOpenMessage();
               });
    message.Run([&] { ShowMessage(m_frame, Text(TEXT_NO_GAMEPADS, language)); });
}
