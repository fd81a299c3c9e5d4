/*
 * Gives tests their file helpers and a way to run one test in a process of its own. RunChild
 * forks, marks the child through MORVANE_TEST_CHILD, which IsChildRun looks for, and has gtest
 * write a JSON report. It then weighs the exit status together with that report, since a status of
 * 0 alone does not prove that the wanted test ran. RanInChildWhereSdlCannotStart builds on both to
 * let a test start itself again.
 */
#include "tests/support/testutil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// mkdtemp replaces the X characters in place, hence the writable buffer. On failure the test is
// marked failed but goes on with the unusable path. Removing the folder is left to the caller.
std::string MakeTempDir(const std::string& tag)
{
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/morvane-" + tag + "-XXXXXX";
    if (!mkdtemp(&templ[0]))
        ADD_FAILURE() << "mkdtemp failed for " << templ;
    return templ;
}

// A file that cannot be opened reads as empty, which RunChild relies on to notice a missing
// report.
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
    // lstat does not follow links, so a dangling symbolic link counts as existing.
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
    // readlink writes no terminator, so the length has to come from its result.
    return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

namespace
{

// The first "key": value after from in gtest's JSON report, as text.
std::string JsonValue(const std::string& report, const std::string& key, size_t from = 0)
{
    const std::string tag = "\"" + key + "\": ";
    const size_t at = report.find(tag, from);
    if (at == std::string::npos)
        return "";
    const size_t start = at + tag.size();
    // The value ends at a comma or line end, so a text containing a comma would be cut. The line
    // "result": "COMPLETED", yields COMPLETED once its quotes are stripped.
    const size_t end = report.find_first_of(",\n", start);
    std::string value = report.substr(start, end - start);
    if (value.size() >= 2 && value.front() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

// Why the report does not show test (Suite.Name) as the one test that ran
// and passed; empty when it does.
std::string ChildReportFault(const std::string& report, const std::string& test)
{
    if (report.empty())
        return "no report";
    // The first "tests" in the report is the total over all suites.
    if (JsonValue(report, "tests") != "1")
        return JsonValue(report, "tests") + " tests ran";
    if (JsonValue(report, "failures") != "0" || JsonValue(report, "errors") != "0")
        return "it failed";
    // The first name after "testsuites" is the suite's, and the first after the inner "testsuite"
    // is the test's. Joined with a dot they must equal the requested Suite.Name.
    const size_t suite = report.find("\"testsuites\": [");
    const size_t one = report.find("\"testsuite\": [", suite);
    const std::string ran = JsonValue(report, "name", suite) + "." + JsonValue(report, "name", one);
    if (ran != test)
        return ran + " ran instead";
    // A skipped test counts no failure, and only its result tells it from one that ran.
    if (JsonValue(report, "result", one) != "COMPLETED")
        return "it was " + JsonValue(report, "result", one);
    return "";
}

} // namespace

std::string CurrentTest()
{
    // gtest has a current test only while one is running, so this must be called from inside a
    // test.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

bool RanInChildWhereSdlCannotStart()
{
    // Without this check the child would start a child of its own, without end.
    if (IsChildRun())
        return false;
    ChildEnv env;
    env.set["SDL_VIDEODRIVER"] = "no-such-driver";
    EXPECT_EQ(RunChild(CurrentTest(), env), 0);
    return true;
}

int RunChild(const std::string& test, const ChildEnv& env, const std::string& exe)
{
    const std::string program = exe.empty() ? SelfExe() : exe;
    const std::string dir = MakeTempDir("child");
    const std::string report = dir + "/report.json";
    const pid_t pid = fork();
    if (pid == 0)
    {
        setenv("MORVANE_TEST_CHILD", "1", 1);
        for (const auto& [name, value] : env.set)
            setenv(name.c_str(), value.c_str(), 1);
        // Removal comes after setting, so a name in both lists ends up unset.
        for (const auto& name : env.unset)
            unsetenv(name.c_str());
        const std::string filter = "--gtest_filter=" + test;
        const std::string output = "--gtest_output=json:" + report;
        execl(program.c_str(), program.c_str(), filter.c_str(), output.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and buffered output
        // inherited from the parent.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A death by signal maps above 128: signal 11 gives 139.
    const int result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // A filter that matches nothing, or a skip, also exits with 0.
    const std::string fault = ChildReportFault(ReadFile(report), test);
    unlink(report.c_str());
    rmdir(dir.c_str());
    // A non-zero status goes back without a failure of its own, so a caller can expect one.
    if (result == 0 && !fault.empty())
    {
        ADD_FAILURE() << "child " << test << ": " << fault;
        return 1;
    }
    return result;
}
