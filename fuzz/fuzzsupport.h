// What every fuzz target shares: the toolkit started once, a home of its own,
// and a failure that libFuzzer records as a crash.
#pragma once

#include "settings/prefs.h"
#include "tests/support/prefscompare.h"

#include <string>

// Starts wx base, silences its log (the XML loader reports every parse error
// there), makes wx assertions fatal and points HOME at a fresh folder that is
// removed at exit. Returns that folder.
std::string StartFuzzing();

// For targets whose input is a file for the settings reader: unless the
// command line sets -max_len, libFuzzer is given the reader's size bound,
// so that files near it are tried (its default is 4,096 bytes). Called from
// LLVMFuzzerInitialize, whose arguments libFuzzer parses afterwards.
void FuzzUpToTheReadersBound(int* argc, char*** argv);

void WriteBytes(const std::string& path, const uint8_t* data, size_t size);
std::string ReadBytes(const std::string& path);

// Arbitrary bytes as text: UTF-8 when they are UTF-8, else one character per
// byte, so no input is thrown away.
wxString TextOfBytes(const uint8_t* data, size_t size);

// Prints what and aborts, so the input is kept as a crash artifact.
[[noreturn]] void FuzzFailure(const std::string& what);
// The message is only built when the check fails: building it converts
// texts that may hold no valid character.
#define REQUIRE(condition, what)                                                                             \
    do                                                                                                       \
    {                                                                                                        \
        if (!(condition))                                                                                    \
            FuzzFailure(what);                                                                               \
    } while (0)
