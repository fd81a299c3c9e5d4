/*
 * Provides file helpers for tests and runs the test program again as a separate process. RunChild
 * marks the child with MORVANE_TEST_CHILD, which IsChildRun checks, and reports how the process
 * ended through a single number.
 */
#include "tests/testutil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

std::string MakeTempDir(const std::string& tag)
{
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/morvane-" + tag + "-XXXXXX";
    // The X characters are overwritten in place with the name of the new folder.
    if (!mkdtemp(&templ[0]))
        ADD_FAILURE() << "mkdtemp failed for " << templ;
    return templ;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        ADD_FAILURE() << "cannot write " << path;
}

bool PathExists(const std::string& path)
{
    struct stat st;
    // The link itself is examined, so one with no target still exists.
    return lstat(path.c_str(), &st) == 0;
}

std::string Fixture(const std::string& name)
{
    return ReadFile(std::string(FIXTURES_DIR) + "/" + name);
}

bool IsChildRun()
{
    return std::getenv("MORVANE_TEST_CHILD") != nullptr;
}

std::string SelfExe()
{
    std::vector<char> buffer(4096);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    // An empty string means the link could not be read.
    return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

// The filter goes to gtest as it is, so a pattern can select several tests. The result is only the
// exit status, and gtest normally exits with 0 when a filter matches nothing.
int RunChild(const std::string& filter, const ChildEnv& env, const std::string& exe)
{
    const std::string program = exe.empty() ? SelfExe() : exe;
    const pid_t pid = fork();
    if (pid == 0)
    {
        setenv("MORVANE_TEST_CHILD", "1", 1);
        for (const auto& [name, value] : env.set)
            setenv(name.c_str(), value.c_str(), 1);
        // Unsetting last lets unset win over set.
        for (const auto& name : env.unset)
            unsetenv(name.c_str());
        const std::string flag = "--gtest_filter=" + filter;
        execl(program.c_str(), program.c_str(), flag.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit status passes through, so 127 can mean that execl failed; a child killed by signal 6
    // gives 134.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
