// Tests of everything that needs no display: settings, bindings, mode lists
// and the gamepad decisions.
#include "tests/support/testutil.h"

#include <gtest/gtest.h>
#include <wx/init.h>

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
    return RUN_ALL_TESTS();
}
