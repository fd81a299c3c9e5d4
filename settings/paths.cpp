#include "settings/paths.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

const wxString APP_NAME = "Morvane";
const wxString LAUNCH_FILE = "Contents/MacOS/Morvane";

wxString BundleDirOf(const wxString& executable)
{
    // The executable sits in B/Contents/MacOS.
    wxString dir = executable;
    for (int level = 0; level < 3; ++level)
    {
        const size_t slash = dir.find_last_of('/');
        if (slash == wxString::npos || slash == 0)
            return wxString();
        dir.Truncate(slash);
    }
    return dir;
}

// Paths are file names, not text: their bytes need be no valid UTF-8. The
// toolkit's file-name conversion keeps every byte, so each path goes back to
// the system call as it came.
static wxString FileName(const std::string& bytes)
{
    return wxString(bytes.c_str(), wxConvFile);
}

const wxString& GetBundleDir()
{
    static wxString bundleDir;
    if (!bundleDir.empty())
        return bundleDir;

    // canonical() resolves every symlink, so a copy of the launcher started
    // through a link still finds its own bundle. The system cannot name an
    // executable whose path is longer than PATH_MAX: the text stays empty.
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
    if (!error)
        bundleDir = BundleDirOf(FileName(exe.native()));
    return bundleDir;
}

// The home folder of this user in the password database, as GLib's
// g_get_home_dir falls back to; empty when there is none.
static std::string PasswordHome()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    for (;;)
    {
        passwd entry;
        passwd* found = nullptr;
        const int error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < (size_t(1) << 20))
        {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        return error == 0 && found && found->pw_dir ? std::string(found->pw_dir) : std::string();
    }
}

wxString GetHomeDir()
{
    const char* home = std::getenv("HOME");
    return FileName(home && *home ? std::string(home) : PasswordHome());
}

void AnchorHome()
{
    const char* home = std::getenv("HOME");
    if (!home || !*home || *home == '/')
        return;
    std::error_code error;
    const std::filesystem::path start = std::filesystem::current_path(error);
    if (!error)
        setenv("HOME", (start.native() + "/" + home).c_str(), 1);
}

wxString UserDirIn(const wxString& home)
{
    return home + "/Library/Preferences/" + APP_NAME;
}

static int gUserDirError = 0;

int UserDirError()
{
    return gUserDirError;
}

const wxString& GetUserDir()
{
    static wxString userDir;
    if (!userDir.empty())
        return userDir;

    // Without a home folder there is no per-user folder: nothing is made or
    // written under the root instead.
    const wxString home = GetHomeDir();
    if (home.empty())
        return userDir;
    userDir = UserDirIn(home);
    if (!wxDirExists(userDir))
        CreateDir(userDir, &gUserDirError);
    return userDir;
}

bool CreateDir(const wxString& path, int* error)
{
    wxStringTokenizer tokens(path, "/", wxTOKEN_RET_DELIMS);
    wxString prefix;
    while (tokens.HasMoreTokens())
    {
        const wxString token = tokens.GetNextToken();
        if (token.empty())
            continue;
        prefix += token;
        if (wxDirExists(prefix) || mkdir(prefix.fn_str(), 0777) == 0)
            continue;
        // Something that is not a folder stands where one is needed.
        const int failure = errno == EEXIST ? ENOTDIR : errno;
        wxLogSysError(failure, "Directory '%s' couldn't be created", prefix);
        if (error)
            *error = failure;
        return false;
    }
    return true;
}
