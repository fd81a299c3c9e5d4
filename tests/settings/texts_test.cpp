/*
 * Checks the tables of translated texts: textBible, indexed by row and then by language, and
 * langTable and prefsLangTable, indexed by language alone. Some tests pin exact cells, while
 * others hold every language to a property, such as a trailing space, a number of line feeds or a
 * pattern that still shows its arguments once filled. The last ones tie the order of the tables to
 * the language indices and to the gamepad slots, so moving an entry fails here.
 */
#include "settings/texts.h"

#include <gtest/gtest.h>

// Walks every row in every language, so a new row has to be filled in for all of them before this
// passes.
TEST(Texts, EveryCellIsFilled)
{
    for (int row = 0; row < TEXT_ROW_COUNT; ++row)
    {
        for (int lang = 0; lang < LANGUAGE_COUNT; ++lang)
            EXPECT_FALSE(textBible[row][lang].empty()) << "row " << row << " language " << lang;
    }
    for (int lang = 0; lang < LANGUAGE_COUNT; ++lang)
    {
        EXPECT_FALSE(langTable[lang].empty());
        EXPECT_FALSE(prefsLangTable[lang].empty());
    }
}

TEST(Texts, ExactCells)
{
    struct Case
    {
        int row;
        int lang;
        const wchar_t* text;
    };
    // The comparison is exact, down to trailing spaces and character width. The escapes are
    // fullwidth forms that look much like ASCII: the VSync cell opens with the fullwidth U+FF08
    // but closes with an ASCII parenthesis.
    const Case cases[] = {
        {TEXT_LAUNCHER, LANGUAGE_ENGLISH, L"Launcher"},
        {TEXT_LAUNCHER, LANGUAGE_ITALIAN, L"Utilità di avvio"},
        {TEXT_VSYNC, LANGUAGE_TCHINESE, L"垂直同步\uFF08VSync)"},
        {TEXT_OKAY, LANGUAGE_JAPANESE, L"\uFF2F\uFF2B"},
        {TEXT_PRESS_BUTTON, LANGUAGE_FRENCH, L"Appuyez sur un bouton de la manette pour l'assigner à : "},
        {TEXT_PRESS_BUTTON, LANGUAGE_JAPANESE, L"ゲームパッドのボタンを押して割り当て\uFF1A "},
        {TEXT_CURRENT_ASSIGNMENT, LANGUAGE_TCHINESE, L"目前指定的按鈕\uFF1A "},
        {TEXT_FULLSCREEN, LANGUAGE_PORTUGUESE, L"Ecrã Completo"},
        {TEXT_RESOLUTION, LANGUAGE_KOREAN, L"화면 크기"},
        {TEXT_NO_GAMEPADS, LANGUAGE_ENGLISH, L"No gamepads are available."},
        {TEXT_AUTOMATIC, LANGUAGE_GERMAN, L"Automatisch"},
        {TEXT_GAMEPAD_HELP, LANGUAGE_ENGLISH,
         L"Click button icons to assign gamepad buttons.\n"
         L"Button icon will remain red until it has been assigned."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textBible[c.row][c.lang], wxString(c.text)) << "row " << c.row << " language " << c.lang;
}

TEST(Texts, SharedAndRepeatedTexts)
{
    // Spanish and Portuguese read the same in these rows, so rewording one of the two cells means
    // rewording the other.
    for (int row : {TEXT_LAUNCHER, TEXT_LANGUAGE, TEXT_LAUNCH, TEXT_CANCEL, TEXT_AUTOMATIC})
        EXPECT_EQ(textBible[row][LANGUAGE_SPANISH], textBible[row][LANGUAGE_PORTUGUESE]) << row;
}

// Cells that said something else than they mean, as a player of the
// language reads them at once.
TEST(Texts, CellsSayWhatTheyMean)
{
    struct Case
    {
        int row;
        int lang;
        const wchar_t* text;
    };
    const Case cases[] = {
        {TEXT_CANCEL, LANGUAGE_ITALIAN, L"Annulla"},
        {TEXT_GAMEPAD, LANGUAGE_SPANISH, L"Mando"},
        {TEXT_CURRENT_ASSIGNMENT, LANGUAGE_KOREAN, L"현재 지정: "},
        {TEXT_CURRENT_ASSIGNMENT, LANGUAGE_PORTUGUESE, L"Atribuição actual: "},
        {TEXT_LAUNCHER, LANGUAGE_TCHINESE, L"啟動器"},
        {TEXT_NO_GAMEPADS, LANGUAGE_SPANISH, L"No hay mandos disponibles."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textBible[c.row][c.lang], wxString(c.text)) << "row " << c.row << " language " << c.lang;
    // The capture dialog shows both buttons side by side.
    EXPECT_NE(textBible[TEXT_CANCEL][LANGUAGE_ITALIAN], textBible[TEXT_CLEAR][LANGUAGE_ITALIAN]);
    // Spanish speaks of the pad, never of a keyboard, wherever it names it.
    for (int row : {TEXT_GAMEPAD, TEXT_GAMEPAD_HELP, TEXT_PRESS_BUTTON, TEXT_NO_GAMEPADS})
    {
        EXPECT_FALSE(textBible[row][LANGUAGE_SPANISH].Lower().Contains("teclado")) << row;
        // Lower lets one search find the word at the start of a text and inside it, and "mando"
        // also matches the plural "mandos".
        EXPECT_TRUE(textBible[row][LANGUAGE_SPANISH].Lower().Contains("mando")) << row;
    }
}

TEST(Texts, PromptsEndInASpaceAndHelpHasTwoLines)
{
    for (int lang = 0; lang < LANGUAGE_COUNT; ++lang)
    {
        EXPECT_TRUE(textBible[TEXT_PRESS_BUTTON][lang].EndsWith(" ")) << lang;
        EXPECT_TRUE(textBible[TEXT_CURRENT_ASSIGNMENT][lang].EndsWith(" ")) << lang;
        // One line feed makes two lines; a line feed at the end of the text would count as well.
        EXPECT_EQ(textBible[TEXT_GAMEPAD_HELP][lang].Freq('\n'), 1) << lang;
    }
    // French puts a space before the colon too, which the check for a final space in the loop
    // would not notice.
    EXPECT_TRUE(textBible[TEXT_PRESS_BUTTON][LANGUAGE_FRENCH].EndsWith(" : "));
}

// The pad's own words take the name they are given, and the help keeps the
// two lines of the text it stands in for.
TEST(Texts, PadTextsTakeTheirNames)
{
    for (int lang = 0; lang < LANGUAGE_COUNT; ++lang)
    {
        for (int row : {TEXT_GAMEPAD_PAD_HELP, TEXT_INPUT_TAKEN})
        {
            // Exactly one % leaves room for one placeholder and no escaped percent sign. A second
            // placeholder would ask Format for an argument that is not passed.
            EXPECT_EQ(textBible[row][lang].Freq('%'), 1) << row << " " << lang;
            // Only the presence of the name is checked, since its place in the sentence may differ
            // between languages.
            EXPECT_TRUE(wxString::Format(textBible[row][lang], "NAME").Contains("NAME"))
                << row << " " << lang;
        }
        EXPECT_EQ(textBible[TEXT_GAMEPAD_PAD_HELP][lang].Freq('\n'), 1) << lang;
    }
}

TEST(Texts, FailureTextsTakeFileAndReason)
{
    for (int row : {TEXT_SAVE_FAILED, TEXT_START_FAILED})
    {
        for (int lang = 0; lang < LANGUAGE_COUNT; ++lang)
        {
            const wxString text = wxString::Format(textBible[row][lang], "/p/FILE", "REASON");
            // Both must be found before their order means anything: Find gives wxNOT_FOUND, which
            // is -1, for a missing text, and that would pass as coming first.
            EXPECT_TRUE(text.Contains("/p/FILE") && text.Contains("REASON")) << row << " " << lang;
            EXPECT_LT(text.Find("/p/FILE"), text.Find("REASON")) << row << " " << lang;
        }
    }
}

// The newer patterns, filled as the launcher fills them: each argument shows
// up once, in order, in every language.
TEST(Texts, PatternsTakeTheirArguments)
{
    for (int lang = 0; lang < LANGUAGE_COUNT; ++lang)
    {
        // Adds the language index to every failure in this pass of the loop, so the checks below
        // need not print it.
        SCOPED_TRACE(lang);
        const wxString unreadable =
            wxString::Format(textBible[TEXT_PREFS_UNREADABLE][lang], "/p/prefs.xml", "/p/COPY");
        EXPECT_LT(unreadable.Find("/p/prefs.xml"), unreadable.Find("/p/COPY"));
        // Together with the order check above, this proves that both paths are there: the first is
        // at 0 or later, and the copy comes after it.
        EXPECT_NE(unreadable.Find("/p/prefs.xml"), wxNOT_FOUND);
        const wxString notKept =
            wxString::Format(textBible[TEXT_PREFS_UNREADABLE_NOT_KEPT][lang], "/p/prefs.xml");
        EXPECT_NE(notKept.Find("/p/prefs.xml"), wxNOT_FOUND);
        EXPECT_EQ(notKept.Find('%'), wxNOT_FOUND);
        const wxString named =
            wxString::Format(textBible[TEXT_REASON_NO_INTERPRETER_NAMED][lang], "/x/tclsh");
        EXPECT_NE(named.Find("/x/tclsh"), wxNOT_FOUND);
        for (int row : {TEXT_BINDING_BUTTON, TEXT_BINDING_STICK_PLUS, TEXT_BINDING_STICK_MINUS})
        {
            // The argument is unsigned to suit the pattern, and 47 has to appear in the result as
            // plain digits with no % left over.
            const wxString words = wxString::Format(textBible[row][lang], 47u);
            EXPECT_NE(words.Find("47"), wxNOT_FOUND) << row;
            EXPECT_EQ(words.Find('%'), wxNOT_FOUND) << row;
        }
        EXPECT_TRUE(wxString::Format(textBible[TEXT_BINDING_STICK_PLUS][lang], 1u).EndsWith("+"));
        // The minus is the sign U+2212, not the ASCII hyphen, hence the wide literal; the plus
        // above is plain ASCII.
        EXPECT_TRUE(wxString::Format(textBible[TEXT_BINDING_STICK_MINUS][lang], 1u).EndsWith(L"\u2212"));
    }
}

TEST(Texts, LanguageNamesAndCodes)
{
    const wchar_t* names[] = {L"English", L"中文",   L"Français", L"Deutsch",  L"Italiano",
                              L"日本語",  L"한국어", L"Español",  L"Português"};
    // These codes are what the language element of prefs.xml holds, for example FRENCH, so
    // changing one would keep saved files from matching.
    const char* codes[] = {"ENGLISH",  "TCHINESE", "FRENCH",  "GERMAN",    "ITALIAN",
                           "JAPANESE", "KOREAN",   "SPANISH", "PORTUGUESE"};
    // Both arrays hold nine entries in index order. Another language needs an entry in each, or
    // this loop would read past their ends.
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
    {
        EXPECT_EQ(langTable[i], wxString(names[i]));
        EXPECT_EQ(prefsLangTable[i], codes[i]);
    }
    // The valid indices run from 0 to 8, tested on both sides of each end. The -1 that stands for
    // no language must be refused.
    EXPECT_FALSE(IsLanguage(-1));
    EXPECT_TRUE(IsLanguage(0));
    EXPECT_TRUE(IsLanguage(8));
    EXPECT_FALSE(IsLanguage(9));
}

// The name rows follow the slots: each English name is its slot's key
// written out ("Left Shoulder" for "leftshoulder"), so a row added or moved
// out of slot order names another slot.
TEST(Texts, SlotNamesInSlotOrder)
{
    for (size_t slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
    {
        wxString key = textBible[SlotTextRow(slot)][LANGUAGE_ENGLISH].Lower();
        // Replace removes every space, so "Left Shoulder", already in lower case, becomes
        // "leftshoulder" and can equal the key.
        key.Replace(" ", "");
        EXPECT_EQ(key, GamepadMap::buttonNames[slot]) << "slot " << slot;
    }
}
