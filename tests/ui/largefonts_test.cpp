// Nothing cut at a large font (gui_tests_dpi15 runs these at
// GDK_DPI_SCALE=1.5): every text field is at least one line of its font
// high, and every label is given the whole size its text takes, in the
// window, both gamepad dialogs, the on-screen keyboard and the message box,
// in each of the nine
// languages. At the normal scale the same checks hold too.
#include "settings/texts.h"
#include "windows/gamepadbuttondialog.h"
#include "windows/gamepaddialog.h"
#include "gamepad/slotwords.h"
#include "tests/support/gui/windowtest.h"
#include "ui/messagebox.h"
#include "windows/keyboarddialog.h"

#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include <iterator>
#include <memory>
#include <string>

namespace
{

// The languages as Pango names them: the fonts that serve one (and so the
// line height) differ from those of another.
const char* const pangoLanguages[] = {"en", "zh-tw", "fr", "de", "it", "ja", "ko", "es", "pt"};
static_assert(std::size(pangoLanguages) == LANGUAGE_COUNT, "one Pango name per language");

std::string Named(GtkWidget* widget, PangoLayout* layout)
{
    return std::string(G_OBJECT_TYPE_NAME(widget)) + " \"" + pango_layout_get_text(layout) + "\"";
}

// One line of the widget's own font, as its Pango context measures it.
int LineHeight(GtkWidget* widget, int language)
{
    PangoContext* context = gtk_widget_get_pango_context(widget);
    PangoFontMetrics* metrics =
        pango_context_get_metrics(context, pango_context_get_font_description(context),
                                  pango_language_from_string(pangoLanguages[language]));
    const int height =
        PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics));
    pango_font_metrics_unref(metrics);
    return height;
}

void CheckLabel(GtkWidget* label)
{
    PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(label));
    if (!*pango_layout_get_text(layout))
        return;
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    GtkAllocation given;
    gtk_widget_get_allocation(label, &given);
    EXPECT_GE(given.width, width) << Named(label, layout) << " cut at the side";
    EXPECT_GE(given.height, height) << Named(label, layout) << " cut at the bottom";
}

// The entry draws its text inside its text area, and clips it there.
void CheckEntry(GtkWidget* entry, int language)
{
    GdkRectangle area;
    gtk_entry_get_text_area(GTK_ENTRY(entry), &area);
    PangoLayout* layout = gtk_entry_get_layout(GTK_ENTRY(entry));
    EXPECT_GE(area.height, LineHeight(entry, language)) << Named(entry, layout) << " lower than a line";
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    EXPECT_GE(area.height, logical.height) << Named(entry, layout) << " lower than its text";
}

// Every shown label and entry inside widget, the toolkit's inner ones (a
// button's or check box's label) included.
void CheckShown(GtkWidget* widget, int language, int& checked)
{
    if (!gtk_widget_get_mapped(widget))
        return;
    // What GTK needs for the widget, its text and the frame around it.
    int least = 0;
    gtk_widget_get_preferred_height_for_width(widget, gtk_widget_get_allocated_width(widget), &least,
                                              nullptr);
    EXPECT_GE(gtk_widget_get_allocated_height(widget), least)
        << G_OBJECT_TYPE_NAME(widget) << " lower than GTK needs";
    if (GTK_IS_LABEL(widget))
    {
        CheckLabel(widget);
        ++checked;
    }
    else if (GTK_IS_ENTRY(widget))
    {
        CheckEntry(widget, language);
        ++checked;
    }
    if (!GTK_IS_CONTAINER(widget))
        return;
    struct Walk
    {
        int language;
        int* checked;
    } walk{language, &checked};
    gtk_container_forall(
        GTK_CONTAINER(widget),
        [](GtkWidget* child, gpointer data)
        {
            Walk* w = static_cast<Walk*>(data);
            CheckShown(child, w->language, *w->checked);
        },
        &walk);
}

// At least `least` texts checked: a window not yet shown would pass empty.
void ExpectNothingCut(wxTopLevelWindow* window, int language, int least)
{
    int checked = 0;
    CheckShown(window->GetHandle(), language, checked);
    EXPECT_GE(checked, least) << "too few texts shown in " << window->GetTitle().utf8_str();
}

} // namespace

using LargeFonts = LauncherWindowTest;

TEST_F(LargeFonts, WindowShowsEveryTextWholeInEachLanguage)
{
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        SCOPED_TRACE(langTable[language].utf8_str());
        m_prefs.language = language;
        // Letters above and below the line, and the language's own script.
        m_prefs.arguments = L"gjpqy \u00c4\u00c9 " + Text(TEXT_LAUNCH, language);
        LauncherFrame* frame = Open();
        // Three labels, four check boxes, two buttons, the field.
        ExpectNothingCut(frame, language, 10);
        CloseWindow();
    }
}

TEST_F(LargeFonts, WindowShowsEveryTextWholeAfterALanguageSwitch)
{
    m_prefs.language = LANGUAGE_ENGLISH;
    LauncherFrame* frame = Open();
    for (int language : {LANGUAGE_GERMAN, LANGUAGE_JAPANESE, LANGUAGE_ENGLISH})
    {
        SCOPED_TRACE(langTable[language].utf8_str());
        Choose(frame->m_languageCombo, langTable[language]);
        Pump(100);
        ExpectNothingCut(frame, language, 10);
    }
}

TEST_F(LargeFonts, GamepadDialogsShowEveryTextWholeInEachLanguage)
{
    // Enough axes for the longest binding string there is.
    AttachPads({{11, 4}});
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        SCOPED_TRACE(langTable[language].utf8_str());
        m_prefs.language = language;
        LauncherFrame* frame = Open();
        auto assignment = std::make_unique<GamepadDialog>(frame);
        assignment->Show();
        // The line that was sized by hand grows with the capture, and the
        // note that another slot holds the input widens the dialog.
        auto capture =
            std::make_unique<GamepadButtonDialog>(frame, SlotName(SLOT_RIGHT_SHOULDER, language), "");
        wxString map[GAMEPAD_SLOT_COUNT];
        map[SLOT_A] = "stick 10 -";
        capture->SetWorkingCopy(map, SLOT_RIGHT_SHOULDER);
        capture->Show();
        // The capture reads the pad only while it is the active window.
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                if (!capture->IsActive())
                    capture->Raise();
                return capture->IsActive();
            }));
        Pump(100);
        Pads().SetAxis(0, 10, -32768);
        EXPECT_TRUE(PumpUntil([&] { return capture->m_assignment == "stick 10 -"; }));
        Pump(100);
        // The help and two buttons; the prompt, the line, the note and
        // three buttons.
        ExpectNothingCut(assignment.get(), language, 3);
        ExpectNothingCut(capture.get(), language, 6);
        Pads().SetAxis(0, 10, 0);
        capture.release()->Destroy();
        assignment.release()->Destroy();
        Pump();
        CloseWindow();
    }
}

TEST_F(LargeFonts, MessageBoxShowsEveryTextWholeInEachLanguage)
{
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        SCOPED_TRACE(langTable[language].utf8_str());
        m_prefs.language = language;
        LauncherFrame* frame = Open();
        bool seen = false;
        frame->CallAfter(
            [&]
            {
                ASSERT_TRUE(PumpUntil([] { return OpenMessage() && OpenMessage()->IsShownOnScreen(); }));
                Pump(100);
                // The message and the button.
                ExpectNothingCut(OpenMessage(), language, 2);
                seen = true;
                EndOpenMessage();
            });
        ShowMessage(frame, wxString::Format(Text(TEXT_START_FAILED, language), "/usr/games/morvane",
                                            Text(TEXT_REASON_NO_SUCH_FILE, language)));
        EXPECT_TRUE(seen);
        CloseWindow();
    }
}

TEST_F(LargeFonts, KeyboardShowsEveryKeyWholeInEachLanguage)
{
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        SCOPED_TRACE(langTable[language].utf8_str());
        m_prefs.language = language;
        LauncherFrame* frame = Open();
        auto keyboard = std::make_unique<KeyboardDialog>(
            frame, Text(TEXT_OPTIONAL_PARAMETERS, language) + ":", "gjpqy", 100);
        keyboard->Show();
        ASSERT_TRUE(PumpUntil([&] { return keyboard->IsShownOnScreen(); }));
        Pump(100);
        // Every key, the caption and the line.
        ExpectNothingCut(keyboard.get(), language, static_cast<int>(SCREEN_KEY_COUNT) + 2);
        keyboard.release()->Destroy();
        Pump();
        CloseWindow();
    }
}
