/*
 * Checks SaveFileAtomically where it succeeds and where the disk is full, the folder cannot be
 * written or the folder does not exist. The tests then read the file or list its folder, so a
 * damaged old file or a leftover temporary one shows up. The full-disk and read-only cases save in
 * a forked child, which keeps a lowered size limit or a dropped user id out of the test process,
 * and report back through the exit status.
 */
#include "savefile.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Sorted because readdir gives no fixed order; a folder that cannot be opened gives the same empty
// list as an empty one.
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
    // When the mount is refused, Dir() still names the ordinary temporary folder, so callers ask
    // Mounted() to tell the two apart.
    explicit ScratchMount(const char* options)
    {
        m_dir = MakeTempDir("mount");
        if (mount("tmpfs", m_dir.c_str(), "tmpfs", 0, options) == 0)
            m_mounted = true;
    }
    // A mount point cannot be removed, so the unmount comes first; MNT_DETACH lets it go through
    // even while files there are open.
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
template <typename Fn>
int InChild(Fn fn)
{
    // _exit skips the exit handlers and stdio buffers inherited from the parent. True from fn
    // becomes 0, false 1, and a child killed by a signal gives -1.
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
    // The mode is set by hand after the earlier saves, so the third save has to carry it over;
    // 07777 masks off the file-type bits.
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
    // Must come before FillUp, which leaves no room for it.
    WriteFile(path, kOld);
    const std::string big(256 * 1024, 'x');
    if (disk.Mounted())
        FillUp(dir);

    const int status = InChild([&] {
        if (!disk.Mounted())
        {
            // Writing past RLIMIT_FSIZE raises SIGXFSZ, which kills by default; once ignored,
            // write fails with EFBIG instead.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{16 * 1024, 16 * 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        wxString reason;
        const bool saved = SaveFileAtomically(path, big, reason);
        std::printf("[ NOTE ] full disk: %s\n", static_cast<const char*>(reason.utf8_str()));
        // Needed because the child ends with _exit, which would drop buffered output.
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

    const int status = InChild([&] {
        // The group goes first: without root's user id, setgid would be refused. A failed drop
        // returns false, so the test fails rather than saving as root.
        if (dropPrivileges && (setgid(65534) != 0 || setuid(65534) != 0))
            return false;
        wxString reason;
        return !SaveFileAtomically(path, "new contents", reason) && !reason.empty();
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"prefs.xml"});
    // Without write permission on the folder the file could not be unlinked, and rmdir in
    // ~ScratchMount needs an empty folder when nothing was mounted.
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
