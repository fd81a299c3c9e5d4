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
    // The save of a long parameters line against writing its bytes: the
    // document made, then written as the save writes it, but without the
    // flushes to disk, which cost the same for any file.
    {
        Prefs prefs = FullRecord();
        prefs.arguments = wxString('-', 26000);
        ScopedGlobals use(prefs);
        const int rounds = 200;
        const auto start = std::chrono::steady_clock::now();
        size_t made = 0;
        for (int i = 0; i < rounds; ++i)
            made += PreferencesDocument(prefs).size();
        const auto built = std::chrono::steady_clock::now();
        const std::string bytes = PreferencesDocument(prefs);
        for (int i = 0; i < rounds; ++i)
            WriteFile(path, bytes);
        const auto written = std::chrono::steady_clock::now();
        const double document = std::chrono::duration<double>(built - start).count() / rounds;
        const double write = std::chrono::duration<double>(written - built).count() / rounds;
        std::printf("a 26000-character line: document %.3f ms, writing its %zu bytes %.3f ms, ratio %.2f\n",
                    document * 1e3, made / rounds, write * 1e3, document / write);
    }
    std::filesystem::remove_all(home);
    return status;
}
