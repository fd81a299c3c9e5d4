#include "settings/paths.h"
#include "settings/prefs.h"
#include "tests/support/launchbundle.h"
#include "tests/support/prefscompare.h"
#include "tests/support/testutil.h"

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
    ScopedGlobals use(prefs);
    wxString reason;
    EXPECT_FALSE(WritePreferences(&reason));
    EXPECT_FALSE(reason.empty());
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
    const std::string exe = MakeBundleAt(bundle, "french");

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
    {
        ScopedGlobals use(written);
        wxString reason;
        ASSERT_TRUE(WritePreferences(&reason)) << reason;
    }
    EXPECT_EQ(ReadFile(std::string(expected) + "/prefs.xml"), PreferencesDocument(written));
    Prefs read = Unlike(written);
    ScopedGlobals use(read);
    EXPECT_TRUE(ReadPreferences());
    EXPECT_EQ(Differences(written, read), "");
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

TEST(HomeChild, AnchoredAtTheStartFolder)
{
    if (!IsChildRun())
        GTEST_SKIP() << "runs as a child of OddHome tests";
    const std::string start = fs::current_path();
    AnchorHome();
    // Start-up then moves into the bundle.
    ASSERT_EQ(chdir("/"), 0);
    const std::string expected = std::getenv("EXPECT_HOME");
    EXPECT_EQ(std::string(std::getenv("HOME")), expected);
    EXPECT_EQ(std::string(GetUserDir().fn_str()), expected + "/Library/Preferences/Morvane");
    EXPECT_TRUE(fs::is_directory(expected + "/Library/Preferences/Morvane"));
}

// A relative HOME names a folder under the folder the launcher was started
// in, not under the bundle it moves into; an absolute one is left as it is.
TEST(OddHome, RelativeHomeIsAnchoredAtTheStartFolder)
{
    const std::string base = MakeTempDir("start");
    const std::string cwd = fs::current_path();
    ASSERT_EQ(chdir(base.c_str()), 0);
    const std::pair<std::string, std::string> cases[] = {
        {"rel/home", base + "/rel/home"},
        {"./dot", base + "/./dot"},
        {"../" + fs::path(base).filename().string() + "/up",
         base + "/../" + fs::path(base).filename().string() + "/up"},
        {base + "/absolute", base + "/absolute"},
    };
    for (const auto& [home, expected] : cases)
    {
        ChildEnv env;
        env.set = {{"HOME", home}, {"EXPECT_HOME", expected}};
        EXPECT_EQ(RunChild("HomeChild.AnchoredAtTheStartFolder", env), 0) << home;
    }
    ASSERT_EQ(chdir(cwd.c_str()), 0);
    EXPECT_FALSE(fs::exists("/rel")) << "nothing made under the folder moved into";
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
        const std::string exe = MakeBundleAt(bundle, "german");
        ChildEnv env;
        env.set = {{"EXPECT_BUNDLE", bundle}, {"EXPECT_LANGUAGE", "3"}};
        EXPECT_EQ(RunChild("BundleDirChild.FromExecutable", env, exe), 0) << bundle;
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
    MakeBundleAt(".", "german");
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
