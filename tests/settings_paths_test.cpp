#include "settings/paths.h"
#include "settings/prefs.h"
#include "tests/testutil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <cstdlib>
#include <filesystem>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

bool IsDir(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

TEST(CreateDir, Components)
{
    const std::string root = MakeTempDir("createdir");

    EXPECT_TRUE(CreateDir(wxString::FromUTF8(root))) << "all exist";
    EXPECT_TRUE(CreateDir("")) << "empty path";

    const std::string deep = root + "/one/two//three/";
    EXPECT_TRUE(CreateDir(wxString::FromUTF8(deep)));
    EXPECT_TRUE(IsDir(root + "/one/two/three"));

    const std::string cwd = fs::current_path();
    ASSERT_EQ(chdir(root.c_str()), 0);
    EXPECT_TRUE(CreateDir("rel/sub"));
    EXPECT_TRUE(IsDir(root + "/rel/sub"));
    ASSERT_EQ(chdir(cwd.c_str()), 0);

    // A name longer than any file system takes stops the walk there.
    const std::string tooLong(300, 'n');
    EXPECT_FALSE(CreateDir(wxString::FromUTF8(root + "/made/" + tooLong + "/below")));
    EXPECT_TRUE(IsDir(root + "/made")) << "components before the failure stay";

    WriteFile(root + "/file", "x");
    EXPECT_FALSE(CreateDir(wxString::FromUTF8(root + "/file/below")));
    EXPECT_FALSE(PathExists(root + "/file/below"));
}

// The per-user folder is cached for the life of a process, so each case runs
// in a child of its own with the HOME it needs.
TEST(UserDirChild, FromHome)
{
    if (!IsChildRun())
        GTEST_SKIP() << "runs as a child of UserDir tests";
    // A password database of the test's making, in a mount namespace of this
    // process alone.
    const std::string passwd = Env("POSE_PASSWD");
    if (!passwd.empty())
    {
        ASSERT_EQ(unshare(CLONE_NEWNS), 0) << std::strerror(errno);
        ASSERT_EQ(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0) << std::strerror(errno);
        ASSERT_EQ(mount((passwd + "/passwd").c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr), 0);
        ASSERT_EQ(mount((passwd + "/nsswitch.conf").c_str(), "/etc/nsswitch.conf", nullptr, MS_BIND, nullptr),
                  0);
    }
    const std::string home = Env("HOME");
    const std::string expected = Env("EXPECT_USER_DIR");
    EXPECT_EQ(std::string(GetUserDir().fn_str()), expected);
    if (Env("EXPECT_CREATED") == "1")
    {
        EXPECT_TRUE(IsDir(expected));
    }
    // Cached: removing the folder does not make the next call look again.
    if (IsDir(expected))
        fs::remove(expected);
    EXPECT_EQ(std::string(GetUserDir().fn_str()), expected);
    EXPECT_FALSE(IsDir(expected)) << "second call touched the disk";

    // Saving into a folder that is not there fails, and says why.
    Prefs prefs;
    globals = &prefs;
    wxString reason;
    EXPECT_FALSE(WritePreferences(&reason));
    EXPECT_FALSE(reason.empty());
    globals = nullptr;
}

TEST(UserDir, CreatedCachedAndFormed)
{
    const std::string home = MakeTempDir("home-child");
    ChildEnv plain;
    plain.set = {
        {"HOME", home}, {"EXPECT_USER_DIR", home + "/Library/Preferences/Morvane"}, {"EXPECT_CREATED", "1"}};
    EXPECT_EQ(RunChild("UserDirChild.FromHome", plain), 0);

    ChildEnv slash;
    slash.set = {{"HOME", home + "/"},
                 {"EXPECT_USER_DIR", home + "//Library/Preferences/Morvane"},
                 {"EXPECT_CREATED", "1"}};
    EXPECT_EQ(RunChild("UserDirChild.FromHome", slash), 0);

    // A home that is a file: the folder cannot be made, the path is given anyway.
    WriteFile(home + "/afile", "");
    ChildEnv file;
    file.set = {{"HOME", home + "/afile"}, {"EXPECT_USER_DIR", home + "/afile/Library/Preferences/Morvane"}};
    EXPECT_EQ(RunChild("UserDirChild.FromHome", file), 0);
}

// HOME unset or empty: the home folder of the password database, as GLib
// takes it; with none there either, no folder at all, so nothing is ever
// made or written under the root.
TEST(UserDir, UnsetHomeMeansTheRoot)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "posing a password database needs a mount namespace";
    const bool existed = PathExists("/Library");
    const std::string home = MakeTempDir("passwd-home");
    const std::string with = MakeTempDir("passwd-with");
    const std::string without = MakeTempDir("passwd-without");
    for (const std::string& dir : {with, without})
        WriteFile(dir + "/nsswitch.conf", "passwd: files\n");
    WriteFile(with + "/passwd", "root:x:0:0:root:" + home + ":/bin/sh\n");
    WriteFile(without + "/passwd", "nobody:x:65534:65534:nobody:/nonexistent:/usr/sbin/nologin\n");
    struct Case
    {
        std::string passwd;
        std::string expected;
    };
    const Case cases[] = {{with, home + "/Library/Preferences/Morvane"}, {without, ""}};
    for (const Case& c : cases)
    {
        ChildEnv unset;
        unset.unset = {"HOME"};
        unset.set = {{"POSE_PASSWD", c.passwd},
                     {"EXPECT_USER_DIR", c.expected},
                     {"EXPECT_CREATED", c.expected.empty() ? "0" : "1"}};
        EXPECT_EQ(RunChild("UserDirChild.FromHome", unset), 0) << c.passwd;
        // An empty one counts as unset.
        ChildEnv empty = unset;
        empty.unset.clear();
        empty.set["HOME"] = "";
        EXPECT_EQ(RunChild("UserDirChild.FromHome", empty), 0) << c.passwd;
    }
    EXPECT_EQ(PathExists("/Library"), existed) << "made a folder under the root";
    if (!existed)
        fs::remove_all("/Library");
}

// A copy of this program placed inside a bundle finds that bundle and its
// resources.
TEST(BundleDirChild, FromExecutable)
{
    if (!IsChildRun())
        GTEST_SKIP() << "runs as a child of BundleDir tests";
    const std::string expected = Env("EXPECT_BUNDLE");
    EXPECT_EQ(std::string(GetBundleDir().fn_str()), expected);
    EXPECT_EQ(&GetBundleDir(), &GetBundleDir());
    Prefs prefs;
    EXPECT_EQ(prefs.language, std::atoi(Env("EXPECT_LANGUAGE").c_str()));
}

TEST(BundleDir, ExecutableInsideABundle)
{
    const std::string base = MakeTempDir("bundle");
    const std::string bundle = base + "/My \"Game\" dir/Mörvane.app";
    fs::create_directories(bundle + "/Contents/MacOS");
    fs::create_directories(bundle + "/Contents/Resources");
    const std::string exe = bundle + "/Contents/MacOS/MorvaneLauncher";
    fs::copy_file(SelfExe(), exe);
    WriteFile(bundle + "/Contents/Resources/purchase_url.xml", "<purchase language=\"french\"/>");

    ChildEnv env;
    env.set = {{"EXPECT_BUNDLE", bundle}, {"EXPECT_LANGUAGE", "2"}};
    EXPECT_EQ(RunChild("BundleDirChild.FromExecutable", env, exe), 0);

    // Started through a symlink elsewhere, it still uses its own bundle.
    const std::string link = base + "/launcher-link";
    fs::create_symlink(exe, link);
    EXPECT_EQ(RunChild("BundleDirChild.FromExecutable", env, link), 0);

    // Without a purchase_url.xml the default is English.
    fs::remove(bundle + "/Contents/Resources/purchase_url.xml");
    env.set["EXPECT_LANGUAGE"] = "0";
    EXPECT_EQ(RunChild("BundleDirChild.FromExecutable", env, exe), 0);
    fs::remove_all(base);
}

TEST(BundleDir, OfExecutablePath)
{
    EXPECT_EQ(BundleDirOf("/a/b/Contents/MacOS/MorvaneLauncher"), "/a/b");
    EXPECT_EQ(BundleDirOf("/B/Contents/MacOS/x"), "/B");
    EXPECT_EQ(BundleDirOf("/Contents/MacOS/x"), "");
    EXPECT_EQ(BundleDirOf("x"), "");
    const wxString longDir = "/" + wxString('d', 5000);
    EXPECT_EQ(BundleDirOf(longDir + "/Contents/MacOS/MorvaneLauncher"), longDir);
}
