#include "settings/paths.h"

#include <wx/filefn.h>
#include <wx/tokenzr.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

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
        bundleDir = BundleDirOf(wxString::FromUTF8(exe.native().c_str(), exe.native().size()));
    return bundleDir;
}

const wxString& GetUserDir()
{
    static wxString userDir;
    if (!userDir.empty())
        return userDir;

    const char* home = std::getenv("HOME");
    userDir = wxString::FromUTF8(home ? home : "") + "/Library/Preferences/" + APP_NAME;
    if (!wxDirExists(userDir))
        CreateDir(userDir);
    return userDir;
}

bool CreateDir(const wxString& path)
{
    wxStringTokenizer tokens(path, "/", wxTOKEN_RET_DELIMS);
    wxString prefix;
    while (tokens.HasMoreTokens())
    {
        const wxString token = tokens.GetNextToken();
        if (token.empty())
            continue;
        prefix += token;
        if (!wxDirExists(prefix) && !wxMkdir(prefix, 0777))
            return false;
    }
    return true;
}
