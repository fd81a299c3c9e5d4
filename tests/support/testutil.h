// Helpers shared by the tests: temporary folders, whole-file reads, and
// running this test program again as a child with its own environment.
#pragma once

#include <map>
#include <string>
#include <vector>

std::string MakeTempDir(const std::string& tag);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool PathExists(const std::string& path);
std::string Fixture(const std::string& name);

// True in a process started by RunChild.
bool IsChildRun();
// Runs the one test named Suite.Name in a new process of the given
// executable (this test program by default) with env added to (or, for
// names in unset, removed from) the environment. Returns the exit status,
// and fails unless exactly that test ran and passed.
struct ChildEnv
{
    std::map<std::string, std::string> set;
    std::vector<std::string> unset;
};
int RunChild(const std::string& test, const ChildEnv& env, const std::string& exe = "");
std::string SelfExe();
// Suite.Name of the running test, for a test that runs itself as a child.
std::string CurrentTest();
// For a case that needs SDL to fail to start, which sdl12-compat cannot do
// twice in one process: in the test program, runs the current test again
// in a child with a video driver that does not exist, and returns true; in
// that child returns false, and the case goes on.
bool RanInChildWhereSdlCannotStart();
