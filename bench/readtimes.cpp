// How long the reader takes over the files that are hardest for it, against
// the limits a player would notice: the entity bombs and the slowest file
// the size limit lets through load, a 50 MB file is refused unread. Prints a
// line per file; non-zero when one takes longer than its limit.
#include "settings/paths.h"
#include "settings/prefs.h"
#include "tests/support/heavyfiles.h"
#include "tests/support/prefscompare.h"
#include "tests/support/testutil.h"

#include <wx/init.h>
#include <wx/log.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main()
{
    const std::string home = MakeTempDir("bench-reader");
    setenv("HOME", home.c_str(), 1);
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 2;
    wxLog::EnableLogging(false);
    GetUserDir();
    const std::string path(PreferencesPath().fn_str());

    struct File
    {
        const char* what;
        std::string bytes;
        bool loads;
        double limit;
    };
    const File files[] = {
        {"billion laughs", BillionLaughs(), true, 5.0},
        {"quadratic blow-up", QuadraticBlowUp(), true, 5.0},
        {"50 MB, refused", FiftyMegabytes(), false, 1.0},
        {"line breaks at the size limit", LineBreaksAtTheLimit(), true, 1.0},
    };
    int status = 0;
    for (const File& file : files)
    {
        WriteFile(path, file.bytes);
        Prefs prefs = StartRecord();
        ScopedGlobals use(prefs);
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = ReadPreferences();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool ok = loaded == file.loads && seconds < file.limit;
        std::printf("%-30s %9zu bytes  %s in %8.4f s  (limit %.0f s)  %s\n", file.what, file.bytes.size(),
                    loaded ? "loaded " : "refused", seconds, file.limit, ok ? "ok" : "FAILED");
        status |= ok ? 0 : 1;
    }
    std::filesystem::remove_all(home);
    return status;
}
