// Every text of the windows, in each of the nine languages, set in a font
// that has its characters: Pango counts the characters no font on the
// system covers, which it draws as boxes of hexadecimal digits.
#include "windows/gamepadbuttondialog.h"
#include "windows/gamepaddialog.h"
#include "gamepad/slotwords.h"
#include "settings/texts.h"
#include "tests/support/gui/showntexts.h"
#include "tests/support/gui/windowtest.h"

#include <wx/choice.h>

#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <vector>

namespace
{

// Text shown -> characters drawn as boxes, for every label and entry of a
// window, the toolkit's inner widgets (a button's or check box's label, the
// field's entry) included.
using Shown = std::map<wxString, int>;

void Collect(GtkWidget* widget, Shown& shown)
{
    PangoLayout* layout = nullptr;
    if (GTK_IS_LABEL(widget))
        layout = gtk_label_get_layout(GTK_LABEL(widget));
    else if (GTK_IS_ENTRY(widget))
        layout = gtk_entry_get_layout(GTK_ENTRY(widget));
    if (layout && *pango_layout_get_text(layout))
        shown[wxString::FromUTF8(pango_layout_get_text(layout))] +=
            pango_layout_get_unknown_glyphs_count(layout);
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer data) { Collect(child, *static_cast<Shown*>(data)); }, &shown);
}

// The entries of a closed list are drawn when it opens, in the widget's own
// font: laid out here as the widget would lay them out.
void CollectEntries(wxChoice* combo, Shown& shown)
{
    for (unsigned i = 0; i < combo->GetCount(); ++i)
    {
        PangoLayout* layout =
            gtk_widget_create_pango_layout(combo->GetHandle(), combo->GetString(i).utf8_str());
        shown[combo->GetString(i)] += pango_layout_get_unknown_glyphs_count(layout);
        g_object_unref(layout);
    }
}

// Each wanted text is among those shown, and nothing shown has a box.
void ExpectAllCovered(const Shown& shown, const std::vector<wxString>& wanted)
{
    for (const auto& [text, unknown] : shown)
        EXPECT_EQ(unknown, 0) << "characters without a font in \"" << text.utf8_str() << "\"";
    for (const wxString& text : wanted)
        EXPECT_EQ(shown.count(text), 1u) << "not shown: \"" << text.utf8_str() << "\"";
}

} // namespace

using Fonts = LauncherWindowTest;

TEST_F(Fonts, EveryTextOfTheWindowHasItsGlyphsInEachLanguage)
{
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        SCOPED_TRACE(langTable[language].utf8_str());
        m_prefs.language = language;
        m_prefs.resolution = "";
        LauncherFrame* frame = Open();
        Shown shown;
        Collect(frame->GetHandle(), shown);
        CollectEntries(frame->m_languageCombo, shown);
        CollectEntries(frame->m_resolutionCombo, shown);

        const ShownTexts& t = ExpectedTexts()[language];
        std::vector<wxString> wanted = LanguageNames();
        wanted.insert(wanted.end(), {t.languageLabel, t.resolutionLabel, t.automatic, t.fullscreen, t.vsync,
                                     t.postProcess, t.gamepad, t.parametersLabel, t.launch, t.cancel});
        ExpectAllCovered(shown, wanted);
        CloseWindow();
    }
}

TEST_F(Fonts, EveryTextOfTheGamepadDialogsHasItsGlyphsInEachLanguage)
{
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        SCOPED_TRACE(langTable[language].utf8_str());
        m_prefs.language = language;
        LauncherFrame* frame = Open();

        Shown shown;
        auto assignment = std::make_unique<GamepadDialog>(frame);
        assignment->Show();
        auto capture = std::make_unique<GamepadButtonDialog>(frame, SlotName(SLOT_UP, language), "button 0");
        capture->Show();
        Pump(100);
        Collect(assignment->GetHandle(), shown);
        Collect(capture->GetHandle(), shown);
        ExpectAllCovered(shown, {Text(TEXT_GAMEPAD_HELP, language), Text(TEXT_OKAY, language),
                                 Text(TEXT_CANCEL, language),
                                 Text(TEXT_PRESS_BUTTON, language) + SlotName(SLOT_UP, language),
                                 Text(TEXT_CURRENT_ASSIGNMENT, language) + BindingShown("button 0", language),
                                 Text(TEXT_CLEAR, language)});
        capture.release()->Destroy();
        assignment.release()->Destroy();
        Pump();
        CloseWindow();
    }
}
