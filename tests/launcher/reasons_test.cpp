// The reason at the end of a failure message, in the player's language, and
// what a game that did not start is told with.
#include "launcher/reasons.h"
#include "settings/texts.h"
#include "tests/support/testutil.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <vector>

// Checks how an error number becomes words for the player, mostly by tables of cases run through
// one loop. ReasonRow picks a text row, and ReasonText turns the number into that row's words in a
// language or the system's own. StartFailureReason also looks at the file that failed to start,
// and for a missing interpreter its message carries the kind of path ScriptInterpreter reads from
// a script's first line. The tests share no state: those that need files make their own temporary
// folder.
TEST(Reasons, OwnWordsForWhatAPlayerMeetsAndTheSystemsForTheRest)
{
    struct Case
    {
        int error;
        // Doubles as a marker that no row fits, so it must be tested for before it is used as an
        // index into textBible.
        int row; // TEXT_ROW_COUNT: the system's words
    };
    const Case cases[] = {
        {ENOSPC, TEXT_REASON_NO_SPACE},
        {EACCES, TEXT_REASON_PERMISSION},
        {EPERM, TEXT_REASON_PERMISSION},
        {EROFS, TEXT_REASON_READ_ONLY},
        {ENOENT, TEXT_REASON_NO_SUCH_FILE},
        {EISDIR, TEXT_REASON_IS_FOLDER},
        {ENOTDIR, TEXT_REASON_NOT_FOLDER},
        {ELOOP, TEXT_REASON_TOO_MANY_LINKS},
        {EFBIG, TEXT_REASON_TOO_LARGE},
        {ENOEXEC, TEXT_REASON_NOT_A_PROGRAM},
        {EDQUOT, TEXT_REASON_QUOTA},
        {EEXIST, TEXT_REASON_COPY_NAMES_TAKEN},
        {EIO, TEXT_ROW_COUNT},
        {EBUSY, TEXT_ROW_COUNT},
        {ENAMETOOLONG, TEXT_ROW_COUNT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::strerror(c.error));
        EXPECT_EQ(ReasonRow(c.error), c.row);
        for (int lang = 0; lang < LANGUAGE_COUNT; ++lang)
        {
            // The system's words are copied into a wxString before ReasonText runs, because a
            // later strerror call may overwrite the buffer it returned.
            const wxString want =
                c.row == TEXT_ROW_COUNT ? wxString(std::strerror(c.error)) : textBible[c.row][lang];
            EXPECT_EQ(ReasonText(c.error, lang), want) << "language " << lang;
        }
    }
    // The player's language, not the system's English.
    EXPECT_EQ(ReasonText(EACCES, LANGUAGE_JAPANESE), wxString(L"アクセス権がありません"));
    // The loop takes its expected words from textBible itself, so a wrong cell would pass there;
    // literals such as this one pin the actual wording.
    EXPECT_EQ(ReasonText(ENOSPC, LANGUAGE_ENGLISH), "No space left on the disk");
}

TEST(Reasons, EveryReasonIsWordedApartInEachLanguage)
{
    // A copied cell would tell the player the wrong reason.
    // The reason rows stand together, from no space to the copy's names.
    std::vector<int> rows;
    // Both ends are included. A reason row added outside them would not be compared here.
    for (int row = TEXT_REASON_NO_SPACE; row <= TEXT_REASON_COPY_NAMES_TAKEN; ++row)
        rows.push_back(row);
    for (int lang = 0; lang < LANGUAGE_COUNT; ++lang)
    {
        for (int a : rows)
        {
            for (int b : rows)
            {
                if (a != b)
                {
                    EXPECT_NE(textBible[a][lang], textBible[b][lang])
                        << a << " " << b << " language " << lang;
                }
            }
        }
        // The count is of the character, so one placeholder such as %s passes, while a second one
        // or a literal "%%" fails.
        EXPECT_EQ(textBible[TEXT_REASON_NO_INTERPRETER_NAMED][lang].Freq('%'), 1) << lang;
    }
}

TEST(Reasons, InterpreterOfAScript)
{
    const std::string dir = MakeTempDir("interpreter");
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* interpreter;
    };
    // The path starts after "#!" and any blanks and stops at the next blank or line feed:
    // "#!/usr/bin/env -S python9 -u" gives "/usr/bin/env". A carriage return does not end it, so
    // it stays in the name.
    const Case cases[] = {
        {"plain", "#!/opt/none/bin/tclsh\nputs hi\n", "/opt/none/bin/tclsh"},
        {"with an argument", "#!/usr/bin/env -S python9 -u\n", "/usr/bin/env"},
        {"space after #!", "#! \t/bin/zsh5\n", "/bin/zsh5"},
        {"no line feed", "#!/bin/ksh", "/bin/ksh"},
        {"CRLF line", "#!/bin/sh\r\n", "/bin/sh\r"},
        {"no #!", "echo hi\n", ""},
        {"#! alone", "#!\n", ""},
        {"binary",
         std::string("\x7f"
                     "ELF\2\1\1\0",
                     8),
         ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
    {
        const std::string path = dir + "/game";
        // Each case reuses one path, so the write must replace the old bytes; appended ones would
        // leave the first case's line in front.
        WriteFile(path, c.bytes);
        EXPECT_EQ(ScriptInterpreter(path), wxString(c.interpreter)) << c.what;
    }
    // A file that cannot be read gives the same empty answer as one without "#!".
    EXPECT_EQ(ScriptInterpreter(dir + "/missing"), "");
}

// The system's ENOENT names the game although it is there when its
// interpreter is missing; EACCES for a file not marked as a program says
// what the player can mend.
TEST(Reasons, GameThatDidNotStart)
{
    const std::string dir = MakeTempDir("start failure");
    const std::string script = dir + "/script";
    WriteFile(script, "#!/no/such/interpreter -x\n");
    const std::string noLine = dir + "/no line";
    // The literal is split because a hex escape swallows all hex digits after it, and E is one.
    WriteFile(noLine, "\x7f"
                      "ELF");
    const std::string plain = dir + "/plain";
    WriteFile(plain, "#!/bin/sh\n");
    // The modes are set outright so that the umask has no say: the same EACCES means "not a
    // program" without execute bits and "permission" with them.
    chmod(plain.c_str(), 0644);
    const std::string runnable = dir + "/runnable";
    WriteFile(runnable, "#!/bin/sh\n");
    chmod(runnable.c_str(), 0755);

    struct Case
    {
        std::string path;
        // Handed in rather than provoked: nothing is executed here, so the answer rests on this
        // number and the file at the path.
        int error;
        int lang;
        wxString reason;
    };
    const Case cases[] = {
        {dir + "/missing", ENOENT, LANGUAGE_ENGLISH, "No such file or folder"},
        {script, ENOENT, LANGUAGE_ENGLISH, "The program it needs to run, /no/such/interpreter, is missing"},
        {script, ENOENT, LANGUAGE_JAPANESE,
         wxString(L"実行に必要なプログラム /no/such/interpreter がありません")},
        {noLine, ENOENT, LANGUAGE_GERMAN, wxString(L"Das Programm, das zum Ausführen nötig ist, fehlt")},
        {plain, EACCES, LANGUAGE_ENGLISH, "It is not a program"},
        {runnable, EACCES, LANGUAGE_FRENCH, wxString(L"Permission refusée")},
        {runnable, ENOEXEC, LANGUAGE_ENGLISH, "It is not a program"},
        {runnable, EIO, LANGUAGE_KOREAN, wxString(std::strerror(EIO))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartFailureReason(c.path, c.error, c.lang), c.reason) << c.path << " " << c.error;
}
