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
// Runs the tests matching filter in a new process of the given executable
// (this test program by default) with env added to (or, for an empty value
// with unset set, removed from) the environment. Returns the exit status.
struct ChildEnv
{
    std::map<std::string, std::string> set;
    std::vector<std::string> unset;
};
int RunChild(const std::string& filter, const ChildEnv& env, const std::string& exe = "");
std::string SelfExe();
