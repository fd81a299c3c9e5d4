#include "settings/paths.h"
#include "settings/prefs.h"
#include "settings/savefile.h"
#include "settings/texts.h"
#include "tests/support/prefscompare.h"
#include "tests/support/testutil.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

std::vector<std::string> Entries(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str()))
    {
        while (dirent* e = readdir(d))
        {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.push_back(e->d_name);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A folder on a small tmpfs of its own, unmounted at the end; empty when
// this process may not mount.
class ScratchMount
{
public:
    explicit ScratchMount(const char* options)
    {
        m_dir = MakeTempDir("mount");
        if (mount("tmpfs", m_dir.c_str(), "tmpfs", 0, options) == 0)
            m_mounted = true;
    }
    ~ScratchMount()
    {
        if (m_mounted)
            umount2(m_dir.c_str(), MNT_DETACH);
        rmdir(m_dir.c_str());
    }
    bool Mounted() const { return m_mounted; }
    bool MakeReadOnly()
    {
        return mount(nullptr, m_dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    const std::string& Dir() const { return m_dir; }

private:
    std::string m_dir;
    bool m_mounted = false;
};

void FillUp(const std::string& dir)
{
    const int fd = open((dir + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0)
    {
    }
    EXPECT_EQ(errno, ENOSPC);
    close(fd);
}

// Runs fn in a forked child and returns its exit status.
template <typename Fn> int InChild(Fn fn)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(fn() ? 0 : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string kOld = "<?xml version=\"1.0\"?>\n<preferences><language>FRENCH</language></preferences>\n";

} // namespace

TEST(AtomicSave, ReplacesTheFileAndLeavesNothingBehind)
{
    const std::string dir = MakeTempDir("save");
    const std::string path = dir + "/prefs.xml";
    wxString reason;
    ASSERT_TRUE(SaveFileAtomically(path, "first", reason)) << reason;
    ASSERT_TRUE(SaveFileAtomically(path, "second, longer than the first", reason)) << reason;
    EXPECT_EQ(ReadFile(path), "second, longer than the first");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"prefs.xml"});

    struct stat st;
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(SaveFileAtomically(path, "third", reason));
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "mode of the replaced file kept";
}

TEST(AtomicSave, FullDiskKeepsTheOldFile)
{
    ScratchMount disk("size=64k");
    std::string dir = disk.Dir();
    if (!disk.Mounted())
    {
        // No right to mount: a file-size limit makes the write fail the same way.
        std::printf("[ NOTE ] cannot mount a tmpfs (%s); full disk made by a file-size limit\n",
                    std::strerror(errno));
    }
    const std::string path = dir + "/prefs.xml";
    WriteFile(path, kOld);
    const std::string big(256 * 1024, 'x');
    if (disk.Mounted())
        FillUp(dir);

    const int status = InChild(
        [&]
        {
            if (!disk.Mounted())
            {
                signal(SIGXFSZ, SIG_IGN);
                rlimit limit{16 * 1024, 16 * 1024};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            wxString reason;
            const bool saved = SaveFileAtomically(path, big, reason);
            std::printf("[ NOTE ] full disk: %s\n", static_cast<const char*>(reason.utf8_str()));
            std::fflush(stdout);
            return !saved && !reason.empty();
        });
    EXPECT_EQ(status, 0) << "the save must report the failure with a reason";
    EXPECT_EQ(ReadFile(path), kOld);
    std::vector<std::string> expected{"prefs.xml"};
    if (disk.Mounted())
        expected.insert(expected.begin(), "filler");
    EXPECT_EQ(Entries(dir), expected) << "no temporary file left";
}

TEST(AtomicSave, ReadOnlyFolderKeepsTheOldFile)
{
    ScratchMount disk("size=64k");
    const std::string dir = disk.Dir();
    const std::string path = dir + "/prefs.xml";
    WriteFile(path, kOld);

    bool dropPrivileges = false;
    if (disk.Mounted() && disk.MakeReadOnly())
        std::printf("[ NOTE ] folder on a read-only mount\n");
    else if (geteuid() == 0)
    {
        // Root passes any mode bits; an unprivileged user does not.
        dropPrivileges = true;
        std::printf("[ NOTE ] cannot remount read-only; saving as user nobody\n");
    }
    else
        ASSERT_EQ(chmod(dir.c_str(), 0555), 0);

    const int status = InChild(
        [&]
        {
            if (dropPrivileges && (setgid(65534) != 0 || setuid(65534) != 0))
                return false;
            wxString reason;
            return !SaveFileAtomically(path, "new contents", reason) && !reason.empty();
        });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"prefs.xml"});
    chmod(dir.c_str(), 0755);
    unlink(path.c_str());
}

TEST(AtomicSave, MissingFolderFails)
{
    const std::string dir = MakeTempDir("save");
    wxString reason;
    EXPECT_FALSE(SaveFileAtomically(dir + "/missing/prefs.xml", "x", reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(Entries(dir).empty());
}

TEST(AtomicSave, RemovesLeftoversOfKilledSaves)
{
    const std::string dir = MakeTempDir("leftovers");
    const std::string outside = MakeTempDir("outside") + "/kept";
    WriteFile(outside, "kept");
    WriteFile(dir + "/prefs.xml", "old");
    // Left by killed saves: removed.
    for (const char* name : {".prefs.xml.morvane-save-a1B2c3", ".prefs.xml.morvane-save-ZZZZZZ",
                             ".prefs.xml.morvane-save-000000"})
        WriteFile(dir + "/" + name, "partial");
    // Not of that pattern, or not a regular file: kept. Among them the
    // player's own copies, named as a person would name them, and a hard
    // link to the file being replaced.
    const std::vector<std::string> kept = {
        ".other.xml.morvane-save-abcdef",
        ".prefs.xml.abcdef",
        ".prefs.xml.backup",
        ".prefs.xml.hard01",
        ".prefs.xml.morvane-save-abc12",
        ".prefs.xml.morvane-save-abc1234",
        ".prefs.xml.morvane-save-ab-c12",
        ".prefs.xml.morvane-save-dir123",
        ".prefs.xml.morvane-save-fifo12",
        ".prefs.xml.morvane-save-link12",
        ".prefs.xml.notes1",
        ".prefs.xmlXmorvane-save-abcdef",
        "prefs.xml.morvane-save-abcdef",
    };
    for (const std::string& name : kept)
    {
        const std::string path = dir + "/" + name;
        if (name == ".prefs.xml.morvane-save-dir123")
            ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        else if (name == ".prefs.xml.morvane-save-fifo12")
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else if (name == ".prefs.xml.morvane-save-link12")
            ASSERT_EQ(symlink(outside.c_str(), path.c_str()), 0);
        else if (name == ".prefs.xml.hard01")
            ASSERT_EQ(link((dir + "/prefs.xml").c_str(), path.c_str()), 0);
        else
            WriteFile(path, "not ours");
    }
    // Of that pattern but locked: another save is writing it.
    const std::vector<std::string> inFlight = {".prefs.xml.morvane-save-l0cked"};
    const int lock = open((dir + "/" + inFlight[0]).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);

    wxString reason;
    const bool saved = SaveFileAtomically(dir + "/prefs.xml", "new", reason);
    close(lock);
    ASSERT_TRUE(saved) << reason;
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), inFlight.begin(), inFlight.end());
    expected.push_back("prefs.xml");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(dir), expected);
    EXPECT_EQ(ReadFile(outside), "kept") << "a link's target is never touched";
    EXPECT_EQ(ReadFile(dir + "/prefs.xml"), "new");
    EXPECT_EQ(ReadFile(dir + "/.prefs.xml.hard01"), "old");
    EXPECT_EQ(ReadFile(dir + "/.prefs.xml.backup"), "not ours");
}

// Two launchers saving into one folder at the same moment, over and over:
// neither's cleanup takes the other's file in flight, so every save succeeds,
// the last rename is what stays, and no temporary file is left.
TEST(AtomicSave, TwoProcessesSavingAtOnce)
{
    const std::string dir = MakeTempDir("together");
    const std::string path = dir + "/prefs.xml";
    const int saves = 1000;
    auto content = [](int writer, int save)
    {
        return "writer " + std::to_string(writer) + " save " + std::to_string(save) + "\n" +
               std::string(4000, 'x');
    };

    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t pids[2];
    for (int writer = 0; writer < 2; ++writer)
    {
        pids[writer] = fork();
        ASSERT_GE(pids[writer], 0);
        if (pids[writer] == 0)
        {
            close(go[1]);
            char start;
            if (read(go[0], &start, 1) != 0)
                _exit(100);
            int failures = 0;
            for (int save = 0; save < saves; ++save)
            {
                wxString reason;
                if (!SaveFileAtomically(path, content(writer, save), reason))
                {
                    if (failures++ == 0)
                        std::fprintf(stderr, "writer %d, save %d: %s\n", writer, save,
                                     reason.utf8_str().data());
                }
            }
            _exit(std::min(failures, 99));
        }
    }
    close(go[0]);
    close(go[1]); // both start now
    for (int writer = 0; writer < 2; ++writer)
    {
        int status = 0;
        ASSERT_EQ(waitpid(pids[writer], &status, 0), pids[writer]);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "failed saves of writer " << writer << " (99: 99 or more)";
    }
    const std::string now = ReadFile(path);
    EXPECT_TRUE(now == content(0, saves - 1) || now == content(1, saves - 1)) << now.substr(0, 30);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"prefs.xml"});
}

namespace
{

size_t TemporaryFiles(const std::string& dir)
{
    size_t count = 0;
    for (const std::string& name : Entries(dir))
        count += name.rfind(TemporaryPrefix("prefs.xml"), 0) == 0;
    return count;
}

} // namespace

// The launcher killed at random moments while it saves, over and over: the
// file is always the whole old one or the whole new one, and the next save
// clears the temporary files the kills left.
TEST(KilledSave, FileIsAlwaysOldOrNew)
{
    const std::string path(PreferencesPath().fn_str());
    const std::string dir = path.substr(0, path.find_last_of('/'));
    Prefs a, b;
    a.language = LANGUAGE_FRENCH;
    a.resolution = "1280x720";
    a.gamepadBindings[SLOT_START] = ButtonBinding(7);
    b.language = LANGUAGE_KOREAN;
    b.fullscreen = false;
    // Large enough that the write itself takes a while.
    b.arguments = wxString('b', 20000);
    const std::string docA = PreferencesDocument(a), docB = PreferencesDocument(b);
    // Kills spread over the first four saves of each child, however long a
    // save takes on this disk.
    const auto begin = std::chrono::steady_clock::now();
    auto save = [](Prefs& record)
    {
        ScopedGlobals use(record);
        return WritePreferences();
    };
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(save(i % 2 ? a : b));
    const auto fourSaves =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);
    const useconds_t window = useconds_t(fourSaves.count()) + 500;

    std::mt19937 random(6);
    int seenA = 0, seenB = 0, leftovers = 0, round = 0;
    // At least 250 kills, and on until the last one has left a temporary
    // file for the next save to clear.
    for (; round < 250 || (TemporaryFiles(dir) == 0 && round < 2000); ++round)
    {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            for (int i = 0;; ++i)
                save(i % 2 ? a : b);
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, window)(random));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);

        const std::string now = ReadFile(path);
        ASSERT_TRUE(now == docA || now == docB) << "kill " << round << " left " << now.size() << " bytes";
        const bool isA = now == docA;
        (isA ? seenA : seenB)++;
        leftovers += TemporaryFiles(dir) > 0;

        Prefs read;
        ScopedGlobals use(read);
        ASSERT_TRUE(ReadPreferences()) << "kill " << round;
        EXPECT_EQ(read.language, isA ? a.language : b.language);
        EXPECT_EQ(read.arguments, isA ? a.arguments : b.arguments);
    }
    std::printf("[ NOTE ] %d kills within %u us of starting to save: old/new file %d/%d times, never "
                "anything else; %d kills left a temporary file\n",
                round, unsigned(window), seenA, seenB, leftovers);
    EXPECT_GT(seenA, 0);
    EXPECT_GT(seenB, 0);

    // The next run's save clears what the kills left and nothing of the
    // player's beside it: a copy, notes, a hard link to the file it replaces.
    ASSERT_GT(TemporaryFiles(dir), 0u);
    const std::string before = ReadFile(path);
    const std::vector<std::string> players = {".prefs.xml.backup", ".prefs.xml.notes1", ".prefs.xml.hard01"};
    WriteFile(dir + "/" + players[0], before);
    WriteFile(dir + "/" + players[1], "notes");
    ASSERT_EQ(link(path.c_str(), (dir + "/" + players[2]).c_str()), 0);
    ASSERT_TRUE(save(a));
    EXPECT_EQ(TemporaryFiles(dir), 0u);
    EXPECT_EQ(ReadFile(path), docA);
    std::vector<std::string> left = players;
    left.push_back("prefs.xml");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Entries(dir), left);
    EXPECT_EQ(ReadFile(dir + "/" + players[0]), before);
    EXPECT_EQ(ReadFile(dir + "/" + players[1]), "notes");
    EXPECT_EQ(ReadFile(dir + "/" + players[2]), before);
    for (const std::string& name : players)
        unlink((dir + "/" + name).c_str());
    unlink(path.c_str());
}

// WritePreferences itself on a full disk and in a read-only folder: the
// per-user folder is fixed for a process, so the save runs in a child whose
// HOME lies on a tmpfs of its own.
TEST(SaveChild, FailsAndSaysWhy)
{
    if (!IsChildRun())
        GTEST_SKIP() << "runs as a child of PrefsSave tests";
    Prefs prefs;
    prefs.arguments = "new";
    ScopedGlobals use(prefs);
    wxString reason;
    EXPECT_FALSE(WritePreferences(&reason));
    EXPECT_FALSE(reason.empty());
    std::printf("[ NOTE ] WritePreferences: %s\n", static_cast<const char*>(reason.utf8_str()));
}

TEST(PrefsSave, FullDiskAndReadOnlyFolderKeepTheOldFile)
{
    for (const char* fault : {"full disk", "read-only folder"})
    {
        ScratchMount disk("size=64k");
        if (!disk.Mounted())
        {
            // The AtomicSave tests above make both faults without a mount.
            std::printf("[ NOTE ] cannot mount a tmpfs (%s): %s not made for WritePreferences\n",
                        std::strerror(errno), fault);
            continue;
        }
        const std::string home = disk.Dir();
        const std::string folder = home + "/Library/Preferences/Morvane";
        ASSERT_TRUE(std::filesystem::create_directories(folder));
        WriteFile(folder + "/prefs.xml", kOld);
        if (std::string(fault) == "full disk")
            FillUp(home);
        else
            ASSERT_TRUE(disk.MakeReadOnly());

        ChildEnv env;
        env.set = {{"HOME", home}};
        EXPECT_EQ(RunChild("SaveChild.FailsAndSaysWhy", env), 0) << fault;
        EXPECT_EQ(ReadFile(folder + "/prefs.xml"), kOld) << fault;
        EXPECT_EQ(Entries(folder), std::vector<std::string>{"prefs.xml"}) << fault;
    }
}
