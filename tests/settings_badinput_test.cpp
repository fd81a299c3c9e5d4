// prefs.xml damaged, replaced or hostile: every case is made real on disk.
// The reader either loads the file or refuses it with the record untouched;
// it never crashes, hangs or reads anything but the one regular file.
#include "settings/paths.h"
#include "settings/prefs.h"
#include "settings/texts.h"
#include "tests/prefscompare.h"
#include "tests/testutil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// Every member set, markup to escape and characters of several UTF-8 lengths,
// so a cut can fall inside an escape or a character.
Prefs FullRecord()
{
    Prefs prefs;
    prefs.language = LANGUAGE_JAPANESE;
    prefs.resolution = "1366x768";
    prefs.arguments =
        wxString::FromUTF8("-name \"Ren\xc3\xa9\" <fast> & \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xae");
    prefs.fullscreen = false;
    prefs.vsync = false;
    prefs.postProcess = true;
    prefs.useGamepad = true;
    for (int slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
        prefs.gamepadBindings[slot] = slot % 2 ? ButtonBinding(slot) : StickBinding(slot / 2, slot % 4 == 0);
    return prefs;
}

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
        globals = &m_prefs;
        m_path = std::string(PreferencesPath().fn_str());
        fs::remove_all(m_path);
    }
    void TearDown() override
    {
        fs::remove_all(m_path);
        fs::remove_all(m_path + ".unreadable");
        globals = nullptr;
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
    std::string m_path;
};

std::string Document(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<preferences>\n" + body + "</preferences>\n";
}

std::string Repeat(const std::string& piece, size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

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
    // 100000 levels make a file far above the size limit: refused unread.
    const size_t depth = 100000;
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
    EXPECT_EQ(m_prefs.language, LANGUAGE_KOREAN) << "only children of the root are read";

    const size_t open = (MAX_SETTINGS_FILE_SIZE - 100) / 3;
    EXPECT_FALSE(LoadBytes(Document("<args>" + Repeat("<n>", open) + "</args>"), "never closed"));
    EXPECT_FALSE(LoadBytes(Repeat("<preferences>", MAX_SETTINGS_FILE_SIZE / 13), "roots never closed"));
    std::printf("[ NOTE ] nests of %zu levels loaded, %zu unclosed levels refused\n", balanced, open);
}

TEST_F(BadPrefsFile, EntityExpansionBombs)
{
    // Billion laughs: ten levels of ten references each.
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE preferences [\n<!ENTITY l0 \"lol\">\n";
    for (int level = 1; level <= 10; ++level)
    {
        laughs += "<!ENTITY l" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            laughs += "&l" + std::to_string(level - 1) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<preferences><args>&l10;</args><language>FRENCH</language></preferences>\n";

    // Quadratic blow-up: one large entity, referenced very often (20 million
    // characters if expanded).
    const std::string quadratic = "<?xml version=\"1.0\"?>\n<!DOCTYPE preferences [<!ENTITY big \"" +
                                  std::string(4000, 'a') + "\">]>\n<preferences><args>" +
                                  Repeat("&big;", 5000) +
                                  "</args><language>FRENCH</language></preferences>\n";
    ASSERT_LE(quadratic.size(), size_t(MAX_SETTINGS_FILE_SIZE));

    // The toolkit's loader expands no entity declared in a DTD: the
    // references read as nothing, the rest of the file as written.
    for (const auto& [what, bytes] : {std::pair{"billion laughs", laughs}, std::pair{"quadratic", quadratic}})
    {
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = LoadBytes(bytes, what);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_TRUE(loaded) << what;
        EXPECT_EQ(m_prefs.arguments, "") << what << ": an entity was expanded";
        EXPECT_EQ(m_prefs.language, LANGUAGE_FRENCH) << what;
        EXPECT_LT(seconds, 5.0) << what;
        std::printf("[ NOTE ] %s: %s in %.3f s, nothing expanded\n", what, loaded ? "loaded" : "refused",
                    seconds);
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

TEST_F(BadPrefsFile, FiftyMegabytes)
{
    const std::string big = Document("<args>" + Repeat(std::string(63, 'b') + "\n", (50u << 20) / 64) +
                                     "</args><language>FRENCH</language>");
    WriteFile(m_path, big);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Load("50 MB"));
    const double refused = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(refused, 1.0);

    // The slowest file the limit lets through: one text made only of line
    // breaks, each a piece of its own for the loader, as long as the record
    // read from it can be written back.
    Prefs read = m_start;
    read.language = LANGUAGE_FRENCH;
    read.arguments = "x";
    const std::string lines(MAX_SETTINGS_FILE_SIZE - PreferencesDocument(read).size(), '\n');
    WriteFile(m_path, Document("<args>x" + lines + "</args><language>FRENCH</language>"));
    start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Load("at the limit"));
    const double worst = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(m_prefs.arguments.length(), lines.size() + 1);
    EXPECT_LT(worst, 20.0);

    EXPECT_FALSE(
        LoadBytes(Document("<args>x" + lines + "\n</args><language>FRENCH</language>"), "a byte more"));
    std::printf("[ NOTE ] %zu-byte prefs.xml refused in %.4f s; %zu line breaks loaded in %.2f s\n",
                big.size(), refused, lines.size(), worst);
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

// Files the reader may be handed, up to its limit: what it takes, Launch can
// save again and the next start reads back the same; a file whose settings
// would grow past the limit when written (the writer escapes "&", "<" and ">")
// is refused as a whole, like any file it cannot take.
TEST_F(BadPrefsFile, WhatIsReadCanBeWrittenBack)
{
    const std::string frame = Document("<args></args><language>FRENCH</language>");
    const size_t fileFill = MAX_SETTINGS_FILE_SIZE - frame.size();
    // What the record read from such a file takes when written, without its text.
    Prefs read = m_start;
    read.language = LANGUAGE_FRENCH;
    read.arguments.clear();
    const size_t fill = MAX_SETTINGS_FILE_SIZE - PreferencesDocument(read).size();
    struct Case
    {
        std::string name;
        std::string args;
        bool read;
    };
    const Case cases[] = {
        {"plain text to the limit", std::string(fill, 'a'), true},
        {"plain text a byte over what can be written", std::string(fill + 1, 'a'), false},
        {"CDATA of & to the limit", "<![CDATA[" + std::string(fileFill - 12, '&') + "]]>", false},
        {"8300 > by hand", std::string(8300, '>'), false},
        {"8000 > by hand", std::string(8000, '>'), true},
        {"CDATA of & that just fits written", "<![CDATA[" + std::string(6400, '&') + "]]>", true},
        {"references to the limit", Repeat("&lt;", fill / 4), true},
        {"carriage returns as references", Repeat("&#xD;", fill / 5), true},
    };
    for (const Case& c : cases)
    {
        const std::string file = Document("<args>" + c.args + "</args><language>FRENCH</language>");
        ASSERT_LE(file.size(), size_t(MAX_SETTINGS_FILE_SIZE)) << c.name;
        const bool read = LoadBytes(file, c.name);
        EXPECT_EQ(read, c.read) << c.name;
        if (!read)
            continue;
        // The record as read is written, and the next start reads it whole.
        const Prefs written = m_prefs;
        wxString reason;
        ASSERT_TRUE(WritePreferences(&reason)) << c.name << ": " << reason;
        EXPECT_LE(ReadFile(m_path).size(), size_t(MAX_SETTINGS_FILE_SIZE)) << c.name;
        ASSERT_TRUE(Load(c.name + ", written back"));
        EXPECT_EQ(Differences(written, m_prefs), "") << c.name;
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
    m_prefs = heavy;
    m_prefs.arguments = wxString('&', ArgumentsRoom(heavy) + 1);
    EXPECT_FALSE(WritePreferences()) << "the room is not smaller than it need be";
}

// wxFileExists, which both readers ask first, says yes to regular files only
// (through a symlink), so nothing else is ever opened.
TEST_F(BadPrefsFile, OnlyRegularFilesCount)
{
    const std::string dir = MakeTempDir("kinds");
    WriteFile(dir + "/file", "x");
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    fs::create_directory(dir + "/dir");
    fs::create_symlink(dir + "/file", dir + "/to-file");
    fs::create_symlink(dir + "/fifo", dir + "/to-fifo");
    fs::create_symlink("/dev/zero", dir + "/to-zero");
    fs::create_symlink(dir + "/missing", dir + "/dangling");
    const std::pair<const char*, bool> kinds[] = {
        {"file", true},     {"to-file", true},  {"fifo", false},     {"dir", false},
        {"to-fifo", false}, {"to-zero", false}, {"dangling", false},
    };
    for (const auto& [name, regular] : kinds)
        EXPECT_EQ(wxFileExists(wxString::FromUTF8(dir + "/" + name)), regular) << name;
    EXPECT_FALSE(wxFileExists("/dev/zero"));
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
    fs::create_symlink(target, m_path);

    // Read through the link.
    ASSERT_TRUE(Load("symlink"));
    EXPECT_EQ(Differences(full, m_prefs), "");

    // The save replaces the link itself with a regular file (keeping the
    // target's permissions); the file the link pointed to is left as it was.
    m_prefs = StartRecord();
    wxString reason;
    ASSERT_TRUE(WritePreferences(&reason)) << reason;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_path)));
    EXPECT_EQ(ReadFile(m_path), PreferencesDocument(m_prefs));
    EXPECT_EQ(ReadFile(target), old);
    struct stat st;
    ASSERT_EQ(stat(m_path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A dangling link reads as no file; the save puts a file in its place.
    fs::remove(m_path);
    fs::create_symlink(dir + "/missing.xml", m_path);
    EXPECT_FALSE(Load("dangling symlink"));
    ASSERT_TRUE(WritePreferences(&reason)) << reason;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_path)));
    EXPECT_FALSE(PathExists(dir + "/missing.xml"));
    fs::remove_all(dir);
}

// Odd homes and bundles, each in a child of this program: the per-user
// folder and the bundle are fixed for the life of a process.

TEST(HomeChild, SavesAndReadsBack)
{
    if (!IsChildRun())
        GTEST_SKIP() << "runs as a child of OddHome tests";
    const char* expected = std::getenv("EXPECT_USER_DIR");
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(std::string(GetUserDir().fn_str()), expected);
    Prefs written = FullRecord();
    globals = &written;
    wxString reason;
    ASSERT_TRUE(WritePreferences(&reason)) << reason;
    EXPECT_EQ(ReadFile(std::string(expected) + "/prefs.xml"), PreferencesDocument(written));
    Prefs read = StartRecord();
    globals = &read;
    EXPECT_TRUE(ReadPreferences());
    EXPECT_EQ(Differences(written, read), "");
    globals = nullptr;
}

TEST(OddHome, SavesAndReadsWhereHomeSays)
{
    const std::string base = MakeTempDir("homes");
    const std::string odd = base + "/My \"Home\" it's \\ J\xc3\xbcrgen $HOME";
    struct Case
    {
        const char* what;
        std::string home;
        std::string userDir;
    };
    const Case cases[] = {
        {"missing folder", base + "/not/there/yet", base + "/not/there/yet/Library/Preferences/Morvane"},
        {"ending in /", base + "/slash/", base + "/slash//Library/Preferences/Morvane"},
        // Relative to the working directory, here base.
        {"relative", "rel/home", "rel/home/Library/Preferences/Morvane"},
        {"quotes, backslash, dollar, non-ASCII", odd, odd + "/Library/Preferences/Morvane"},
        {"not UTF-8", base + "/h\xf6me \xff\xfe", base + "/h\xf6me \xff\xfe/Library/Preferences/Morvane"},
    };
    const std::string cwd = fs::current_path();
    ASSERT_EQ(chdir(base.c_str()), 0);
    for (const Case& c : cases)
    {
        ChildEnv env;
        env.set = {{"HOME", c.home}, {"EXPECT_USER_DIR", c.userDir}};
        EXPECT_EQ(RunChild("HomeChild.SavesAndReadsBack", env), 0) << c.what;
        EXPECT_TRUE(fs::is_regular_file(c.userDir + "/prefs.xml")) << c.what;
    }
    ASSERT_EQ(chdir(cwd.c_str()), 0);
    fs::remove_all(base);
}

namespace
{

// A chain of directories whose path is longer than PATH_MAX can only be made,
// entered and removed one relative step at a time.
void EnterDeepChain(const std::string& base, const std::string& name, int levels, bool make)
{
    ASSERT_EQ(chdir(base.c_str()), 0);
    for (int i = 0; i < levels; ++i)
    {
        if (make)
        {
            ASSERT_EQ(mkdir(name.c_str(), 0755), 0);
        }
        ASSERT_EQ(chdir(name.c_str()), 0);
    }
}

void RemoveDeepChain(const std::string& base, const std::string& name, int levels)
{
    EnterDeepChain(base, name, levels, false);
    for (const auto& entry : fs::directory_iterator("."))
        fs::remove_all(entry.path());
    for (int i = 0; i < levels; ++i)
    {
        ASSERT_EQ(chdir(".."), 0);
        ASSERT_EQ(rmdir(name.c_str()), 0);
    }
}

} // namespace

TEST(OddBundle, BackslashesAndQuotes)
{
    const std::string base = MakeTempDir("bundle");
    for (const std::string& bundle : {base + "/back\\slash \"dq\" 'sq' $x `y` \xc3\xa9/M\xc3\xb6rvane.app",
                                      base + "/caf\xe9/Morvane.app", base + "/\\351 \xc3/Morvane.app"})
    {
        fs::create_directories(bundle + "/Contents/MacOS");
        fs::create_directories(bundle + "/Contents/Resources");
        fs::copy_file(SelfExe(), bundle + "/Contents/MacOS/MorvaneLauncher");
        WriteFile(bundle + "/Contents/Resources/purchase_url.xml", "<purchase language=\"german\"/>");
        ChildEnv env;
        env.set = {{"EXPECT_BUNDLE", bundle}, {"EXPECT_LANGUAGE", "3"}};
        EXPECT_EQ(RunChild("BundleDirChild.FromExecutable", env, bundle + "/Contents/MacOS/MorvaneLauncher"),
                  0)
            << bundle;
    }
    fs::remove_all(base);
}

TEST(OddBundle, LongerThanPathMax)
{
    // 22 levels of 200 bytes: no absolute path of it can be opened, and the
    // system cannot say where the executable is. The launcher then has no
    // bundle: it starts with the defaults, and does not crash.
    const std::string base = MakeTempDir("longbundle");
    const std::string name(200, 'd');
    const int levels = 22;
    const std::string cwd = fs::current_path();
    EnterDeepChain(base, name, levels, true);
    std::string deep = base;
    for (int i = 0; i < levels; ++i)
        deep += "/" + name;
    ASSERT_GT(deep.size(), 4096u);
    fs::create_directories("Contents/MacOS");
    fs::create_directories("Contents/Resources");
    fs::copy_file(SelfExe(), "Contents/MacOS/MorvaneLauncher");
    WriteFile("Contents/Resources/purchase_url.xml", "<purchase language=\"german\"/>");
    // Started from half-way down, where the working directory (which the
    // test framework needs) and the relative path each fit.
    std::string relative = ".";
    for (int i = levels / 2; i < levels; ++i)
    {
        ASSERT_EQ(chdir(".."), 0);
        relative += "/" + name;
    }
    ChildEnv env;
    env.set = {{"EXPECT_BUNDLE", ""}, {"EXPECT_LANGUAGE", "0"}};
    EXPECT_EQ(RunChild("BundleDirChild.FromExecutable", env, relative + "/Contents/MacOS/MorvaneLauncher"),
              0);
    RemoveDeepChain(base, name, levels);
    ASSERT_EQ(chdir(cwd.c_str()), 0);
    fs::remove_all(base);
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
        const char* kept; // the bytes kept as the copy; nullptr for none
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
        {"older copy replaced",
         [&]
         {
             WriteFile(copy, "older copy");
             WriteFile(m_path, garbage);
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
        fs::remove_all(copy);
        c.make();
        m_prefs = m_start;
        PrefsFileState state = PREFS_FILE_READ;
        EXPECT_EQ(ReadPreferences(&state), c.state == PREFS_FILE_READ);
        EXPECT_EQ(state, c.state);

        m_prefs = m_start;
        wxString reason;
        ASSERT_TRUE(WritePreferences(&reason)) << reason;
        EXPECT_EQ(ReadFile(m_path), PreferencesDocument(m_start));
        if (c.kept)
        {
            EXPECT_EQ(ReadFile(copy), c.kept);
        }
        else
        {
            EXPECT_FALSE(fs::exists(fs::symlink_status(copy)));
        }
        // Kept once: a second save has nothing more to keep.
        fs::remove_all(copy);
        ASSERT_TRUE(WritePreferences(&reason)) << reason;
        EXPECT_FALSE(fs::exists(fs::symlink_status(copy)));
    }
}

// The copy cannot be made: the save does not go on to replace the file the
// player would lose, and says why.
TEST_F(BadPrefsFile, UnreadableFileThatCannotBeKeptIsNotReplaced)
{
    const std::string copy = m_path + ".unreadable";
    WriteFile(m_path, "<broken");
    // A folder that is not empty cannot be replaced by a file.
    fs::create_directory(copy);
    WriteFile(copy + "/inside", "x");
    PrefsFileState state = PREFS_FILE_READ;
    EXPECT_FALSE(ReadPreferences(&state));
    EXPECT_EQ(state, PREFS_FILE_UNREADABLE);
    wxString reason;
    int error = 0;
    EXPECT_FALSE(WritePreferences(&reason, &error));
    EXPECT_EQ(error, EISDIR);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(ReadFile(m_path), "<broken");
}
