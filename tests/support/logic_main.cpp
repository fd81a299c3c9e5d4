// Tests of everything that needs no display: settings, bindings, mode lists
// and the gamepad decisions.
#include "tests/support/testutil.h"

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/strconv.h>
#include <wx/string.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The per-user folder is cached for the process: give the whole run a
    // home of its own. A child started by a test brings its own HOME.
    if (!IsChildRun())
        setenv("HOME", MakeTempDir("home").c_str(), 1);
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 2;
    // File names as the launcher's GUI toolkit converts them (wxGTK sets this
    // up at start): UTF-8, with bytes that are not kept as they are.
    static wxConvBrokenFileNames fileNames(wxString("UTF-8"));
    wxConvFileName = &fileNames;
    return RUN_ALL_TESTS();
}
