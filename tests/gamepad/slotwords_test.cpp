/*
 * Checks the words that show stored gamepad bindings and slots to the player, and the note given
 * when a captured input already belongs to other slots. Tables pair stored strings with the exact
 * text expected. A last pass over the languages counts the placeholders in the text rows, then
 * checks the notes built from them, since a translation short of a placeholder would lose a slot
 * or a binding.
 */
#include "gamepad/slotwords.h"

#include "settings/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

// The capture's line in the player's words; prefs.xml's grammar stays in
// the string itself.
TEST(SlotWords, BindingShown)
{
    struct Case
    {
        const char* binding;
        int lang;
        const wchar_t* shown;
    };
    // The number is kept while the word and the minus sign change: "stick 1 -" shows in German as
    // "Achse 1" with U+2212, not the stored ASCII hyphen. "stick 1" lacks a direction, so it stays
    // untranslated even in French.
    const Case cases[] = {
        {"button 7", LANGUAGE_ENGLISH, L"button 7"},
        {"button 7", LANGUAGE_FRENCH, L"bouton 7"},
        {"button 3", LANGUAGE_JAPANESE, L"ボタン 3"},
        {"stick 1 -", LANGUAGE_GERMAN, L"Achse 1 \u2212"},
        {"stick 2 +", LANGUAGE_PORTUGUESE, L"eixo 2 +"},
        {"", LANGUAGE_FRENCH, L""},
        // A hand-edited text that is no binding shows as written.
        {"nonsense", LANGUAGE_JAPANESE, L"nonsense"},
        {"stick 1", LANGUAGE_FRENCH, L"stick 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BindingShown(c.binding, c.lang), wxString(c.shown)) << c.binding << " " << c.lang;
    EXPECT_EQ(SlotName(SLOT_LEFT, LANGUAGE_FRENCH), L"Gauche");
    EXPECT_EQ(SlotName(SLOT_UP, LANGUAGE_JAPANESE), L"上");
    EXPECT_EQ(SlotName(SLOT_RIGHT_SHOULDER, LANGUAGE_ENGLISH), "Right Shoulder");
}

namespace
{
struct NoteCase
{
    const char* what;
    // The working copy's Up, Down and Left; the capture is for Up.
    const char* up;
    const char* down;
    const char* left;
    // True words the note for a capture that ends by releasing the input, false for one confirmed
    // with Okay.
    bool fromPad;
    const wchar_t* note;
};

// Slots not set here stay empty. The captured input is fixed as "button 3", so a case makes a
// conflict by giving that to Down or Left.
wxString Note(const NoteCase& c, int language)
{
    wxString map[GAMEPAD_SLOT_COUNT];
    map[SLOT_UP] = c.up;
    map[SLOT_DOWN] = c.down;
    map[SLOT_LEFT] = c.left;
    return TakenNote(map, SLOT_UP, "button 3", c.fromPad, language);
}
} // namespace

// What the note says Okay (or the release) will do is what it does: a swap
// only where the capture's slot has something to give.
TEST(SlotWords, TakenNoteSaysWhatOkayDoes)
{
    // Up's old binding can go to one slot only: with Up on "stick 0 -" and both others on button
    // 3, Down gets the stick and Left ends unassigned. Left's two spaces must still count as the
    // same input. When Up itself holds button 3, there is nothing to swap and Down is cleared.
    const NoteCase cases[] = {
        {"free", "button 5", "", "", false, L""},
        {"swap", "button 5", "button 3", "", false,
         L"Already assigned to Down. Okay swaps them: Down gets button 5."},
        {"nothing to give", "", "button 3", "", false,
         L"Already assigned to Down. Okay leaves Down unassigned."},
        {"the same input already here", "button 3", "button 3", "", false,
         L"Already assigned to Down. Okay leaves Down unassigned."},
        {"two holders", "stick 0 -", "button 3", "button  3", false,
         L"Already assigned to Down, Left. Okay swaps them: Down gets stick 0 \u2212. Okay leaves Left "
         L"unassigned."},
        {"a text that is no binding goes as written", "junk", "button 3", "", false,
         L"Already assigned to Down. Okay swaps them: Down gets junk."},
        {"from the pad", "button 5", "button 3", "", true,
         L"Already assigned to Down.\nReleasing the input swaps them: Down gets button 5. Holding it for two "
         L"seconds changes nothing."},
        {"from the pad, nothing to give", "", "button 3", "", true,
         L"Already assigned to Down.\nReleasing the input leaves Down unassigned. Holding it for two seconds "
         L"changes nothing."},
    };
    for (const NoteCase& c : cases)
        EXPECT_EQ(Note(c, LANGUAGE_ENGLISH), wxString(c.note)) << c.what;
    // Rows are picked by position, so a case inserted before them changes what is checked here.
    EXPECT_EQ(Note(cases[1], LANGUAGE_FRENCH), L"Déjà assigné à Bas. OK les échange : Bas reçoit bouton 5.");
    EXPECT_EQ(Note(cases[2], LANGUAGE_JAPANESE),
              L"すでに 下 に割り当てられています。 ＯＫで 下 は未割り当てになります。");
}

// In every language each part names the slots and the binding it is given,
// and Okay by the word its button shows.
TEST(SlotWords, TakenNoteInEveryLanguage)
{
    for (int lang = 0; lang < LANGUAGE_COUNT; ++lang)
    {
        SCOPED_TRACE(lang);
        // One placeholder for the slot names; the swap rows need a second for the binding handed
        // over.
        for (int row : {TEXT_INPUT_TAKEN, TEXT_OKAY_CLEARS, TEXT_RELEASE_CLEARS})
            EXPECT_EQ(textBible[row][lang].Freq('%'), 1) << row;
        for (int row : {TEXT_OKAY_SWAPS, TEXT_RELEASE_SWAPS})
            EXPECT_EQ(textBible[row][lang].Freq('%'), 2) << row;
        EXPECT_TRUE(textBible[TEXT_OKAY_SWAPS][lang].Contains(textBible[TEXT_OKAY][lang]));
        EXPECT_TRUE(textBible[TEXT_OKAY_CLEARS][lang].Contains(textBible[TEXT_OKAY][lang]));
        // Without a placeholder the row appears in the note unchanged, which the EndsWith check
        // below relies on.
        EXPECT_EQ(textBible[TEXT_HOLD_CHANGES_NOTHING][lang].Find('%'), wxNOT_FOUND);

        const NoteCase swap = {"swap", "button 5", "button 3", "", false, L""};
        const wxString swapped = Note(swap, lang);
        EXPECT_NE(swapped.Find(SlotName(SLOT_DOWN, lang)), wxNOT_FOUND);
        EXPECT_NE(swapped.Find(BindingShown("button 5", lang)), wxNOT_FOUND);
        const NoteCase clear = {"clear", "", "button 3", "", true, L""};
        const wxString cleared = Note(clear, lang);
        EXPECT_EQ(cleared.Freq('\n'), 1);
        EXPECT_TRUE(cleared.EndsWith(textBible[TEXT_HOLD_CHANGES_NOTHING][lang]));
        EXPECT_NE(cleared, Note(swap, lang));
    }
}
