/*
 * Checks the language lookup in a bundle's purchase_url.xml and the reading and writing of
 * prefs.xml. Reader tests put hand-made documents on disk, call ReadPreferences and compare the
 * whole record with an expected one through Differences, where an empty string means equal. Writer
 * tests compare the file's text, and the round-trip tests join both directions. ReadPreferences
 * and WritePreferences work on the record globals points at, so the fixture has to install its own
 * record and remove the file before each test body runs.
 */
#include "settings/paths.h"
#include "settings/prefs.h"
#include "settings/texts.h"
#include "tests/support/heavyfiles.h"
#include "tests/support/prefscompare.h"
#include "tests/support/testutil.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <unistd.h>

namespace
{

// Each test gets a fresh record in globals and a clean prefs.xml location.
class PrefsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This is the file the reader and writer themselves use, so one left by an earlier test
        // would be taken as this test's input.
        m_path = std::string(PreferencesPath().fn_str());
        unlink(m_path.c_str());
    }
    void TearDown() override { unlink(m_path.c_str()); }

    // Overwrites the record installed in globals, which is m_prefs, so m_prefs equals the argument
    // afterwards. A test that reads back must set m_prefs to something else first, or a reader
    // that did nothing would pass.
    std::string Write(const Prefs& prefs)
    {
        *globals = prefs;
        // An ASSERT macro returns without a value and so cannot stand in a function returning a
        // string. A failed save is recorded and the test goes on.
        EXPECT_TRUE(WritePreferences());
        return ReadFile(m_path);
    }

    // Must stay declared before m_globals: members are built in order of declaration and destroyed
    // in reverse, so the record outlives the scope that refers to it.
    Prefs m_prefs;
    ScopedGlobals m_globals{m_prefs};
    std::string m_path;
};

} // namespace

// The attribute is matched exactly, so a capital or a leading space gives 0. It is taken from the
// root element, whatever that is called, and not from a child. The spelling that yields 8 is
// "protuguese"; "portuguese" falls back to 0, so the odd spelling in the table must stay.
TEST(BundleLanguage, Vocabulary)
{
    const std::string dir = MakeTempDir("bundle");
    const std::string path = dir + "/purchase_url.xml";
    struct Case
    {
        const char* content;
        wxInt64 language;
    };
    const Case cases[] = {
        {"<purchase language=\"english\"/>", 0},
        {"<purchase language=\"tchinese\"/>", 1},
        {"<purchase language=\"french\"/>", 2},
        {"<anything language=\"german\"/>", 3},
        {"<purchase url=\"x\" language=\"italian\"/>", 4},
        {"<purchase language=\"japanese\"/>", 5},
        {"<purchase language=\"korean\"/>", 6},
        {"<purchase language=\"spanish\"/>", 7},
        {"<purchase language=\"protuguese\"/>", 8},
        {"<purchase language=\"portuguese\"/>", 0},
        {"<purchase language=\"PORTUGUESE\"/>", 0},
        {"<purchase language=\"German\"/>", 0},
        {"<purchase language=\" german\"/>", 0},
        {"<purchase language=\"\"/>", 0},
        {"<purchase/>", 0},
        {"<purchase><url language=\"german\"/></purchase>", 0},
        {"<purchase language=\"german\">", 0}, // not well-formed
        {"", 0},
        {"\xff\xfe garbage", 0},
    };
    // The same path is rewritten for each case, so the lookup has to read the file afresh on each
    // call.
    for (const Case& c : cases)
    {
        WriteFile(path, c.content);
        EXPECT_EQ(ReadBundleLanguage(path), c.language) << c.content;
    }
    unlink(path.c_str());
    EXPECT_EQ(ReadBundleLanguage(path), 0) << "missing file";
    EXPECT_EQ(ReadBundleLanguage(dir), 0) << "a directory";
}

TEST(PrefsRecord, Defaults)
{
    Prefs prefs;
    EXPECT_TRUE(prefs.resolution.empty());
    EXPECT_TRUE(prefs.arguments.empty());
    EXPECT_TRUE(prefs.fullscreen);
    EXPECT_TRUE(prefs.vsync);
    EXPECT_FALSE(prefs.postProcess);
    EXPECT_FALSE(prefs.useGamepad);
    for (const wxString& binding : prefs.gamepadBindings)
        EXPECT_TRUE(binding.empty());
    // The default language follows the bundle the program runs in, so the test checks its range
    // and not a fixed value.
    EXPECT_TRUE(IsLanguage(prefs.language));
}

TEST_F(PrefsFile, MissingFileChangesNothing)
{
    const Prefs before = m_prefs;
    EXPECT_FALSE(ReadPreferences());
    EXPECT_EQ(Differences(before, m_prefs), "") << "missing";
}

// A file must be well-formed as a whole and have the root "preferences", in that case, before
// anything in it is applied.
TEST_F(PrefsFile, RejectedFilesChangeNothing)
{
    const char* files[] = {
        "",
        "not xml at all",
        "<?xml version=\"1.0\"?>\n<preferences><language>FRENCH</language>",
        "<?xml version=\"1.0\"?>\n<settings><language>FRENCH</language></settings>",
        "<?xml version=\"1.0\"?>\n<Preferences><language>FRENCH</language></Preferences>",
        "<preferences><language>FRENCH</language></preferences><extra/>",
    };
    // Differs from FRENCH, which is 2, so a reader that stored values before it found the error
    // would turn this 5 into 2.
    m_prefs.language = 5;
    m_prefs.arguments = "kept";
    const Prefs before = m_prefs;
    for (const char* file : files)
    {
        WriteFile(m_path, file);
        EXPECT_FALSE(ReadPreferences()) << file;
        EXPECT_EQ(Differences(before, m_prefs), "") << file;
    }
}

// An unknown language name sets 0 and does not keep the old value, and a flag is true for exactly
// "True". Repeated elements let the last one win. Blank text counts as empty, and blank pieces
// before a comment or CDATA section are skipped. With "\n  FRENCH" after two comments, the piece
// taken still carries its own indentation, so it matches no language and gives 0.
TEST_F(PrefsFile, ReaderVocabulary)
{
    struct Case
    {
        std::string body;
        // Applies to a copy of the starting record just the changes the body should cause; members
        // it leaves alone must come through the read unchanged.
        std::function<void(Prefs&)> expect;
    };
    const Case cases[] = {
        {"", [](Prefs&) {}},
        {"<language>FRENCH</language>", [](Prefs& p) { p.language = 2; }},
        {"<language>PORTUGUESE</language>", [](Prefs& p) { p.language = 8; }},
        {"<language>french</language>", [](Prefs& p) { p.language = 0; }},
        {"<language></language>", [](Prefs& p) { p.language = 0; }},
        {"<language> FRENCH </language>", [](Prefs& p) { p.language = 0; }},
        {"<fullscreen>true</fullscreen>", [](Prefs& p) { p.fullscreen = false; }},
        {"<fullscreen> True </fullscreen>", [](Prefs& p) { p.fullscreen = false; }},
        {"<vsync/>", [](Prefs& p) { p.vsync = false; }},
        {"<postprocess>True</postprocess><usegamepad>True</usegamepad>",
         [](Prefs& p) { p.postProcess = p.useGamepad = true; }},
        {"<resolution></resolution>", [](Prefs& p) { p.resolution = ""; }},
        {"<resolution>1280x800</resolution>", [](Prefs& p) { p.resolution = "1280x800"; }},
        {"<args>   </args>", [](Prefs& p) { p.arguments = ""; }},
        {"<args> -a  -b </args>", [](Prefs& p) { p.arguments = " -a  -b "; }},
        {"<args><![CDATA[<raw> & ]]></args>", [](Prefs& p) { p.arguments = "<raw> & "; }},
        {"<args>&lt;x&gt; &amp; &#233;</args>",
         [](Prefs& p) { p.arguments = wxString::FromUTF8("<x> & \xc3\xa9"); }},
        {"<language>GERMAN</language><language>KOREAN</language>", [](Prefs& p) { p.language = 6; }},
        {"<resolution>640x480</resolution><resolution>800x600</resolution>",
         [](Prefs& p) { p.resolution = "800x600"; }},
        {"<gamepadmap><start>button 7</start><Start>button 1</Start><select>button 2</select></gamepadmap>",
         [](Prefs& p) { p.gamepadBindings[SLOT_START] = "button 7"; }},
        {"<gamepadmap><up>stick 1 -</up><rightshoulder>button 5</rightshoulder><up>stick 1 +</up></gamepadmap>",
         [](Prefs& p)
         {
             // The later "up" replaces the earlier one even with another binding between them.
             p.gamepadBindings[SLOT_UP] = "stick 1 +";
             p.gamepadBindings[SLOT_RIGHT_SHOULDER] = "button 5";
         }},
        {"<gamepadmap><a>  </a></gamepadmap>", [](Prefs& p) { p.gamepadBindings[SLOT_A] = ""; }},
        {"<gamepadmap/>", [](Prefs&) {}},
        {"<unknown>FRENCH</unknown><!-- <language>FRENCH</language> -->loose text", [](Prefs&) {}},
        {"<nested><language>FRENCH</language></nested>", [](Prefs&) {}},
        // Hand-edited: indentation before a comment or a CDATA section.
        {"<postprocess>\n    <!-- set by hand -->True</postprocess>", [](Prefs& p) { p.postProcess = true; }},
        {"<args>\n    <![CDATA[-x <1>]]></args>", [](Prefs& p) { p.arguments = "-x <1>"; }},
        {"<language>\n  <!-- one -->\n  <!-- two -->\n  FRENCH</language>", [](Prefs& p) { p.language = 0; }},
        {"<language>\n  <!-- c -->FRENCH<!-- c --></language>", [](Prefs& p) { p.language = 2; }},
        {"<resolution> <![CDATA[  ]]> <![CDATA[800x600]]></resolution>",
         [](Prefs& p) { p.resolution = "800x600"; }},
        {"<args><![CDATA[ ]]>\n<!-- c --> \t </args>", [](Prefs& p) { p.arguments = ""; }},
        {"<args> <?pi x?><b>inner</b> </args>", [](Prefs& p) { p.arguments = ""; }},
        {"<gamepadmap>\n  <start>\n    <!-- pad 2 -->button 3</start>\n</gamepadmap>",
         [](Prefs& p) { p.gamepadBindings[5] = "button 3"; }},
    };
    // From two records that differ from each other everywhere, so that a
    // member the reader forgets to set differs from what was expected.
    for (const Prefs& start : {StartRecord(), Unlike(StartRecord())})
    {
        for (const Case& c : cases)
        {
            // Each case starts over from the full record, so nothing set by the previous body can
            // hide a missing assignment.
            m_prefs = start;
            WriteFile(m_path, Document(c.body));
            EXPECT_TRUE(ReadPreferences()) << c.body;
            Prefs expected = start;
            c.expect(expected);
            EXPECT_EQ(Differences(expected, m_prefs), "") << c.body;
        }
    }
}

TEST_F(PrefsFile, WriterBytes)
{
    Prefs example;
    example.language = 0;
    example.resolution = "1280x720";
    example.fullscreen = example.vsync = example.useGamepad = true;
    example.postProcess = false;
    example.gamepadBindings[SLOT_UP] = "stick 1 -";
    example.gamepadBindings[SLOT_A] = "button 0";
    EXPECT_EQ(Write(example), Fixture("prefs_example.xml"));

    // No slot is bound here, and the arguments hold characters that have a meaning in XML, so the
    // fixture pins both the file without bindings and the escaping.
    Prefs unbound;
    unbound.language = 5;
    unbound.resolution = "1920x1080";
    unbound.arguments = "-windowed <fast> & \"quiet\"";
    unbound.fullscreen = unbound.vsync = unbound.useGamepad = false;
    unbound.postProcess = true;
    EXPECT_EQ(Write(unbound), Fixture("prefs_no_bindings.xml"));
}

TEST_F(PrefsFile, BindingsFromHighestSlotDown)
{
    Prefs prefs;
    for (int slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
        prefs.gamepadBindings[slot] = ButtonBinding(slot);
    const std::string file = Write(prefs);
    std::string expected = "  <gamepadmap>\n";
    // Slots are written in descending order. Slot 5, "start", gives the line "<start>button
    // 5</start>", indented by four spaces.
    for (int slot = GAMEPAD_SLOT_COUNT - 1; slot >= 0; --slot)
    {
        const std::string key(GamepadMap::buttonNames[slot].utf8_str());
        expected += "    <" + key + ">button " + std::to_string(slot) + "</" + key + ">\n";
    }
    expected += "  </gamepadmap>\n";
    // Searching for the block as one string also checks order, indentation and that nothing stands
    // between the entries.
    EXPECT_NE(file.find(expected), std::string::npos) << file;
}

TEST_F(PrefsFile, LanguageOutsideTheTablesIsNeverStored)
{
    // The valid values are 0 to 8, so -1 and 9 lie just outside at either end, and the last value
    // needs more than 32 bits.
    for (wxInt64 language : {wxInt64(-1), wxInt64(9), wxInt64(1) << 40})
    {
        Prefs prefs;
        prefs.language = language;
        EXPECT_NE(Write(prefs).find("<language>ENGLISH</language>"), std::string::npos) << language;
    }
}

TEST_F(PrefsFile, RoundTripOfAwkwardTexts)
{
    // The control-character literal is split because a hex escape takes in all hex digits that
    // follow: "\x01b" would be a single character. The null is added as a wxUniChar since a plain
    // literal would end there.
    const wxString texts[] = {
        "",
        "   ",
        "\t\r\n",
        " leading and trailing ",
        "-w  --double  spaces",
        "<tag attr=\"v\">&amp;</tag> ]]> '\"",
        "line one\nline two\r\nline three\rend",
        wxString::FromUTF8("caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xf0\x9f\x8e\xae"),
        wxString("a\x01"
                 "b\x1f"
                 "c\x7f"
                 "d",
                 wxConvLibc),
        wxString(L"lone \xD800 surrogate \xDFFF end"),
        wxString(L"not chars \xFFFE\xFFFF end"),
        wxString(L"nul") + wxUniChar(0) + "after",
    };
    for (const wxString& text : texts)
    {
        Prefs written;
        written.arguments = text;
        written.resolution = text;
        written.gamepadBindings[SLOT_RIGHT] = text;
        Write(written);
        // The record read into differs from the written one, so a member the reader fails to set
        // shows up. The expected result needs both records, because a binding absent from the file
        // keeps its earlier value.
        const Prefs read = Unlike(written);
        m_prefs = read;
        ASSERT_TRUE(ReadPreferences()) << ReadFile(m_path);
        EXPECT_EQ(Differences(AfterRoundTrip(written, read), m_prefs), "") << std::string(text.utf8_str());
    }
}

TEST_F(PrefsFile, RoundTripOfRandomRecords)
{
    // The fixed seed makes a failing round repeatable with the same standard library; the
    // distributions may give other values with another one.
    std::mt19937 random(20261221);
    auto randomText = [&random]()
    {
        // Mixes whitespace, markup, control characters, a lone surrogate, a noncharacter and code
        // points above 0xffff, so that random texts often combine several awkward cases.
        static const wxUint32 pool[] = {' ',  '\t', '\n',   '\r',   'a',    'Z',     '0',     '<',
                                        '>',  '&',  '"',    '\'',   ';',    0x01,    0x08,    0x1f,
                                        0x7f, 0xe9, 0x4e2d, 0xd801, 0xfffe, 0x1f3ae, 0x10ffff};
        wxString text;
        const int length = std::uniform_int_distribution<int>(0, 24)(random);
        for (int i = 0; i < length; ++i)
            text += wxUniChar(pool[std::uniform_int_distribution<size_t>(0, std::size(pool) - 1)(random)]);
        return text;
    };
    for (int round = 0; round < 300; ++round)
    {
        Prefs written;
        // Stays within the tables, since any other value would be stored as ENGLISH and not come
        // back.
        written.language = std::uniform_int_distribution<int>(0, LANGUAGE_COUNT - 1)(random);
        written.resolution = randomText();
        written.arguments = randomText();
        written.fullscreen = random() & 1;
        written.vsync = random() & 1;
        written.postProcess = random() & 1;
        written.useGamepad = random() & 1;
        for (wxString& binding : written.gamepadBindings)
        {
            // About a quarter of the slots each get a button, a stick or free text, and the rest
            // stay empty, so files with gaps in the bindings are covered too.
            switch (random() % 4)
            {
            case 0:
                binding = ButtonBinding(static_cast<int>(random() % 32));
                break;
            case 1:
                binding = StickBinding(static_cast<int>(random() % 8), random() & 1);
                break;
            case 2:
                binding = randomText();
                break;
            default:
                break;
            }
        }
        Write(written);
        // Bindings the file does not hold keep what the record had.
        const Prefs read = Unlike(written);
        // Has to follow Write, which left the written record in m_prefs.
        m_prefs = read;
        ASSERT_TRUE(ReadPreferences()) << ReadFile(m_path);
        EXPECT_EQ(Differences(AfterRoundTrip(written, read), m_prefs), "")
            << "round " + std::to_string(round);
    }
}
