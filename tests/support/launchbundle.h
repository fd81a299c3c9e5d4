// A bundle of its own for a launch: a copy of the test program as its
// launcher, a stand-in game that records every start, and a home.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class Game
{
    Recorder,
    Missing,
    NotExecutable
};

struct Bundle
{
    std::string root;
    std::string home;
    std::string records;

    std::string Launcher() const { return root + "/Contents/MacOS/MorvaneLauncher"; }
    std::string Game() const { return root + "/Contents/MacOS/Morvane"; }
    std::string UserDir() const { return home + "/Library/Preferences/Morvane"; }
    std::string PrefsFile() const { return UserDir() + "/prefs.xml"; }
};

// The bundle lies in a folder of the given name, the home has the given name.
Bundle MakeBundle(Game game, const std::string& folder = "My Games", const std::string& homeName = "home");
// The bundle folders at root (which may be relative), a copy of this test
// program as their launcher and, unless language is empty, a
// purchase_url.xml naming it. Returns the launcher's path.
std::string MakeBundleAt(const std::string& root, const std::string& language);
// Runs case index of the current test in the bundle's launcher, with the
// bundle's HOME.
int RunInBundle(const Bundle& bundle, size_t index);

struct Start
{
    std::vector<std::string> arguments;
    bool sawPrefs = false;
    std::string prefs;
};

// The starts the stand-in game recorded. The game runs on after the
// launcher has gone: wait for a first start, then a while for a second.
std::vector<Start> Starts(const Bundle& bundle, bool expectOne);
// The case RunInBundle asked a child for.
size_t CaseIndex();
