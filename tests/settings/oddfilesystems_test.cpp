// The per-user folder on file systems that bend the rules: an overlay home
// (containers, live systems), whose lower layer lies on another file system,
// and a FAT home (a portable drive, through fusefat). Each is mounted for
// real; where this machine cannot, the case says why and is skipped.
#include "settings/paths.h"
#include "settings/prefs.h"
#include "settings/texts.h"
#include "tests/support/prefscompare.h"
#include "tests/support/testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

const char PREFS_DIR[] = "/Library/Preferences/Morvane";
const std::string kHandEdited = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                "<preferences><args>precious hand edit</arg>\n";

// Runs a program and returns its exit status; its output goes to the log.
int Run(const std::string& command)
{
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Names(const std::string& dir)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool HaveProgram(const std::string& name)
{
    return Run("command -v " + name) == 0;
}

// An overlay whose lower layer is a folder of the test's temporary folder and
// whose upper layer lies on a tmpfs of its own. Why() says what failed.
class OverlayHome
{
public:
    OverlayHome()
    {
        m_root = MakeTempDir("overlay");
        m_lower = m_root + "/lower";
        m_merged = m_root + "/merged";
        const std::string upper = m_root + "/upper";
        for (const std::string& dir : {m_lower, m_merged, upper})
            fs::create_directory(dir);
        if (mount("tmpfs", upper.c_str(), "tmpfs", 0, "size=4m") != 0)
        {
            m_why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        m_upperMounted = upper;
        fs::create_directory(upper + "/data");
        fs::create_directory(upper + "/work");
        m_options = "lowerdir=" + m_lower + ",upperdir=" + upper + "/data,workdir=" + upper + "/work";
    }
    ~OverlayHome()
    {
        Unmount();
        if (!m_upperMounted.empty())
            umount2(m_upperMounted.c_str(), MNT_DETACH);
        fs::remove_all(m_root);
    }
    // Mounts the overlay once the lower layer is filled.
    bool Mount()
    {
        if (!m_why.empty())
            return false;
        if (mount("overlay", m_merged.c_str(), "overlay", 0, m_options.c_str()) != 0)
        {
            m_why = std::string("cannot mount an overlay: ") + std::strerror(errno);
            return false;
        }
        m_mounted = true;
        return true;
    }
    void Unmount()
    {
        if (m_mounted)
            umount2(m_merged.c_str(), MNT_DETACH);
        m_mounted = false;
    }
    // The two layers lie on two file systems.
    bool LayersApart() const
    {
        struct stat lower, upper;
        return stat(m_lower.c_str(), &lower) == 0 && stat(m_upperMounted.c_str(), &upper) == 0 &&
               lower.st_dev != upper.st_dev;
    }
    const std::string& Lower() const { return m_lower; }
    const std::string& Home() const { return m_merged; }
    const std::string& Why() const { return m_why; }

private:
    std::string m_root, m_lower, m_merged, m_upperMounted, m_options, m_why;
    bool m_mounted = false;
};

// A FAT image of 8 MB, made by mkfs.vfat and mounted through fusefat (the
// kernel need have no vfat).
class FatHome
{
public:
    FatHome()
    {
        m_root = MakeTempDir("fat");
        m_home = m_root + "/home";
        fs::create_directory(m_home);
        const std::string image = m_root + "/fat.img";
        if (!HaveProgram("mkfs.vfat") || !HaveProgram("fusefat"))
            m_why = "mkfs.vfat or fusefat is not installed (dosfstools, fusefat)";
        else if (access("/dev/fuse", R_OK | W_OK) != 0)
            m_why = "no /dev/fuse";
        else if (Run("truncate -s 8M '" + image + "' && mkfs.vfat '" + image + "'") != 0)
            m_why = "mkfs.vfat failed";
        else if (Run("fusefat -o rw+ '" + image + "' '" + m_home + "'") != 0)
            m_why = "fusefat could not mount the image";
        else
            m_mounted = true;
    }
    ~FatHome()
    {
        if (m_mounted)
            Run("fusermount -u '" + m_home + "' || umount -l '" + m_home + "'");
        fs::remove_all(m_root);
    }
    bool Mounted() const { return m_mounted; }
    const std::string& Home() const { return m_home; }
    const std::string& Why() const { return m_why; }

private:
    std::string m_root, m_home, m_why;
    bool m_mounted = false;
};

Prefs Saved()
{
    Prefs prefs = StartRecord();
    prefs.arguments = "saved";
    prefs.language = LANGUAGE_GERMAN;
    return prefs;
}

// Runs FileSystemChild.ReadsThenSaves with this HOME.
int ReadAndSaveIn(const std::string& home, const std::string& expect)
{
    ChildEnv env;
    env.set = {{"HOME", home}, {"MORVANE_EXPECT", expect}};
    return RunChild("FileSystemChild.ReadsThenSaves", env);
}

} // namespace

// What a launcher does between start and Launch: read (the state it finds
// is MORVANE_EXPECT: missing, read or unreadable), then save, then read
// back what it saved.
TEST(FileSystemChild, ReadsThenSaves)
{
    if (!IsChildRun())
        GTEST_SKIP() << "runs as a child of OddFileSystem tests";
    const std::string expect = std::getenv("MORVANE_EXPECT");
    Prefs prefs = StartRecord();
    ScopedGlobals use(prefs);
    PrefsFileState state = PREFS_FILE_READ;
    ReadPreferences(&state);
    const PrefsFileState wanted = expect == "missing" ? PREFS_FILE_MISSING
                                  : expect == "read"  ? PREFS_FILE_READ
                                                      : PREFS_FILE_UNREADABLE;
    EXPECT_EQ(state, wanted);
    if (wanted == PREFS_FILE_UNREADABLE)
    {
        EXPECT_EQ(std::string(UnreadableCopyPath().fn_str()),
                  std::string(PreferencesPath().fn_str()) + ".unreadable");
    }
    prefs = Saved();
    wxString reason;
    ASSERT_TRUE(WritePreferences(&reason)) << reason;
    Prefs back = StartRecord();
    ScopedGlobals reread(back);
    ASSERT_TRUE(ReadPreferences());
    EXPECT_EQ(Differences(Saved(), back), "");
}

// A hand-edited file in the lower layer: linking it copies it up to a new
// inode. The copy is still the file read, and is kept byte for byte.
TEST(OddFileSystem, OverlayHomeKeepsAnUnreadableFileOfItsLowerLayer)
{
    OverlayHome overlay;
    fs::create_directories(overlay.Lower() + PREFS_DIR);
    WriteFile(overlay.Lower() + PREFS_DIR + "/prefs.xml", kHandEdited);
    if (!overlay.Mount())
        GTEST_SKIP() << overlay.Why();
    ASSERT_TRUE(overlay.LayersApart());
    const std::string dir = overlay.Home() + PREFS_DIR;

    EXPECT_EQ(ReadAndSaveIn(overlay.Home(), "unreadable"), 0);
    EXPECT_EQ(ReadFile(dir + "/prefs.xml.unreadable"), kHandEdited);
    EXPECT_EQ(ReadFile(dir + "/prefs.xml"), PreferencesDocument(Saved()));
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"prefs.xml", "prefs.xml.unreadable"}));
    EXPECT_EQ(ReadFile(overlay.Lower() + PREFS_DIR + "/prefs.xml"), kHandEdited)
        << "the lower layer is never written";

    // The next start reads the new file, and keeps nothing more.
    EXPECT_EQ(ReadAndSaveIn(overlay.Home(), "read"), 0);
    EXPECT_FALSE(PathExists(dir + "/prefs.xml.unreadable.1"));
}

// A folder at prefs.xml in the lower layer cannot be renamed there (EXDEV):
// it is kept whole as the copy and the save succeeds.
TEST(OddFileSystem, OverlayHomeKeepsAFolderOfItsLowerLayer)
{
    OverlayHome overlay;
    const std::string lowerFolder = overlay.Lower() + PREFS_DIR + "/prefs.xml";
    fs::create_directories(lowerFolder + "/deeper");
    WriteFile(lowerFolder + "/inside", "kept");
    WriteFile(lowerFolder + "/deeper/note", "kept too");
    fs::create_symlink("inside", lowerFolder + "/link");
    if (!overlay.Mount())
        GTEST_SKIP() << overlay.Why();
    ASSERT_TRUE(overlay.LayersApart());
    const std::string dir = overlay.Home() + PREFS_DIR;

    EXPECT_EQ(ReadAndSaveIn(overlay.Home(), "unreadable"), 0);
    EXPECT_EQ(ReadFile(dir + "/prefs.xml"), PreferencesDocument(Saved()));
    EXPECT_EQ(ReadFile(dir + "/prefs.xml.unreadable/inside"), "kept");
    EXPECT_EQ(ReadFile(dir + "/prefs.xml.unreadable/deeper/note"), "kept too");
    EXPECT_EQ(fs::read_symlink(dir + "/prefs.xml.unreadable/link"), "inside");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"prefs.xml", "prefs.xml.unreadable"}));
}

// FAT keeps no modes (fchmod fails with ENOSYS) and no links: the save
// succeeds all the same, first and over an older file, and an unreadable
// file is kept by a rename.
TEST(OddFileSystem, FatHomeSavesAndKeeps)
{
    FatHome fat;
    if (!fat.Mounted())
        GTEST_SKIP() << fat.Why();
    const std::string dir = fat.Home() + PREFS_DIR;

    EXPECT_EQ(ReadAndSaveIn(fat.Home(), "missing"), 0);
    EXPECT_EQ(ReadFile(dir + "/prefs.xml"), PreferencesDocument(Saved()));
    EXPECT_EQ(ReadAndSaveIn(fat.Home(), "read"), 0);

    // fusefat does not truncate a file opened for writing: a new one is made.
    fs::remove(dir + "/prefs.xml");
    WriteFile(dir + "/prefs.xml", kHandEdited);
    EXPECT_EQ(ReadAndSaveIn(fat.Home(), "unreadable"), 0);
    EXPECT_EQ(ReadFile(dir + "/prefs.xml.unreadable"), kHandEdited);
    EXPECT_EQ(ReadFile(dir + "/prefs.xml"), PreferencesDocument(Saved()));
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"prefs.xml", "prefs.xml.unreadable"}));
}
