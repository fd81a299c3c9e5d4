// prefs.xml damaged, replaced or hostile: every case is made real on disk.
// The reader either loads the file or refuses it with the record untouched;
// it never crashes, hangs or reads anything but the one regular file.
#include "settings/paths.h"
#include "settings/prefs.h"
#include "settings/texts.h"
#include "tests/support/heavyfiles.h"
#include "tests/support/prefscompare.h"
#include "tests/support/testutil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// Runs fn in a forked child that SIGALRM ends after the given time. The
// exit status, or -SIGALRM when it hung.
template <typename Fn> int InChildWithin(unsigned seconds, Fn fn)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        alarm(seconds);
        _exit(fn() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        return -WTERMSIG(status);
    return WEXITSTATUS(status);
}

class BadPrefsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_start = StartRecord();
        m_prefs = m_start;
        m_path = std::string(PreferencesPath().fn_str());
        fs::remove_all(m_path);
    }
    void TearDown() override
    {
        fs::remove_all(m_path);
        RemoveCopies(m_path);
    }

    // Every prefs.xml.unreadable and prefs.xml.unreadable.N beside file.
    static void RemoveCopies(const std::string& file)
    {
        const fs::path base(file + ".unreadable");
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(base.parent_path(), error))
        {
            if (entry.path().filename().string().rfind(base.filename().string(), 0) == 0)
                fs::remove_all(entry.path());
        }
    }

    // Reads whatever is at m_path into a fresh copy of the start record; a
    // refusal must leave that record as it was.
    bool Load(const std::string& what)
    {
        m_prefs = m_start;
        const bool loaded = ReadPreferences();
        EXPECT_TRUE(IsLanguage(m_prefs.language)) << what;
        if (!loaded)
        {
            EXPECT_EQ(Differences(m_start, m_prefs), "") << "refused but changed: " << what;
        }
        return loaded;
    }

    bool LoadBytes(const std::string& bytes, const std::string& what)
    {
        WriteFile(m_path, bytes);
        return Load(what);
    }

    // The loader reports every parse error through the toolkit's log.
    wxLogNull m_quiet;
    Prefs m_start;
    Prefs m_prefs;
    ScopedGlobals m_globals{m_prefs};
    std::string m_path;
};

} // namespace

TEST_F(BadPrefsFile, TruncatedAtEveryByte)
{
    const Prefs full = FullRecord();
    const std::string file = PreferencesDocument(full);
    size_t loads = 0;
    for (size_t length = 0; length <= file.size(); ++length)
    {
        const std::string what = "cut at " + std::to_string(length);
        if (LoadBytes(file.substr(0, length), what))
        {
            ++loads;
            EXPECT_EQ(Differences(full, m_prefs), "") << what;
            // Only the final line feed may be missing.
            EXPECT_GE(length, file.size() - 1) << what;
        }
    }
    EXPECT_EQ(loads, 2u);
    std::printf("[ NOTE ] %zu cuts of a %zu-byte file, %zu loaded whole, the rest refused\n", file.size() + 1,
                file.size(), loads);
}

TEST_F(BadPrefsFile, NotUtf8)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool loads;
        wxString arguments; // when it loads
    };
    auto utf16le = [](const std::string& ascii)
    {
        std::string out = "\xff\xfe";
        for (char c : ascii)
            out += std::string{c, '\0'};
        return out;
    };
    const std::string body = "<args>caf\xe9</args><language>FRENCH</language>";
    const Case cases[] = {
        {"Latin-1 byte, declared UTF-8", Document(body), false, ""},
        {"Latin-1 byte, no declaration", "<preferences>" + body + "</preferences>", false, ""},
        {"overlong encoding", Document("<args>\xc0\xaf</args>"), false, ""},
        {"encoded surrogate", Document("<args>\xed\xa0\x80</args>"), false, ""},
        {"beyond U+10FFFF", Document("<args>\xf4\x90\x80\x80</args>"), false, ""},
        {"character cut short", Document("<args>\xe6\x97</args>"), false, ""},
        {"stray continuation byte", Document("<args>a\x80z</args>"), false, ""},
        {"NUL byte", Document(std::string("<args>a\0z</args>", 15)), false, ""},
        // Well-formed in the encoding it declares: XML allows it, and it loads.
        // The toolkit reads an encoding it does not know as Latin-1.
        {"unknown encoding",
         "<?xml version=\"1.0\" encoding=\"x-no-such\"?><preferences>" + body + "</preferences>", true,
         wxString::FromUTF8("caf\xc3\xa9")},
        {"declared ISO-8859-1",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><preferences>" + body + "</preferences>", true,
         wxString::FromUTF8("caf\xc3\xa9")},
        {"UTF-16 with byte order mark",
         utf16le("<preferences><args>wide</args><language>FRENCH</language></preferences>"), true, "wide"},
    };
    for (const Case& c : cases)
    {
        const bool loaded = LoadBytes(c.bytes, c.what);
        EXPECT_EQ(loaded, c.loads) << c.what;
        if (loaded && c.loads)
        {
            EXPECT_EQ(m_prefs.arguments, c.arguments) << c.what;
            EXPECT_EQ(m_prefs.language, LANGUAGE_FRENCH) << c.what;
        }
    }
}

TEST_F(BadPrefsFile, BinaryGarbage)
{
    std::mt19937 random(6);
    const std::string valid = PreferencesDocument(FullRecord());
    int loaded = 0, refused = 0;
    for (int round = 0; round < 300; ++round)
    {
        std::string bytes;
        if (round < 100)
        {
            // Noise of every length up to a few pages.
            bytes.resize(std::uniform_int_distribution<size_t>(1, 8192)(random));
            for (char& c : bytes)
                c = static_cast<char>(random());
        }
        else
        {
            // A valid file with a few bytes overwritten, inserted or removed.
            bytes = valid;
            const int edits = std::uniform_int_distribution<int>(1, 8)(random);
            for (int e = 0; e < edits; ++e)
            {
                const size_t at = std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random);
                switch (random() % 3)
                {
                case 0:
                    bytes[at] = static_cast<char>(random());
                    break;
                case 1:
                    bytes.insert(at, 1, static_cast<char>(random()));
                    break;
                default:
                    bytes.erase(at, 1);
                    break;
                }
            }
        }
        (LoadBytes(bytes, "garbage round " + std::to_string(round)) ? loaded : refused)++;
    }
    std::printf("[ NOTE ] 300 damaged files: %d loaded, %d refused\n", loaded, refused);
}

TEST_F(BadPrefsFile, DeeplyNested)
{
    // Levels enough to make a file above the size limit: refused unread.
    const size_t depth = MAX_SETTINGS_FILE_SIZE / 7 + 1;
    EXPECT_FALSE(
        LoadBytes(Document("<args>" + Repeat("<n>", depth) + Repeat("</n>", depth) + "</args>"), "100000"));

    // The deepest nests the limit lets through reach the parser and the tree
    // it builds and frees again.
    const std::string tail = "<language>FRENCH</language>";
    const size_t balanced = (MAX_SETTINGS_FILE_SIZE - Document("<args></args>" + tail).size()) / 7;
    const std::string nest = Repeat("<n>", balanced) + Repeat("</n>", balanced);
    const std::string deepest = Document("<args>" + nest + "</args>" + tail);
    ASSERT_LE(deepest.size(), size_t(MAX_SETTINGS_FILE_SIZE));
    EXPECT_TRUE(LoadBytes(deepest, "balanced"));
    EXPECT_EQ(m_prefs.language, LANGUAGE_FRENCH);
    EXPECT_EQ(m_prefs.arguments, "") << "an element holding no text reads as empty";

    EXPECT_TRUE(LoadBytes(Document(nest + tail), "nest at the root"));
    EXPECT_EQ(m_prefs.language, LANGUAGE_FRENCH);
    EXPECT_TRUE(
        LoadBytes(Document(Repeat("<n>", balanced) + tail + Repeat("</n>", balanced)), "inside the nest"));
    EXPECT_EQ(m_prefs.language, m_start.language) << "only children of the root are read";

    const size_t open = (MAX_SETTINGS_FILE_SIZE - 100) / 3;
    EXPECT_FALSE(LoadBytes(Document("<args>" + Repeat("<n>", open) + "</args>"), "never closed"));
    EXPECT_FALSE(LoadBytes(Repeat("<preferences>", MAX_SETTINGS_FILE_SIZE / 13), "roots never closed"));
    std::printf("[ NOTE ] nests of %zu levels loaded, %zu unclosed levels refused\n", balanced, open);
}

TEST_F(BadPrefsFile, EntityExpansionBombs)
{
    const std::string laughs = BillionLaughs();
    const std::string quadratic = QuadraticBlowUp();
    ASSERT_LE(quadratic.size(), size_t(MAX_SETTINGS_FILE_SIZE));

    // The toolkit's loader expands no entity declared in a DTD: the
    // references read as nothing, the rest of the file as written.
    for (const auto& [what, bytes] : {std::pair{"billion laughs", laughs}, std::pair{"quadratic", quadratic}})
    {
        EXPECT_TRUE(LoadBytes(bytes, what)) << what;
        EXPECT_EQ(m_prefs.arguments, "") << what << ": an entity was expanded";
        EXPECT_EQ(m_prefs.language, LANGUAGE_FRENCH) << what;
    }
}

TEST_F(BadPrefsFile, ExternalEntitiesAreNotRead)
{
    const std::string dir = MakeTempDir("secret");
    const std::string secret = dir + "/secret.txt", dtd = dir + "/secret.dtd";
    WriteFile(secret, "SECRET");
    WriteFile(dtd, "<!ENTITY fromdtd \"SECRET\">");

    // Any open of either file shows as an inotify event.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, dir.c_str(), IN_OPEN | IN_ACCESS), 0);

    const std::string files[] = {
        "<?xml version=\"1.0\"?>\n<!DOCTYPE preferences [<!ENTITY x SYSTEM \"file://" + secret +
            "\">]>\n<preferences><args>&x;</args><language>FRENCH</language></preferences>\n",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE preferences [<!ENTITY x SYSTEM \"" + secret +
            "\">]>\n<preferences><args>&x;</args><language>FRENCH</language></preferences>\n",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE preferences [<!ENTITY % p SYSTEM \"" + dtd +
            "\"> %p;]>\n<preferences><args>&fromdtd;</args><language>FRENCH</language></preferences>\n",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE preferences SYSTEM \"" + dtd +
            "\">\n<preferences><args>&fromdtd;</args><language>FRENCH</language></preferences>\n",
    };
    for (const std::string& file : files)
    {
        if (LoadBytes(file, file))
        {
            EXPECT_EQ(m_prefs.arguments, "") << file;
            EXPECT_EQ(m_prefs.language, LANGUAGE_FRENCH) << file;
        }
    }
    char events[4096];
    EXPECT_LE(read(watch, events, sizeof events), 0) << "a file other than prefs.xml was opened";
    close(watch);
    fs::remove_all(dir);
}

// How long these take is measured by the benchmark (bench_reader).
TEST_F(BadPrefsFile, FiftyMegabytes)
{
    WriteFile(m_path, FiftyMegabytes());
    EXPECT_FALSE(Load("50 MB"));

    // The slowest file the limit lets through is read whole; a byte more
    // is refused unread.
    const std::string limit = LineBreaksAtTheLimit();
    ASSERT_EQ(limit.size(), size_t(MAX_SETTINGS_FILE_SIZE));
    WriteFile(m_path, limit);
    EXPECT_TRUE(Load("at the limit"));
    EXPECT_EQ(m_prefs.arguments.length(), LineBreaksAtTheLimitCount() + 1);
    EXPECT_EQ(m_prefs.language, LANGUAGE_FRENCH);

    const std::string lines(LineBreaksAtTheLimitCount(), '\n');
    EXPECT_FALSE(
        LoadBytes(Document("<args>x" + lines + "\n</args><language>FRENCH</language>"), "a byte more"));
}

TEST_F(BadPrefsFile, TooLargeARecordIsNotWritten)
{
    const std::string old = PreferencesDocument(FullRecord());
    WriteFile(m_path, old);
    m_prefs.arguments = wxString('a', MAX_SETTINGS_FILE_SIZE);
    wxString reason;
    EXPECT_FALSE(WritePreferences(&reason));
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(ReadFile(m_path), old) << "the old file stays";

    // Just within the limit it is written and read back whole.
    const size_t room =
        MAX_SETTINGS_FILE_SIZE - PreferencesDocument(m_start).size() + m_start.arguments.length();
    m_prefs.arguments = wxString('a', room);
    ASSERT_TRUE(WritePreferences(&reason)) << reason;
    EXPECT_EQ(ReadFile(m_path).size(), size_t(MAX_SETTINGS_FILE_SIZE));
    const Prefs written = m_prefs;
    ASSERT_TRUE(Load("at the limit"));
    EXPECT_EQ(Differences(written, m_prefs), "");
}

// The record written by the toolkit's XML document, as the writer's format
// was first defined: new nodes become their parent's first child.
static std::string ToolkitDocument(const Prefs& prefs)
{
    auto text = [](wxXmlNode* parent, const wxString& name, const wxString& value)
    {
        wxString storable;
        for (wxUniChar c : value)
        {
            const wxUint32 v = c.GetValue();
            if (v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) ||
                (v >= 0xE000 && v <= 0xFFFD) || (v >= 0x10000 && v <= 0x10FFFF))
                storable += c;
        }
        new wxXmlNode(new wxXmlNode(parent, wxXML_ELEMENT_NODE, name), wxXML_TEXT_NODE, "text", storable);
    };
    auto onOff = [](bool on) { return wxString(on ? "True" : "False"); };
    wxXmlNode* root = new wxXmlNode(nullptr, wxXML_ELEMENT_NODE, "preferences");
    text(root, "language", prefsLangTable[IsLanguage(prefs.language) ? prefs.language : 0]);
    text(root, "resolution", prefs.resolution);
    text(root, "args", prefs.arguments);
    text(root, "fullscreen", onOff(prefs.fullscreen));
    text(root, "vsync", onOff(prefs.vsync));
    text(root, "postprocess", onOff(prefs.postProcess));
    text(root, "usegamepad", onOff(prefs.useGamepad));
    wxXmlNode* map = new wxXmlNode(root, wxXML_ELEMENT_NODE, "gamepadmap");
    for (int slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
    {
        if (!prefs.gamepadBindings[slot].empty())
            text(map, GamepadMap::buttonNames[slot], prefs.gamepadBindings[slot]);
    }
    wxXmlDocument doc;
    doc.SetRoot(root);
    doc.SetFileEncoding("utf-8");
    wxMemoryOutputStream stream;
    doc.Save(stream, 2);
    std::string bytes(stream.GetSize(), '\0');
    stream.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// Files the reader may be handed, up to its limit: what it takes, Launch can
// save again with the parameters the field holds (the text read, cut at
// ArgumentsRoom), and the next start reads back the same. A file whose other
// settings would leave the field less than its limit when written (the
// writer escapes "&", "<" and ">") is refused as a whole, like any file it
// cannot take.
TEST_F(BadPrefsFile, WhatIsReadCanBeWrittenBack)
{
    const std::string frame = Document("<args></args><language>FRENCH</language>");
    const size_t fill = MAX_SETTINGS_FILE_SIZE - frame.size();
    struct Case
    {
        std::string name;
        std::string body;
        bool read;
    };
    const std::string tail = "<language>FRENCH</language>";
    const Case cases[] = {
        {"plain text to the limit", "<args>" + std::string(fill, 'a') + "</args>" + tail, true},
        {"CDATA of & to the limit", "<args><![CDATA[" + std::string(fill - 12, '&') + "]]></args>" + tail,
         true},
        {"> by hand to the limit", "<args>" + std::string(fill, '>') + "</args>" + tail, true},
        {"references to the limit", "<args>" + Repeat("&lt;", fill / 4) + "</args>" + tail, true},
        {"carriage returns as references", "<args>" + Repeat("&#xD;", fill / 5) + "</args>" + tail, true},
        {"a comment to the limit", "<!--" + std::string(fill - 7, 'c') + "-->" + tail, true},
        {"a binding of & that leaves the field too little room",
         "<gamepadmap><a><![CDATA[" + std::string(fill / 3, '&') + "]]></a></gamepadmap>" + tail, false},
    };
    for (const Case& c : cases)
    {
        const std::string file = Document(c.body);
        ASSERT_LE(file.size(), size_t(MAX_SETTINGS_FILE_SIZE)) << c.name;
        const bool read = LoadBytes(file, c.name);
        EXPECT_EQ(read, c.read) << c.name;
        if (!read)
            continue;
        EXPECT_EQ(m_prefs.language, LANGUAGE_FRENCH) << c.name;
        // What Launch saves: the field holds the parameters up to its limit.
        m_prefs.arguments = m_prefs.arguments.Left(ArgumentsRoom(m_prefs));
        const Prefs written = m_prefs;
        wxString reason;
        ASSERT_TRUE(WritePreferences(&reason)) << c.name << ": " << reason;
        EXPECT_LE(ReadFile(m_path).size(), size_t(MAX_SETTINGS_FILE_SIZE)) << c.name;
        ASSERT_TRUE(Load(c.name + ", written back"));
        EXPECT_EQ(Differences(written, m_prefs), "") << c.name;
    }
}

// The document as the toolkit's XML writer makes it, byte for byte, and its
// size counted without making it.
TEST_F(BadPrefsFile, DocumentAsTheToolkitWritesIt)
{
    Prefs marked = FullRecord();
    marked.arguments =
        wxString::FromUTF8("<a & b> \r\n\t\"quoted\" 'x' \xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xae");
    marked.arguments += wxUniChar(0x1);
    marked.arguments += wxUniChar(0xFFFE);
    marked.gamepadBindings[11] = "]]>";
    Prefs unbound = FullRecord();
    for (wxString& binding : unbound.gamepadBindings)
        binding.clear();
    Prefs controlOnly = unbound;
    controlOnly.gamepadBindings[3] = wxString(wxUniChar(0x2));
    Prefs badLanguage = StartRecord();
    badLanguage.language = 42;
    const Prefs records[] = {StartRecord(), FullRecord(), marked, unbound, controlOnly, badLanguage};
    for (const Prefs& record : records)
    {
        const std::string document = PreferencesDocument(record);
        EXPECT_EQ(document, ToolkitDocument(record));
        EXPECT_EQ(PreferencesDocumentSize(record), document.size()) << document;
    }
}

// The parameters field takes ArgumentsRoom characters: that many of the
// heaviest characters still save, with the longest mode text stored beside
// them, and one more of the heaviest would not.
TEST_F(BadPrefsFile, ArgumentsRoomIsWhatCanBeSaved)
{
    Prefs heavy = FullRecord();
    heavy.resolution = "65535x65535";
    const Prefs records[] = {StartRecord(), FullRecord(), heavy};
    const wxString heaviest[] = {"&", "<", "\r", wxString::FromUTF8("\xf0\x9f\x8e\xae")};
    for (const Prefs& record : records)
    {
        const size_t room = ArgumentsRoom(record);
        EXPECT_GT(room, size_t(5000)) << "a real record leaves room for plenty";
        for (const wxString& c : heaviest)
        {
            m_prefs = record;
            m_prefs.arguments.clear();
            for (size_t i = 0; i < room; ++i)
                m_prefs.arguments += c;
            wxString reason;
            EXPECT_TRUE(WritePreferences(&reason)) << reason << " with " << room << " characters";
        }
    }
    // Where other settings leave less than the field's limit, the room is
    // exactly what still saves.
    for (wxString& binding : heavy.gamepadBindings)
        binding = wxString('&', 1500);
    const size_t room = ArgumentsRoom(heavy);
    ASSERT_LT(room, ArgumentsRoom(FullRecord()));
    m_prefs = heavy;
    m_prefs.arguments = wxString('&', room);
    EXPECT_TRUE(WritePreferences());
    m_prefs.arguments += '&';
    EXPECT_FALSE(WritePreferences()) << "the room is not smaller than it need be";

    // A field filled before the dialogs bind every slot still saves.
    m_prefs = StartRecord();
    m_prefs.arguments = wxString('&', ArgumentsRoom(m_prefs));
    for (int slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
        m_prefs.gamepadBindings[slot] =
            wxString::Format("stick %i -", std::numeric_limits<int>::min() + slot);
    wxString reason;
    EXPECT_TRUE(WritePreferences(&reason)) << reason;
}

// Both readers ask IsReadableSettingsFile first: regular files (through a
// symlink) of at most the size limit, so nothing else is ever opened.
TEST_F(BadPrefsFile, OnlyRegularFilesCount)
{
    const std::string dir = MakeTempDir("kinds");
    WriteFile(dir + "/file", "x");
    WriteFile(dir + "/empty", "");
    WriteFile(dir + "/at-limit", std::string(MAX_SETTINGS_FILE_SIZE, 'x'));
    WriteFile(dir + "/over-limit", std::string(MAX_SETTINGS_FILE_SIZE + 1, 'x'));
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    fs::create_directory(dir + "/dir");
    fs::create_symlink(dir + "/file", dir + "/to-file");
    fs::create_symlink(dir + "/over-limit", dir + "/to-over-limit");
    fs::create_symlink(dir + "/fifo", dir + "/to-fifo");
    fs::create_symlink("/dev/zero", dir + "/to-zero");
    fs::create_symlink(dir + "/missing", dir + "/dangling");
    const std::pair<const char*, bool> kinds[] = {
        {"file", true},           {"empty", true},    {"at-limit", true},  {"to-file", true},
        {"over-limit", false},    {"fifo", false},    {"dir", false},      {"to-fifo", false},
        {"to-over-limit", false}, {"to-zero", false}, {"dangling", false}, {"missing", false},
    };
    for (const auto& [name, readable] : kinds)
        EXPECT_EQ(IsReadableSettingsFile(wxString::FromUTF8(dir + "/" + name)), readable) << name;
    EXPECT_FALSE(IsReadableSettingsFile("/dev/zero"));
    fs::remove_all(dir);
}

TEST_F(BadPrefsFile, DirectoryInItsPlace)
{
    fs::create_directory(m_path);
    WriteFile(m_path + "/inside", "kept");
    EXPECT_FALSE(Load("directory"));

    // Unreadable, so the save first moves it aside with what is in it, and
    // then writes the file in its place.
    wxString reason;
    EXPECT_TRUE(WritePreferences(&reason)) << reason;
    EXPECT_EQ(ReadFile(m_path + ".unreadable/inside"), "kept");
    EXPECT_EQ(ReadFile(m_path), PreferencesDocument(*globals));
}

TEST_F(BadPrefsFile, FifoOrDeviceInItsPlaceDoesNotHang)
{
    // No writer ever opens the FIFO: a reader that opened it would wait for
    // one for ever, and /dev/zero would never end.
    const std::string dir = MakeTempDir("fifo");
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    struct Case
    {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(mkfifo(m_path.c_str(), 0600), 0); }},
        {"symlink to a FIFO", [&] { fs::create_symlink(dir + "/fifo", m_path); }},
        {"symlink to /dev/zero", [&] { fs::create_symlink("/dev/zero", m_path); }},
    };
    for (const Case& c : cases)
    {
        fs::remove_all(m_path);
        c.make();
        const int status =
            InChildWithin(10,
                          [&]
                          {
                              m_prefs = m_start;
                              return !ReadPreferences() && Differences(m_start, m_prefs).empty();
                          });
        EXPECT_EQ(status, 0) << c.what << (status == -SIGALRM ? ": the reader hung" : ": read or changed");

        // The save renames over the name: it never opens the FIFO either,
        // and a regular file takes its place.
        const int saved = InChildWithin(10, [] { return WritePreferences(); });
        EXPECT_EQ(saved, 0) << c.what << (saved == -SIGALRM ? ": the save hung" : ": save failed");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_path))) << c.what;
        EXPECT_EQ(ReadFile(m_path), PreferencesDocument(m_prefs)) << c.what;
    }
    EXPECT_TRUE(fs::is_fifo(dir + "/fifo")) << "the link's FIFO itself stays";
    fs::remove_all(dir);
}

TEST_F(BadPrefsFile, SymlinkInItsPlace)
{
    const std::string dir = MakeTempDir("link");
    const std::string target = dir + "/elsewhere.xml";
    const Prefs full = FullRecord();
    const std::string old = PreferencesDocument(full);
    WriteFile(target, old);
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    // A relative link, through a second one: a dotfiles folder.
    const std::string hop = dir + "/hop.xml";
    fs::create_symlink("elsewhere.xml", hop);
    fs::create_symlink(fs::relative(hop, fs::path(m_path).parent_path()), m_path);

    // Read through the links.
    ASSERT_TRUE(Load("symlink"));
    EXPECT_EQ(Differences(full, m_prefs), "");

    // The save writes through them: both links stay, the target is replaced
    // in its own folder (no temporary file left there) with its permissions.
    const fs::path linkTarget = fs::read_symlink(m_path);
    struct stat before;
    ASSERT_EQ(stat(target.c_str(), &before), 0);
    m_prefs = StartRecord();
    wxString reason;
    ASSERT_TRUE(WritePreferences(&reason)) << reason;
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(m_path)));
    EXPECT_EQ(fs::read_symlink(m_path), linkTarget);
    EXPECT_EQ(fs::read_symlink(hop), "elsewhere.xml");
    EXPECT_EQ(ReadFile(target), PreferencesDocument(m_prefs));
    struct stat after;
    ASSERT_EQ(stat(target.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced by a rename, not written in place";
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"elsewhere.xml", "hop.xml"}));

    // A dangling link reads as no file; the save makes the file it names.
    fs::remove(m_path);
    fs::create_symlink(dir + "/missing.xml", m_path);
    EXPECT_FALSE(Load("dangling symlink"));
    ASSERT_TRUE(WritePreferences(&reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(m_path)));
    EXPECT_EQ(ReadFile(dir + "/missing.xml"), PreferencesDocument(m_prefs));

    // A link into a folder that is not there, or in a loop, names no file
    // to write: the link itself is replaced.
    for (const std::string& nowhere : {dir + "/no/such/folder.xml", m_path})
    {
        fs::remove(m_path);
        fs::create_symlink(nowhere, m_path);
        ASSERT_TRUE(WritePreferences(&reason)) << nowhere << ": " << reason;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_path))) << nowhere;
        EXPECT_EQ(ReadFile(m_path), PreferencesDocument(m_prefs)) << nowhere;
    }
    EXPECT_FALSE(fs::exists(dir + "/no"));
    fs::remove_all(dir);
}

// A hand-edited file in a dotfiles folder that cannot be read: the copy is
// kept beside it, byte for byte, the link stays and the target gets the
// new settings.
TEST_F(BadPrefsFile, UnreadableFileBehindASymlinkIsKeptBesideIt)
{
    const std::string dir = MakeTempDir("dotfiles");
    const std::string target = dir + "/prefs.xml";
    const std::string handEdited = Document("<args>precious hand edit</arg>");
    WriteFile(target, handEdited);
    fs::create_symlink(target, m_path);
    PrefsFileState state = PREFS_FILE_READ;
    EXPECT_FALSE(ReadPreferences(&state));
    EXPECT_EQ(state, PREFS_FILE_UNREADABLE);
    EXPECT_EQ(std::string(UnreadableCopyPath().fn_str()), target + ".unreadable");

    wxString reason;
    ASSERT_TRUE(WritePreferences(&reason)) << reason;
    EXPECT_EQ(ReadFile(target + ".unreadable"), handEdited);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(m_path)));
    EXPECT_EQ(ReadFile(target), PreferencesDocument(m_prefs));
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_path + ".unreadable")));
    fs::remove_all(dir);
}

// What is at the path decides what the player is told: nothing for a first
// run, a message for anything that is there but cannot be read. Each
// unreadable file is kept, byte for byte, beside the file the save writes,
// replacing an older copy; a file that was read or missing keeps nothing.
TEST_F(BadPrefsFile, UnreadableIsToldApartFromMissingAndKeptByTheSave)
{
    const std::string copy = m_path + ".unreadable";
    const std::string good = PreferencesDocument(FullRecord());
    struct Case
    {
        const char* what;
        std::function<void()> make;
        PrefsFileState state;
        const char* kept;            // the bytes kept as the copy; nullptr for none
        const char* older = nullptr; // what was at prefs.xml.unreadable already
    };
    const std::string garbage = "<preferences><vsync>True</vsync>";
    const std::string wrongRoot =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<settings>\n  <vsync>True</vsync>\n</settings>\n";
    const std::string latin1 = Document("<args>caf\xe9</args>");
    const std::string large = Document("<args>" + Repeat("x", MAX_SETTINGS_FILE_SIZE) + "</args>");
    const Case cases[] = {
        {"missing", [] {}, PREFS_FILE_MISSING, nullptr},
        {"well-formed", [&] { WriteFile(m_path, good); }, PREFS_FILE_READ, nullptr},
        {"not well-formed", [&] { WriteFile(m_path, garbage); }, PREFS_FILE_UNREADABLE, garbage.c_str()},
        {"wrong root", [&] { WriteFile(m_path, wrongRoot); }, PREFS_FILE_UNREADABLE, wrongRoot.c_str()},
        {"not UTF-8", [&] { WriteFile(m_path, latin1); }, PREFS_FILE_UNREADABLE, latin1.c_str()},
        {"too large", [&] { WriteFile(m_path, large); }, PREFS_FILE_UNREADABLE, large.c_str()},
        {"empty", [&] { WriteFile(m_path, ""); }, PREFS_FILE_UNREADABLE, ""},
        {"older copy kept",
         [&]
         {
             WriteFile(copy, "older copy");
             WriteFile(m_path, garbage);
         },
         PREFS_FILE_UNREADABLE, garbage.c_str(), "older copy"},
        // A save killed between keeping the file and replacing it.
        {"kept already by a link",
         [&]
         {
             WriteFile(m_path, garbage);
             fs::create_hard_link(m_path, copy);
         },
         PREFS_FILE_UNREADABLE, garbage.c_str()},
        {"older copy left when nothing is unreadable", [&] { WriteFile(copy, "older copy"); },
         PREFS_FILE_MISSING, "older copy"},
        {"dangling symlink", [&] { fs::create_symlink(m_path + ".nowhere", m_path); }, PREFS_FILE_MISSING,
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_path);
        RemoveCopies(m_path);
        c.make();
        m_prefs = m_start;
        PrefsFileState state = PREFS_FILE_READ;
        EXPECT_EQ(ReadPreferences(&state), c.state == PREFS_FILE_READ);
        EXPECT_EQ(state, c.state);
        // An older copy keeps its name: the new one goes to the next.
        const std::string keptAs = c.older && c.kept ? copy + ".1" : copy;
        if (c.state == PREFS_FILE_UNREADABLE)
        {
            EXPECT_EQ(std::string(UnreadableCopyPath().fn_str()), keptAs);
        }

        m_prefs = m_start;
        wxString reason;
        ASSERT_TRUE(WritePreferences(&reason)) << reason;
        EXPECT_EQ(ReadFile(m_path), PreferencesDocument(m_start));
        if (c.kept)
        {
            EXPECT_EQ(ReadFile(keptAs), c.kept);
        }
        else
        {
            EXPECT_FALSE(fs::exists(fs::symlink_status(keptAs)));
        }
        if (c.older)
        {
            EXPECT_EQ(ReadFile(copy), c.older);
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(keptAs == copy ? copy + ".1" : copy + ".2")))
            << "one copy only";
        // Kept once: a second save has nothing more to keep.
        RemoveCopies(m_path);
        ASSERT_TRUE(WritePreferences(&reason)) << reason;
        EXPECT_FALSE(fs::exists(fs::symlink_status(copy)));
    }
    // Made by the save through the dangling link.
    fs::remove(m_path + ".nowhere");
}

// The name for the copy taken by what the copy cannot replace: the copy goes
// to the next free name, the start names that name, and the new settings
// are saved all the same. Older copies and whatever holds the names stay.
TEST_F(BadPrefsFile, CopyGoesToTheNextFreeName)
{
    const std::string copy = m_path + ".unreadable";
    auto folderAt = [](const std::string& path)
    {
        fs::create_directory(path);
        WriteFile(path + "/inside", "x");
    };
    struct Case
    {
        const char* what;
        std::function<void()> make;
        const char* keptAs; // the suffix the copy gets
        bool folder;        // what was unreadable is a folder
    };
    const Case cases[] = {
        {"a file, a folder holds the name", [&] { folderAt(copy); }, ".unreadable.1", false},
        {"a folder, a file holds the name", [&] { WriteFile(copy, "older copy"); }, ".unreadable.1", true},
        {"a folder, an empty folder holds the name", [&] { fs::create_directory(copy); }, ".unreadable.1",
         true},
        {"a file, an older copy holds the name", [&] { WriteFile(copy, "older copy"); }, ".unreadable.1",
         false},
        {"a file, two older copies hold two names",
         [&]
         {
             WriteFile(copy, "older copy");
             WriteFile(copy + ".1", "older copy");
         },
         ".unreadable.2", false},
        {"a file, a link and a folder hold two names",
         [&]
         {
             fs::create_symlink("/nowhere", copy);
             folderAt(copy + ".1");
         },
         ".unreadable.2", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const char* suffix : {"", ".unreadable", ".unreadable.1", ".unreadable.2"})
            fs::remove_all(m_path + suffix);
        c.make();
        const fs::file_status held = fs::symlink_status(copy);
        if (c.folder)
            folderAt(m_path);
        else
            WriteFile(m_path, "<broken");
        PrefsFileState state = PREFS_FILE_READ;
        m_prefs = m_start;
        EXPECT_FALSE(ReadPreferences(&state));
        EXPECT_EQ(state, PREFS_FILE_UNREADABLE);
        EXPECT_EQ(std::string(UnreadableCopyPath().fn_str()), m_path + c.keptAs);

        wxString reason;
        int error = 0;
        EXPECT_TRUE(WritePreferences(&reason, &error)) << reason << " " << error;
        EXPECT_EQ(ReadFile(m_path), PreferencesDocument(m_start));
        const std::string kept = m_path + c.keptAs;
        EXPECT_EQ(c.folder ? ReadFile(kept + "/inside") : ReadFile(kept), c.folder ? "x" : "<broken");
        EXPECT_EQ(fs::symlink_status(copy).type(), held.type()) << "what held the name stays";
        if (fs::is_regular_file(held))
        {
            EXPECT_EQ(ReadFile(copy), "older copy");
        }
    }
    for (const char* suffix : {".unreadable.1", ".unreadable.2"})
        fs::remove_all(m_path + suffix);
}

// With every name for the copy taken, the start promises none and the save
// replaces nothing: the unreadable file and every file holding a name stay.
TEST_F(BadPrefsFile, EveryCopyNameTaken)
{
    const std::string copy = m_path + ".unreadable";
    WriteFile(copy, "older copy 0");
    for (int number = 1;; ++number)
    {
        const std::string name = copy + "." + std::to_string(number);
        WriteFile(name, "older copy " + std::to_string(number));
        m_prefs = m_start;
        WriteFile(m_path, "<broken");
        ReadPreferences();
        if (UnreadableCopyPath().empty())
            break;
        ASSERT_LT(number, 100000) << "no end to the names";
    }
    wxString reason;
    int error = 0;
    EXPECT_FALSE(WritePreferences(&reason, &error));
    EXPECT_EQ(error, EEXIST);
    EXPECT_EQ(ReadFile(m_path), "<broken");
    EXPECT_EQ(ReadFile(copy), "older copy 0");
    EXPECT_EQ(ReadFile(copy + ".7"), "older copy 7");

    // One name freed: the next read promises it and the save keeps the file there.
    fs::remove(copy + ".7");
    ReadPreferences();
    EXPECT_EQ(std::string(UnreadableCopyPath().fn_str()), copy + ".7");
    EXPECT_TRUE(WritePreferences(&reason)) << reason;
    EXPECT_EQ(ReadFile(copy + ".7"), "<broken");
}

// Two launchers started on the same unreadable file: the first to save keeps
// it and writes its settings; the second finds a file that is not the one it
// read, keeps nothing and replaces it, so the copy is the player's file.
TEST_F(BadPrefsFile, TwoLaunchersOnOneUnreadableFile)
{
    const std::string copy = m_path + ".unreadable";
    fs::remove_all(copy);
    const std::string handEdited = Document("<args>-my precious hand-made args</arg>");
    WriteFile(m_path, handEdited);
    int toSecond[2];
    int toFirst[2];
    ASSERT_EQ(pipe(toSecond), 0);
    ASSERT_EQ(pipe(toFirst), 0);
    auto launcher = [&](bool first)
    {
        const pid_t pid = fork();
        if (pid != 0)
            return pid;
        alarm(20);
        char go = 0;
        PrefsFileState state = PREFS_FILE_READ;
        ReadPreferences(&state);
        // Both have read before either saves; the second saves after the first.
        bool ok = write(first ? toSecond[1] : toFirst[1], "r", 1) == 1 &&
                  read(first ? toFirst[0] : toSecond[0], &go, 1) == 1 &&
                  (first || read(toSecond[0], &go, 1) == 1);
        m_prefs = m_start;
        m_prefs.arguments = first ? "first" : "second";
        ok = ok && state == PREFS_FILE_UNREADABLE && WritePreferences();
        if (first && write(toSecond[1], "s", 1) != 1)
            ok = false;
        _exit(ok ? 0 : 1);
    };
    const pid_t pids[] = {launcher(false), launcher(true)};
    for (pid_t pid : pids)
    {
        int status = -1;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    for (int fd : {toSecond[0], toSecond[1], toFirst[0], toFirst[1]})
        close(fd);
    EXPECT_EQ(ReadFile(copy), handEdited);
    m_start.arguments = "second";
    EXPECT_EQ(ReadFile(m_path), PreferencesDocument(m_start));
    EXPECT_FALSE(fs::exists(fs::symlink_status(copy + ".1")));
}

// Five launchers on one unreadable file, all saving at the same moment, over
// and over: every save succeeds, the player's file is kept once, as the
// first copy, and what stays is one launcher's whole file.
TEST_F(BadPrefsFile, FiveLaunchersSavingAtOnceOnOneUnreadableFile)
{
    const std::string copy = m_path + ".unreadable";
    const std::string dir = m_path.substr(0, m_path.find_last_of('/'));
    const std::string handEdited = Document("<args>precious hand edit</arg>");
    const int launchers = 5, rounds = 100;
    auto written = [&](int launcher)
    {
        Prefs prefs = m_start;
        prefs.arguments = "launcher " + std::to_string(launcher);
        return PreferencesDocument(prefs);
    };
    int failures = 0;
    for (int round = 0; round < rounds; ++round)
    {
        fs::remove_all(m_path);
        RemoveCopies(m_path);
        WriteFile(m_path, handEdited);
        int ready[2], go[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> pids;
        for (int launcher = 0; launcher < launchers; ++launcher)
        {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0)
            {
                alarm(20);
                close(go[1]);
                PrefsFileState state = PREFS_FILE_READ;
                ReadPreferences(&state);
                char byte = 0;
                if (write(ready[1], "r", 1) != 1 || read(go[0], &byte, 1) != 0)
                    _exit(2);
                m_prefs = m_start;
                m_prefs.arguments = "launcher " + std::to_string(launcher);
                wxString reason;
                const bool saved = state == PREFS_FILE_UNREADABLE && WritePreferences(&reason);
                if (!saved)
                    std::fprintf(stderr, "round %d, launcher %d: %s\n", round, launcher,
                                 reason.utf8_str().data());
                _exit(saved ? 0 : 1);
            }
            pids.push_back(pid);
        }
        close(ready[1]);
        char byte;
        for (int launcher = 0; launcher < launchers; ++launcher)
            ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(go[0]);
        close(go[1]); // all save now
        close(ready[0]);
        for (pid_t pid : pids)
        {
            int status = -1;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            failures += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        ASSERT_EQ(ReadFile(copy), handEdited) << "round " << round;
        const std::string now = ReadFile(m_path);
        bool whole = false;
        for (int launcher = 0; launcher < launchers; ++launcher)
            whole = whole || now == written(launcher);
        ASSERT_TRUE(whole) << "round " << round;
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names, (std::vector<std::string>{"prefs.xml", "prefs.xml.unreadable"}))
            << "round " << round;
    }
    EXPECT_EQ(failures, 0) << "failed saves in " << rounds << " rounds of " << launchers;
}
