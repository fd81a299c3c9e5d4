/*
 * Gives a fuzz target its process-wide setup and moves each input between raw bytes, files and wx
 * text. The order at startup matters: the argument list is extended first if the target wants
 * larger inputs, then the temporary home is created and exported before the toolkit starts. gHome
 * carries that folder from the setup to the exit handler. Failed setup steps and failed checks
 * meet in FuzzFailure, which flushes its message before aborting.
 */
#include "fuzz/fuzzsupport.h"

#include "settings/paths.h"

#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

static std::string gHome;

static void RemoveHome()
{
    // The error_code overload reports failure without throwing, since an exception leaving an exit
    // handler would terminate the process.
    std::error_code ignored;
    std::filesystem::remove_all(gHome, ignored);
}

static void AbortOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg)
{
    std::fprintf(stderr, "wx assertion %s failed in %s (%s:%d): %s\n",
                 static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(func.utf8_str()),
                 static_cast<const char*>(file.utf8_str()), line, static_cast<const char*>(msg.utf8_str()));
    std::abort();
}

std::string StartFuzzing()
{
    // Every input is written to a file for the reader: on a disk that costs
    // a third of the runs, on tmpfs nothing. Run by hand, the target goes
    // there as run-target sends it.
    const char* base = std::getenv("TMPDIR");
    const bool shm = access("/dev/shm", W_OK) == 0;
    std::string templ = std::string(base && *base ? base
                                    : shm         ? "/dev/shm"
                                                  : "/tmp") +
                        "/morvane-fuzz-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs the writable buffer, and templ
    // holds the real folder name afterwards.
    if (!mkdtemp(&templ[0]))
        FuzzFailure("mkdtemp failed");
    gHome = templ;
    // An exit handler runs on a normal exit but not after abort, so a failing run leaves its
    // folder behind.
    std::atexit(RemoveHome);
    setenv("HOME", gHome.c_str(), 1);

    // Static, so that the toolkit stays initialized after this function returns.
    static wxInitializer toolkit;
    if (!toolkit.IsOk())
        FuzzFailure("wxInitializer failed");
    wxLog::EnableLogging(false);
    // The launcher switches assertions off; here one means a misuse of the
    // toolkit that an input reached.
    wxSetAssertHandler(AbortOnAssert);
    GetUserDir();
    return gHome;
}

void FuzzUpToTheReadersBound(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i)
    {
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0)
            return;
    }
    // The string and the pointer array are static because libFuzzer goes on using the pointers
    // after this call.
    static std::string maxLen = "-max_len=" + std::to_string(MAX_SETTINGS_FILE_SIZE);
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.push_back(&maxLen[0]);
    args.push_back(nullptr);
    *argv = args.data();
    ++*argc;
}

void WriteBytes(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        FuzzFailure("cannot write " + path);
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

wxString TextOfBytes(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    wxString text = wxString::FromUTF8(bytes, size);
    // FromUTF8 gives an empty string for malformed input; the size test tells that from input that
    // really is empty. A lone byte 0xFF thus becomes the character U+00FF.
    if (text.empty() && size > 0)
    {
        for (size_t i = 0; i < size; ++i)
            text += wxUniChar(static_cast<unsigned>(data[i]));
    }
    return text;
}

void FuzzFailure(const std::string& what)
{
    std::fprintf(stderr, "FUZZ FAILURE: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}
