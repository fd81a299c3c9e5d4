// The launcher window in-process: construction from prepared records, the
// language switch, the Fullscreen box and Cancel, through real input.
#include "ui/accessible.h"
#include "settings/paths.h"
#include "tests/support/gui/showntexts.h"
#include "tests/support/testutil.h"
#include "tests/support/gui/windowtest.h"
#include "windows/gamepadbuttondialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

// The height of this run's screen: 1200 pixels for most runs; the runs at
// the banner's edge ask their X server for 600 and 601 and say so in
// MORVANE_SCREEN_HEIGHT.
int ScreenHeight()
{
    const int height = wxDisplay(0u).GetGeometry().GetHeight();
    if (const char* asked = std::getenv("MORVANE_SCREEN_HEIGHT"))
    {
        EXPECT_EQ(height, std::atoi(asked)) << "the X server's screen is not the one the run asked for";
    }
    return height;
}

std::vector<wxString> Entries(wxChoice* combo)
{
    std::vector<wxString> entries;
    for (unsigned i = 0; i < combo->GetCount(); ++i)
        entries.push_back(combo->GetString(i));
    return entries;
}

// "Automatic" in the given language, then the modes.
std::vector<wxString> ResolutionEntries(int language, const std::vector<wxString>& modes)
{
    std::vector<wxString> entries{ExpectedTexts()[language].automatic};
    entries.insert(entries.end(), modes.begin(), modes.end());
    return entries;
}

// Every text the window shows, as it should read in one language.
void ExpectTextsIn(LauncherFrame* frame, int language)
{
    const ShownTexts& expected = ExpectedTexts()[language];
    SCOPED_TRACE(expected.code.utf8_str());
    EXPECT_EQ(frame->GetTitle(), expected.title);
    EXPECT_EQ(frame->m_languageLabel->GetLabel(), expected.languageLabel);
    EXPECT_EQ(frame->m_resolutionLabel->GetLabel(), expected.resolutionLabel);
    EXPECT_EQ(frame->m_parametersLabel->GetLabel(), expected.parametersLabel);
    EXPECT_EQ(frame->m_fullscreenCheck->GetLabel(), expected.fullscreen);
    EXPECT_EQ(frame->m_vsyncCheck->GetLabel(), expected.vsync);
    EXPECT_EQ(frame->m_postProcessCheck->GetLabel(), expected.postProcess);
    EXPECT_EQ(frame->m_gamepadCheck->GetLabel(), expected.gamepad);
    EXPECT_EQ(frame->m_launchButton->GetLabel(), expected.launch);
    EXPECT_EQ(frame->m_cancelButton->GetLabel(), expected.cancel);
    ASSERT_GT(frame->m_resolutionCombo->GetCount(), 0u);
    EXPECT_EQ(frame->m_resolutionCombo->GetString(0), expected.automatic);

    // The same in every language.
    for (wxStaticBox* box : {frame->m_languageBox, frame->m_graphicsBox, frame->m_parametersBox})
        EXPECT_EQ(box->GetLabel(), "");
    EXPECT_EQ(Entries(frame->m_languageCombo), LanguageNames());
}

wxWindow* PanelOf(LauncherFrame* frame)
{
    return frame->m_languageBox->GetParent();
}

wxStaticBitmap* BannerOf(LauncherFrame* frame)
{
    return dynamic_cast<wxStaticBitmap*>(PanelOf(frame)->GetChildren().GetFirst()->GetData());
}

// The controls of the window in the order they are created in.
std::vector<wxWindow*> Controls(LauncherFrame* frame)
{
    return {frame->m_languageBox,     frame->m_languageLabel,   frame->m_languageCombo,
            frame->m_graphicsBox,     frame->m_resolutionLabel, frame->m_resolutionCombo,
            frame->m_fullscreenCheck, frame->m_vsyncCheck,      frame->m_postProcessCheck,
            frame->m_gamepadCheck,    frame->m_parametersBox,   frame->m_parametersLabel,
            frame->m_parametersText,  frame->m_launchButton,    frame->m_cancelButton};
}

// The control that has the keyboard focus, or holds it inside (a list has
// it on the toolkit's button within).
wxWindow* KeyboardFocus(LauncherFrame* frame)
{
    for (wxWindow* control : Controls(frame))
    {
        if (HoldsKeyboardFocus(control))
            return control;
    }
    return nullptr;
}

// The sizes of the icons in the window's _NET_WM_ICON, as a window manager
// reads them; none before the window is realized.
std::vector<int> WindowIconSizes(wxWindow* window)
{
    std::vector<int> sizes;
    GdkWindow* gdkWindow = gtk_widget_get_window(window->GetHandle());
    if (!gdkWindow)
        return sizes;
    Display* display = GDK_WINDOW_XDISPLAY(gdkWindow);
    Atom type;
    int format;
    unsigned long count;
    unsigned long after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, GDK_WINDOW_XID(gdkWindow), XInternAtom(display, "_NET_WM_ICON", False), 0,
                           1 << 20, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && format == 32)
    {
        // Width, height, then the pixels, for each icon.
        const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long at = 0; at + 2 <= count; at += 2 + values[at] * values[at + 1])
        {
            EXPECT_EQ(values[at], values[at + 1]) << "an icon that is not square";
            sizes.push_back(static_cast<int>(values[at]));
        }
    }
    if (data)
        XFree(data);
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

} // namespace

using WindowConstruction = LauncherWindowTest;

// The title bar's and the task bar's sizes are there when the window is
// mapped; the larger ones follow once it has been drawn. The end-to-end
// test holds the pictures against the package's PNGs.
TEST_F(WindowConstruction, SmallIconsFromTheMapOnAndEverySizeOnceDrawn)
{
    const std::vector<int> first{16, 22, 24, 32, 48};
    const std::vector<int> every{16, 22, 24, 32, 48, 64, 128};
    StartSdl();
    LauncherFrame* frame = new LauncherFrame(CurrentText(TEXT_LAUNCHER));
    m_frame = frame;
    EXPECT_EQ(WindowIconSizes(frame), std::vector<int>{});
    // Realized and asked to be mapped; the toolkit's loop has not run yet.
    frame->Show(true);
    EXPECT_EQ(WindowIconSizes(frame), first);
    EXPECT_TRUE(PumpUntil([&] { return WindowIconSizes(frame) == every; }))
        << testing::PrintToString(WindowIconSizes(frame));
}

// Where no window manager gives it the focus, the window takes it: the
// keys and the pad reach it wherever the pointer lies.
TEST_F(WindowConstruction, ActiveWithoutAWindowManagerWhereverThePointerLies)
{
    wxUIActionSimulator sim;
    sim.MouseMove(1, 1);
    Pump(50);
    LauncherFrame* frame = Open();
    ASSERT_FALSE(frame->GetScreenRect().Contains(wxGetMousePosition()));
    EXPECT_TRUE(PumpUntil([frame] { return frame->IsActive(); }, 1000));
}

// Every language is a row of the fixture.
TEST_F(WindowConstruction, TextsInTheStoredLanguage)
{
    ASSERT_EQ(ExpectedTexts().size(), static_cast<size_t>(LANGUAGE_COUNT));
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        m_prefs.language = language;
        LauncherFrame* frame = Open();
        ExpectTextsIn(frame, language);
        EXPECT_EQ(frame->m_languageCombo->GetSelection(), language);
        EXPECT_EQ(frame->m_languageCombo->GetStringSelection(), ExpectedTexts()[language].name);
        CloseWindow();
    }
}

TEST_F(WindowConstruction, BannerOnlyOnScreensTallerThan600)
{
    LauncherFrame* frame = Open();
    wxStaticBitmap* banner = BannerOf(frame);
    if (ScreenHeight() <= 600)
    {
        EXPECT_EQ(banner, nullptr) << DescribeChildren(frame).utf8_str();
        EXPECT_EQ(PanelOf(frame)->GetChildren().GetFirst()->GetData(), frame->m_languageBox);
        EXPECT_EQ(frame->m_languageBox->GetRect().GetTop(), 10);
        // No empty place kept for it either: the three groups and the buttons.
        EXPECT_EQ(frame->m_topSizer->GetItemCount(), 4u);
        return;
    }
    ASSERT_NE(banner, nullptr) << DescribeChildren(frame).utf8_str();
    EXPECT_EQ(banner->GetSize(), wxSize(400, 111));
    EXPECT_EQ(frame->m_topSizer->GetItemCount(), 5u);
    // Centred above the language group.
    const wxRect rect = banner->GetRect();
    EXPECT_NEAR(rect.GetLeft() + rect.GetWidth() / 2.0, PanelOf(frame)->GetClientSize().GetWidth() / 2.0,
                1.0);
    EXPECT_EQ(rect.GetTop(), 10);
    EXPECT_EQ(frame->m_languageBox->GetRect().GetTop(), rect.GetBottom() + 1 + 10);
}

TEST_F(WindowConstruction, HoldsExactlyThePanelTheBannerAndTheControlsInOrder)
{
    LauncherFrame* frame = Open();
    SCOPED_TRACE(DescribeChildren(frame).utf8_str());

    ASSERT_EQ(frame->GetChildren().GetCount(), 1u);
    wxWindow* panel = frame->GetChildren().GetFirst()->GetData();
    EXPECT_NE(dynamic_cast<wxPanel*>(panel), nullptr);
    EXPECT_EQ(PanelOf(frame), panel);

    std::vector<wxWindow*> expected = Controls(frame);
    if (ScreenHeight() > 600)
    {
        ASSERT_NE(BannerOf(frame), nullptr);
        expected.insert(expected.begin(), BannerOf(frame));
    }
    const wxWindowList& children = panel->GetChildren();
    EXPECT_EQ(std::vector<wxWindow*>(children.begin(), children.end()), expected);
    for (wxWindow* child : children)
        EXPECT_TRUE(child->GetChildren().IsEmpty()) << child->GetClassInfo()->GetClassName();
}

TEST_F(WindowConstruction, IdsAndStyles)
{
    LauncherFrame* frame = Open();
    EXPECT_EQ(frame->m_launchButton->GetId(), ID_LAUNCH);
    EXPECT_EQ(frame->m_cancelButton->GetId(), ID_CANCEL);
    EXPECT_EQ(frame->m_fullscreenCheck->GetId(), ID_FULLSCREEN);
    EXPECT_EQ(frame->m_gamepadCheck->GetId(), ID_GAMEPAD);
    EXPECT_EQ(frame->m_languageCombo->GetId(), ID_LANGUAGE);
    EXPECT_EQ(frame->m_timer.GetId(), ID_TIMER);
    // Without a joystick the timer has nothing to poll (timer_test.cpp
    // checks its period and repetition with joysticks).
    EXPECT_FALSE(frame->m_timer.IsRunning());

    // Every other window takes a toolkit id, which never meets ours.
    const std::vector<wxWindow*> ownIds = {frame->m_launchButton, frame->m_cancelButton,
                                           frame->m_fullscreenCheck, frame->m_gamepadCheck,
                                           frame->m_languageCombo};
    for (wxWindow* window : Controls(frame))
    {
        if (std::find(ownIds.begin(), ownIds.end(), window) == ownIds.end())
        {
            EXPECT_LT(window->GetId(), 0) << window->GetClassInfo()->GetClassName();
        }
    }
    EXPECT_LT(frame->GetId(), 0);
    EXPECT_LT(PanelOf(frame)->GetId(), 0);

    // Nothing can be typed into either list.
    EXPECT_FALSE(gtk_combo_box_get_has_entry(GTK_COMBO_BOX(frame->m_languageCombo->GetHandle())));
    EXPECT_FALSE(gtk_combo_box_get_has_entry(GTK_COMBO_BOX(frame->m_resolutionCombo->GetHandle())));
    EXPECT_FALSE(frame->m_parametersText->IsMultiLine());
    for (wxCheckBox* check :
         {frame->m_fullscreenCheck, frame->m_vsyncCheck, frame->m_postProcessCheck, frame->m_gamepadCheck})
        EXPECT_FALSE(check->Is3State());
    EXPECT_TRUE(PanelOf(frame)->HasFlag(wxTAB_TRAVERSAL));
    EXPECT_EQ(frame->GetDefaultItem(), nullptr);
}

TEST_F(WindowConstruction, FixedSizeCentredAndFittedToItsContent)
{
    LauncherFrame* frame = Open();
    const long style = frame->GetWindowStyleFlag();
    EXPECT_EQ(style & (wxRESIZE_BORDER | wxMAXIMIZE_BOX), 0) << std::hex << style;
    EXPECT_EQ(style & (wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX),
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX)
        << std::hex << style;

    EXPECT_EQ(frame->GetClientSize(), frame->m_topSizer->GetMinSize());
    EXPECT_EQ(PanelOf(frame)->GetSize(), frame->GetClientSize());

    const wxRect screen = wxDisplay(0u).GetClientArea();
    const wxRect window = frame->GetScreenRect();
    EXPECT_NEAR(window.GetLeft() + window.GetWidth() / 2.0, screen.GetLeft() + screen.GetWidth() / 2.0, 1.0);
    EXPECT_NEAR(window.GetTop() + window.GetHeight() / 2.0, screen.GetTop() + screen.GetHeight() / 2.0, 1.0);

    // The groups span the window inside a 10 pixel margin, one below the
    // other, and the buttons' row ends at the bottom margin.
    const int width = frame->GetClientSize().GetWidth();
    int top = ScreenHeight() > 600 ? BannerOf(frame)->GetRect().GetBottom() + 1 : 0;
    for (wxStaticBox* box : {frame->m_languageBox, frame->m_graphicsBox, frame->m_parametersBox})
    {
        const wxRect rect = box->GetRect();
        EXPECT_EQ(rect.GetLeft(), 10);
        EXPECT_EQ(rect.GetWidth(), width - 20);
        EXPECT_EQ(rect.GetTop(), top + 10);
        top = rect.GetBottom() + 1;
    }
    const wxRect launch = frame->m_launchButton->GetRect();
    const wxRect cancel = frame->m_cancelButton->GetRect();
    EXPECT_EQ(launch.GetLeft(), 14);
    EXPECT_EQ(cancel.GetLeft(), launch.GetRight() + 1 + 4);
    EXPECT_EQ(cancel.GetRight() + 1, width - 14);
    EXPECT_EQ(std::max(launch.GetBottom(), cancel.GetBottom()) + 1, frame->GetClientSize().GetHeight() - 10);

    // Fullscreen, VSync on the first row of the grid; Post Process, Gamepad on the second.
    const wxRect fullscreen = frame->m_fullscreenCheck->GetRect();
    EXPECT_EQ(frame->m_vsyncCheck->GetRect().GetTop(), fullscreen.GetTop());
    EXPECT_GT(frame->m_vsyncCheck->GetRect().GetLeft(), fullscreen.GetRight());
    EXPECT_EQ(frame->m_postProcessCheck->GetRect().GetLeft(), fullscreen.GetLeft());
    EXPECT_GT(frame->m_postProcessCheck->GetRect().GetTop(), fullscreen.GetBottom());
    EXPECT_EQ(frame->m_gamepadCheck->GetRect().GetTop(), frame->m_postProcessCheck->GetRect().GetTop());
    EXPECT_EQ(frame->m_gamepadCheck->GetRect().GetLeft(), frame->m_vsyncCheck->GetRect().GetLeft());

    for (wxWindow* control : Controls(frame))
        EXPECT_TRUE(wxRect(PanelOf(frame)->GetClientSize()).Contains(control->GetRect()))
            << control->GetClassInfo()->GetClassName();
}

TEST_F(WindowConstruction, ChecksFromTheRecordAndNoGamepadWithoutJoysticks)
{
    struct Case
    {
        bool fullscreen, vsync, postProcess;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, true, false}})
    {
        m_prefs.fullscreen = c.fullscreen;
        m_prefs.vsync = c.vsync;
        m_prefs.postProcess = c.postProcess;
        m_prefs.useGamepad = true;
        LauncherFrame* frame = Open();
        ASSERT_EQ(CheckForGamepad(), 0u);
        EXPECT_EQ(frame->m_fullscreenCheck->IsChecked(), c.fullscreen);
        EXPECT_EQ(frame->m_vsyncCheck->IsChecked(), c.vsync);
        EXPECT_EQ(frame->m_postProcessCheck->IsChecked(), c.postProcess);
        EXPECT_FALSE(frame->m_gamepadCheck->IsChecked());
        EXPECT_TRUE(m_prefs.useGamepad) << "the record changed";
        CloseWindow();
    }
}

TEST_F(WindowConstruction, ResolutionListFromTheRecord)
{
    m_prefs.fullscreen = true;
    m_prefs.resolution = "";
    LauncherFrame* frame = Open();
    ASSERT_FALSE(frame->m_fullscreenModes.empty()) << "SDL listed no fullscreen mode";
    EXPECT_EQ(Entries(frame->m_resolutionCombo),
              ResolutionEntries(LANGUAGE_ENGLISH, frame->m_fullscreenModes));
    EXPECT_EQ(frame->m_resolutionCombo->GetSelection(), 0);
    const wxString mode = frame->m_windowedModes.back();
    CloseWindow();

    // Case is ignored when the stored mode is looked up.
    m_prefs.fullscreen = false;
    m_prefs.resolution = mode.Upper();
    frame = Open();
    EXPECT_EQ(Entries(frame->m_resolutionCombo), ResolutionEntries(LANGUAGE_ENGLISH, frame->m_windowedModes));
    EXPECT_EQ(frame->m_resolutionCombo->GetStringSelection(), mode);
    EXPECT_EQ(m_prefs.resolution, mode.Upper()) << "the record changed";
}

TEST_F(WindowConstruction, ParametersShownExactlyAsStored)
{
    for (const wxString& stored :
         {wxString(""), wxString("  -windowed   -log "), wxString::FromUTF8("-name \"Élodie 日本\"")})
    {
        m_prefs.arguments = stored;
        LauncherFrame* frame = Open();
        EXPECT_EQ(frame->m_parametersText->GetValue(), stored);
        EXPECT_EQ(frame->m_parametersText->GetInsertionPoint(), 0) << "the start of the text is shown";
        CloseWindow();
    }
}

// Text beyond what can be saved is not taken, and the player is told under
// the field; a stored text longer than that room is shown cut at it, and
// told the same way.
TEST_F(WindowConstruction, ParametersTakeNoMoreThanCanBeSaved)
{
    LauncherFrame* frame = Open();
    EXPECT_EQ(frame->m_argumentsNote, nullptr) << "a note with nothing to tell";
    const size_t room = ArgumentsRoom(m_prefs);
    const wxString note = wxString::Format(CurrentText(TEXT_ARGUMENTS_CUT), int(room));
    // Inserted at the cursor as typing and pasting are, through the field's
    // own editing: an insertion that would not fit is refused.
    wxTextCtrl* field = frame->m_parametersText;
    field->SetFocus();
    field->WriteText(wxString('&', room + 100));
    EXPECT_EQ(field->GetValue().length(), 0u);
    ASSERT_NE(frame->m_argumentsNote, nullptr) << "a refused paste told nothing";
    EXPECT_TRUE(frame->m_argumentsNote->IsShown());
    wxString shown = frame->m_argumentsNote->GetLabel();
    shown.Replace("\n", " ");
    EXPECT_EQ(shown, note);
    EXPECT_GE(frame->GetClientSize().GetHeight(), frame->m_argumentsNote->GetRect().GetBottom())
        << "the window does not hold the note";
    field->WriteText(wxString('&', room - 1));
    field->WriteText("&&");
    EXPECT_EQ(field->GetValue().length(), room - 1);
    field->WriteText("&");
    field->WriteText("&");
    EXPECT_EQ(field->GetValue().length(), room);
    frame->UpdatePreferences();
    EXPECT_LE(PreferencesDocument(*globals).size(), size_t(MAX_SETTINGS_FILE_SIZE));
    CloseWindow();

    m_prefs.language = LANGUAGE_GERMAN;
    m_prefs.arguments = wxString('a', room + 1000);
    frame = Open();
    EXPECT_EQ(frame->m_parametersText->GetValue(), m_prefs.arguments.Left(room));
    ASSERT_NE(frame->m_argumentsNote, nullptr) << "a cut text told nothing";
    shown = frame->m_argumentsNote->GetLabel();
    shown.Replace("\n", " ");
    EXPECT_EQ(shown, wxString::Format(CurrentText(TEXT_ARGUMENTS_CUT), int(room)));
    frame->UpdatePreferences();
    wxString reason;
    EXPECT_LE(PreferencesDocumentSize(*globals), size_t(MAX_SETTINGS_FILE_SIZE));
    CloseWindow();
}

// A line too long to lay out before the window shows goes into the field
// once the window has drawn itself: a save before that keeps it whole, and
// its coming counts as no change of the player's.
TEST_F(WindowConstruction, ALongStoredLineKeptWholeBeforeAndAfterTheFirstPaint)
{
    wxString line;
    while (line.length() < 5000)
        line += wxString::FromUTF8("-nom=\"Élodie 日本\" ");
    m_prefs.arguments = line;
    StartSdl();
    LauncherFrame* frame = new LauncherFrame(CurrentText(TEXT_LAUNCHER));
    m_frame = frame;
    EXPECT_EQ(frame->m_startChoices.arguments, line);
    frame->UpdatePreferences();
    EXPECT_EQ(globals->arguments, line) << "saved before the window was drawn";
    EXPECT_EQ(frame->m_parametersText->GetValue(), line);
    CloseWindow();

    globals->arguments = line;
    frame = Open();
    EXPECT_TRUE(PumpUntil([&] { return frame->m_parametersText->GetValue() == line; }))
        << frame->m_parametersText->GetValue().length() << " characters shown";
    EXPECT_EQ(frame->m_parametersText->GetInsertionPoint(), 0) << "the start of the text is shown";
    EXPECT_TRUE(SameChoices(frame->Choices(), frame->m_startChoices));
}

// Tab visits the controls a player can use in creation order.
TEST_F(WindowConstruction, TabFollowsTheCreationOrder)
{
    LauncherFrame* frame = Open();
    const std::vector<wxWindow*> expected = {
        frame->m_languageCombo,    frame->m_resolutionCombo, frame->m_fullscreenCheck, frame->m_vsyncCheck,
        frame->m_postProcessCheck, frame->m_gamepadCheck,    frame->m_parametersText,  frame->m_launchButton,
        frame->m_cancelButton,     frame->m_languageCombo};
    frame->m_languageCombo->SetFocus();
    Pump(20);
    std::vector<wxWindow*> visited = {KeyboardFocus(frame)};
    wxUIActionSimulator sim;
    for (int presses = 0; presses < 20 && visited.size() < expected.size(); ++presses)
    {
        sim.Char(WXK_TAB);
        Pump(20);
        wxWindow* focus = KeyboardFocus(frame);
        if (focus && focus != visited.back())
            visited.push_back(focus);
    }
    EXPECT_EQ(visited, expected);
}

// A list is one Tab stop.
TEST_F(WindowConstruction, EachListIsOneTabStop)
{
    LauncherFrame* frame = Open();
    const std::vector<wxWindow*> expected = {frame->m_resolutionCombo, frame->m_fullscreenCheck,
                                             frame->m_vsyncCheck};
    frame->m_languageCombo->SetFocus();
    Pump(20);
    wxUIActionSimulator sim;
    for (wxWindow* next : expected)
    {
        sim.Char(WXK_TAB);
        Pump(20);
        // Each press moves on: none lands on a second stop inside the list.
        EXPECT_EQ(KeyboardFocus(frame), next);
    }
}

// Space ticks and unticks the focused check box, as a click would, with its
// event (Fullscreen swaps the lists); Return clicks the focused button.
TEST_F(WindowConstruction, SpaceTogglesAndReturnClicks)
{
    m_prefs.fullscreen = false;
    LauncherFrame* frame = Open();
    wxUIActionSimulator sim;
    for (wxCheckBox* check : {frame->m_fullscreenCheck, frame->m_vsyncCheck, frame->m_postProcessCheck})
    {
        SCOPED_TRACE(check->GetLabel().utf8_str());
        const bool before = check->IsChecked();
        check->SetFocus();
        Pump(20);
        ASSERT_EQ(wxWindow::FindFocus(), check);
        sim.Char(' ');
        Pump(50);
        EXPECT_EQ(check->IsChecked(), !before);
        sim.Char(' ');
        Pump(50);
        EXPECT_EQ(check->IsChecked(), before);
    }
    sim.Char(' ');
    Pump(50);
    EXPECT_TRUE(frame->m_postProcessCheck->IsChecked());
    frame->m_fullscreenCheck->SetFocus();
    Pump(20);
    sim.Char(' ');
    Pump(50);
    EXPECT_EQ(Entries(frame->m_resolutionCombo),
              ResolutionEntries(LANGUAGE_ENGLISH, frame->m_fullscreenModes));

    // Launch is held back here: it would start the game.
    int launches = 0;
    frame->m_launchButton->Bind(wxEVT_BUTTON, [&launches](wxCommandEvent&) { ++launches; });
    frame->m_launchButton->SetFocus();
    Pump(20);
    sim.Char(WXK_RETURN);
    Pump(50);
    EXPECT_EQ(launches, 1);
    EXPECT_TRUE(m_frame);

    DialogGuard noDialog;
    frame->m_cancelButton->SetFocus();
    Pump(20);
    sim.Char(WXK_RETURN);
    Pump(100);
    EXPECT_FALSE(m_frame) << "Return on Cancel left the window open";
}

using LanguageSwitch = LauncherWindowTest;

TEST_F(LanguageSwitch, RelabelsEverythingAndKeepsTheChoices)
{
    m_prefs.language = LANGUAGE_ENGLISH;
    m_prefs.fullscreen = false;
    m_prefs.vsync = true;
    m_prefs.postProcess = false;
    LauncherFrame* frame = Open();
    ASSERT_GT(frame->m_windowedModes.size(), 2u);

    // The player's choices first, by mouse and keyboard.
    const wxString mode = frame->m_windowedModes[1];
    Choose(frame->m_resolutionCombo, mode);
    ClickOn(frame->m_vsyncCheck);
    ClickOn(frame->m_postProcessCheck);
    TypeInto(frame->m_parametersText, " -a  b ");
    ASSERT_EQ(frame->m_resolutionCombo->GetStringSelection(), mode);
    ASSERT_FALSE(frame->m_vsyncCheck->IsChecked());
    ASSERT_TRUE(frame->m_postProcessCheck->IsChecked());
    ASSERT_EQ(frame->m_parametersText->GetValue(), " -a  b ");
    const std::vector<wxString> entries = Entries(frame->m_resolutionCombo);
    const wxPoint position = frame->GetPosition();

    for (int language : {LANGUAGE_JAPANESE, LANGUAGE_FRENCH})
    {
        SCOPED_TRACE(langTable[language].utf8_str());
        const wxSize before = frame->GetClientSize();
        Choose(frame->m_languageCombo, langTable[language]);

        EXPECT_EQ(m_prefs.language, language);
        EXPECT_EQ(frame->m_languageCombo->GetSelection(), language);
        ExpectTextsIn(frame, language);
        std::vector<wxString> relabelled = entries;
        relabelled[0] = ExpectedTexts()[language].automatic;
        EXPECT_EQ(Entries(frame->m_resolutionCombo), relabelled);
        EXPECT_EQ(frame->m_resolutionCombo->GetStringSelection(), mode);
        EXPECT_FALSE(frame->m_fullscreenCheck->IsChecked());
        EXPECT_FALSE(frame->m_vsyncCheck->IsChecked());
        EXPECT_TRUE(frame->m_postProcessCheck->IsChecked());
        EXPECT_FALSE(frame->m_gamepadCheck->IsChecked());
        EXPECT_EQ(frame->m_parametersText->GetValue(), " -a  b ");

        // Refitted to the new texts, where it stood. Without the banner the
        // window's width follows the texts.
        if (ScreenHeight() <= 600)
        {
            EXPECT_NE(frame->m_topSizer->GetMinSize(), before) << "the texts did not change the layout";
        }
        EXPECT_EQ(frame->GetClientSize(), frame->m_topSizer->GetMinSize());
        EXPECT_EQ(frame->GetPosition(), position);
    }

    // Only the language reached the record.
    EXPECT_EQ(m_prefs.resolution, "");
    EXPECT_TRUE(m_prefs.vsync);
    EXPECT_FALSE(m_prefs.postProcess);
    EXPECT_EQ(m_prefs.arguments, "");
}

// Each switch leaves every control where the layout puts it and at least
// as large as its texts need, also when the window keeps its size.
TEST_F(LanguageSwitch, LeavesTheWindowLaidOut)
{
    // The banner holds the width, so most switches keep the window's size.
    LauncherFrame* frame = Open();
    ASSERT_GT(ScreenHeight(), 600);
    wxWindow* panel = PanelOf(frame);
    for (int language : {LANGUAGE_GERMAN, LANGUAGE_SPANISH, LANGUAGE_PORTUGUESE, LANGUAGE_ITALIAN,
                         LANGUAGE_KOREAN, LANGUAGE_TCHINESE, LANGUAGE_ENGLISH})
    {
        SCOPED_TRACE(langTable[language].utf8_str());
        Choose(frame->m_languageCombo, langTable[language]);
        ASSERT_EQ(m_prefs.language, language);
        EXPECT_EQ(frame->GetClientSize(), frame->m_topSizer->GetMinSize());

        std::vector<wxRect> shown;
        for (wxWindow* control : Controls(frame))
            shown.push_back(control->GetRect());
        panel->Layout();
        Pump(20);
        const std::vector<wxWindow*> controls = Controls(frame);
        for (size_t i = 0; i < controls.size(); ++i)
        {
            EXPECT_EQ(shown[i], controls[i]->GetRect())
                << controls[i]->GetClassInfo()->GetClassName() << " " << controls[i]->GetLabel().utf8_str();
            EXPECT_GE(shown[i].GetWidth(), controls[i]->GetBestSize().GetWidth())
                << controls[i]->GetClassInfo()->GetClassName() << " " << controls[i]->GetLabel().utf8_str();
        }
    }
}

// The launcher runs in whatever locale the system has, the C locale here,
// in which GTK cannot write a title that is not Latin-1 into WM_NAME.
TEST_F(LanguageSwitch, LegacyWindowNameFollowsTheTitle)
{
    m_prefs.language = LANGUAGE_JAPANESE;
    LauncherFrame* frame = Open();
    EXPECT_EQ(LegacyName(frame), Text(TEXT_LAUNCHER, LANGUAGE_JAPANESE)) << "when the window is shown";
    for (int language :
         {LANGUAGE_ITALIAN, LANGUAGE_JAPANESE, LANGUAGE_KOREAN, LANGUAGE_TCHINESE, LANGUAGE_GERMAN})
    {
        SCOPED_TRACE(langTable[language].utf8_str());
        Choose(frame->m_languageCombo, langTable[language]);
        Pump(50);
        EXPECT_EQ(LegacyName(frame), Text(TEXT_LAUNCHER, language));
    }
    // A dialog is named too, when it is shown.
    m_prefs.language = LANGUAGE_KOREAN;
    GamepadButtonDialog* capture = new GamepadButtonDialog(frame, "Up", "");
    capture->Show();
    Pump(100);
    EXPECT_EQ(LegacyName(capture), Text(TEXT_LAUNCHER, LANGUAGE_KOREAN));
    capture->Destroy();
    Pump();
}

// The closed resolution box shows the selected entry; "Automatic" must read
// in the new language there too, not only in the list.
TEST_F(LanguageSwitch, ShowsAutomaticInTheNewLanguage)
{
    m_prefs.resolution = "";
    LauncherFrame* frame = Open();
    ASSERT_EQ(frame->m_resolutionCombo->GetSelection(), 0);
    for (int language : {LANGUAGE_KOREAN, LANGUAGE_FRENCH})
    {
        SCOPED_TRACE(langTable[language].utf8_str());
        Choose(frame->m_languageCombo, langTable[language]);
        EXPECT_EQ(frame->m_resolutionCombo->GetSelection(), 0);
        EXPECT_EQ(frame->m_resolutionCombo->GetStringSelection(), ExpectedTexts()[language].automatic);
    }
}

using FullscreenBox = LauncherWindowTest;

TEST_F(FullscreenBox, SwapsTheListsAndKeepsTheMode)
{
    m_prefs.fullscreen = true;
    LauncherFrame* frame = Open();
    ASSERT_FALSE(frame->m_fullscreenModes.empty()) << "SDL listed no fullscreen mode";
    // Every fullscreen mode is offered for windowed play too.
    const wxString mode = frame->m_fullscreenModes.front();
    Choose(frame->m_resolutionCombo, mode);

    ClickOn(frame->m_fullscreenCheck);
    EXPECT_FALSE(frame->m_fullscreenCheck->IsChecked());
    EXPECT_EQ(Entries(frame->m_resolutionCombo), ResolutionEntries(LANGUAGE_ENGLISH, frame->m_windowedModes));
    EXPECT_EQ(frame->m_resolutionCombo->GetStringSelection(), mode);

    ClickOn(frame->m_fullscreenCheck);
    EXPECT_TRUE(frame->m_fullscreenCheck->IsChecked());
    EXPECT_EQ(Entries(frame->m_resolutionCombo),
              ResolutionEntries(LANGUAGE_ENGLISH, frame->m_fullscreenModes));
    EXPECT_EQ(frame->m_resolutionCombo->GetStringSelection(), mode);
    EXPECT_TRUE(m_prefs.fullscreen);
    EXPECT_EQ(m_prefs.resolution, "") << "the record changed";
}

// The lists are set by hand here, so that the nearest size is known.
TEST_F(FullscreenBox, PicksTheNearestSize)
{
    const std::vector<wxString> fullscreen = {"1280x720", "1360x768", "1440x900"};
    const std::vector<wxString> windowed = {"854x480", "1280x720", "1366x768", "1400x834", "1920x1080"};
    struct Case
    {
        bool fullscreenFirst;
        const char* stored;
        std::vector<wxString> fullscreenModes;
        const char* expected; // nullptr: "Automatic"
    };
    const Case cases[] = {
        {false, "1366x768", fullscreen, "1360x768"}, // 6 against 134 and 206
        {false, "1400x834", fullscreen, "1360x768"}, // 106 twice: the smaller wins
        {false, "1920x1080", fullscreen, "1440x900"},
        {true, "1360x768", fullscreen, "1366x768"}, // back to windowed play
        {false, "1280x720", {}, nullptr},           // nothing for fullscreen
        {false, "", fullscreen, nullptr},           // "Automatic" stays
        {true, "", fullscreen, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.stored) + (c.fullscreenFirst ? " from fullscreen" : " from windowed"));
        m_prefs.fullscreen = c.fullscreenFirst;
        m_prefs.resolution = c.stored;
        LauncherFrame* frame = Open();
        frame->m_fullscreenModes = c.fullscreenModes;
        frame->m_windowedModes = windowed;
        frame->SetGraphicsSettings();
        ASSERT_EQ(frame->m_resolutionCombo->GetStringSelection(), *c.stored ? c.stored : "Automatic");

        ClickOn(frame->m_fullscreenCheck);
        ASSERT_EQ(frame->m_fullscreenCheck->IsChecked(), !c.fullscreenFirst);
        EXPECT_EQ(Entries(frame->m_resolutionCombo),
                  ResolutionEntries(LANGUAGE_ENGLISH, c.fullscreenFirst ? windowed : c.fullscreenModes));
        if (c.expected)
            EXPECT_EQ(frame->m_resolutionCombo->GetStringSelection(), c.expected);
        else
            EXPECT_EQ(frame->m_resolutionCombo->GetSelection(), 0);
        CloseWindow();
    }
}

TEST_F(FullscreenBox, KeepsAutomaticInTheCurrentLanguage)
{
    m_prefs.fullscreen = false;
    m_prefs.resolution = "";
    LauncherFrame* frame = Open();
    Choose(frame->m_languageCombo, langTable[LANGUAGE_FRENCH]);
    ASSERT_EQ(m_prefs.language, LANGUAGE_FRENCH);

    ClickOn(frame->m_fullscreenCheck);
    EXPECT_EQ(Entries(frame->m_resolutionCombo),
              ResolutionEntries(LANGUAGE_FRENCH, frame->m_fullscreenModes));
    EXPECT_EQ(frame->m_resolutionCombo->GetSelection(), 0);
    ClickOn(frame->m_fullscreenCheck);
    EXPECT_EQ(Entries(frame->m_resolutionCombo), ResolutionEntries(LANGUAGE_FRENCH, frame->m_windowedModes));
    EXPECT_EQ(frame->m_resolutionCombo->GetSelection(), 0);
    EXPECT_EQ(frame->m_resolutionCombo->GetStringSelection(), "Automatique");
}

using CancelButton = LauncherWindowTest;

// Whatever the player changed, Cancel closes the window and writes nothing.
TEST_F(CancelButton, ClosesWithoutWritingAnything)
{
    const std::string path(PreferencesPath().utf8_str());
    for (bool existing : {false, true})
    {
        SCOPED_TRACE(existing ? "with a stored file" : "without a file");
        const std::string stored = "<?xml version=\"1.0\"?>\n<preferences/>\n";
        if (existing)
            WriteFile(path, stored);
        else
            std::remove(path.c_str());
        m_prefs = Prefs();
        m_prefs.fullscreen = false;
        LauncherFrame* frame = Open();

        Choose(frame->m_languageCombo, langTable[LANGUAGE_GERMAN]);
        ClickOn(frame->m_fullscreenCheck);
        ClickOn(frame->m_vsyncCheck);
        TypeInto(frame->m_parametersText, "-changed");
        DialogGuard noDialog;
        ClickOn(frame->m_cancelButton);
        Pump(100);

        EXPECT_FALSE(m_frame) << "the window is still open";
        EXPECT_EQ(PathExists(path), existing);
        if (existing)
        {
            EXPECT_EQ(ReadFile(path), stored);
        }
        EXPECT_FALSE(m_prefs.fullscreen);
        EXPECT_TRUE(m_prefs.vsync);
        EXPECT_EQ(m_prefs.arguments, "");
    }
}
