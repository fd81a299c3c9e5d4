/*
 * Builds a temporary application bundle around a copy of SelfExe(), runs its launcher in a child,
 * and reads back how the game was started. MakeBundle installs a recording shell script as the
 * game, and RunInBundle hands the record folder and case number over in the environment. The
 * script leaves one record per start, which Starts parses, while CaseIndex gives the child its
 * case number.
 */
#include "tests/support/launchbundle.h"

#include "tests/support/testutil.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace
{

// Writes what it was given and a copy of prefs.xml as it found it, the
// record file last, so that a record that exists is complete.
const char* const RECORDER = "#!/bin/sh\n"
                             "run=\"$MORVANE_RECORDS/run.$$\"\n"
                             "cp \"$HOME/Library/Preferences/Morvane/prefs.xml\" \"$run.prefs\" 2>/dev/null\n"
                             "{ echo $#; for a in \"$@\"; do echo \"$a\"; done; pwd; } > \"$run.tmp\"\n"
                             "mv \"$run.tmp\" \"$run\"\n";

} // namespace

Bundle MakeBundle(Game game, const std::string& folder, const std::string& homeName)
{
    Bundle bundle;
    const std::string base = MakeTempDir("launch");
    bundle.root = base + "/" + folder + "/Morvane Test.app";
    bundle.home = base + "/" + homeName;
    bundle.records = base + "/records";
    MakeBundleAt(bundle.root, "");
    fs::create_directories(bundle.home);
    fs::create_directories(bundle.records);
    // Missing leaves no file at all, Recorder gets an executable script, and any other value gets
    // the same script without execute permission.
    if (game != Game::Missing)
    {
        WriteFile(bundle.Game(), RECORDER);
        fs::permissions(bundle.Game(), game == Game::Recorder ? fs::perms(0755) : fs::perms(0644));
    }
    return bundle;
}

std::string MakeBundleAt(const std::string& root, const std::string& language)
{
    fs::create_directories(root + "/Contents/MacOS");
    fs::create_directories(root + "/Contents/Resources");
    const std::string launcher = root + "/Contents/MacOS/MorvaneLauncher";
    fs::copy_file(SelfExe(), launcher);
    if (!language.empty())
        WriteFile(root + "/Contents/Resources/purchase_url.xml", "<purchase language=\"" + language + "\"/>");
    return launcher;
}

int RunInBundle(const Bundle& bundle, size_t index)
{
    ChildEnv env;
    env.set["HOME"] = bundle.home;
    env.set["MORVANE_RECORDS"] = bundle.records;
    env.set["MORVANE_GAME"] = bundle.Game();
    env.set["MORVANE_CASE"] = std::to_string(index);
    return RunChild(CurrentTest(), env, bundle.Launcher());
}

std::vector<Start> Starts(const Bundle& bundle, bool expectOne)
{
    auto list = [&bundle]
    {
        std::vector<std::string> runs;
        for (const fs::directory_entry& entry : fs::directory_iterator(bundle.records))
        {
            const std::string name = entry.path().filename().string();
            // The search starts after "run.", so "run.123" is kept while "run.123.prefs" and the
            // unfinished "run.123.tmp" are passed over.
            if (name.find('.', 4) == std::string::npos)
                runs.push_back(entry.path().string());
        }
        return runs;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (expectOne && list().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Waits on after the first record, or when none is expected, so that a surplus start has time
    // to show up in the list.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    std::vector<Start> starts;
    for (const std::string& run : list())
    {
        Start start;
        std::istringstream lines(ReadFile(run));
        std::string line;
        std::getline(lines, line);
        // For the lines "2", "-a", "b" and a folder, count is 2 and the arguments are "-a" and
        // "b"; the working directory at the end is not read.
        const int count = std::atoi(line.c_str());
        for (int i = 0; i < count && std::getline(lines, line); ++i)
            start.arguments.push_back(line);
        // Tells a start that found no prefs.xml from one that found an empty file.
        start.sawPrefs = PathExists(run + ".prefs");
        start.prefs = ReadFile(run + ".prefs");
        starts.push_back(start);
    }
    return starts;
}

size_t CaseIndex()
{
    // Without the variable, as in a run not started by RunInBundle, the index is 0.
    const char* index = std::getenv("MORVANE_CASE");
    return index ? std::strtoul(index, nullptr, 10) : 0;
}
