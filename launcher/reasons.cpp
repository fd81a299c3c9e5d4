/*
 * Turns a system error number into words for the player. ReasonText looks the number up through
 * ReasonRow and falls back to strerror when the table has no row for it. StartFailureReason sits
 * on top: for ENOENT and EACCES it first looks at the file itself, since those numbers alone can
 * mislead, and otherwise hands over to ReasonText.
 */
#include "launcher/reasons.h"

#include "settings/texts.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
struct ReasonEntry
{
    int error;
    int row;
};

// The reasons a player can meet while saving the settings or starting the
// game; the rest stay in the system's words. A save fails with EEXIST only
// where every name for the kept copy of an unreadable file is taken.
const ReasonEntry reasonTable[] = {
    {ENOSPC, TEXT_REASON_NO_SPACE},     {EACCES, TEXT_REASON_PERMISSION},
    {EPERM, TEXT_REASON_PERMISSION},    {EROFS, TEXT_REASON_READ_ONLY},
    {ENOENT, TEXT_REASON_NO_SUCH_FILE}, {EISDIR, TEXT_REASON_IS_FOLDER},
    {ENOTDIR, TEXT_REASON_NOT_FOLDER},  {ELOOP, TEXT_REASON_TOO_MANY_LINKS},
    {EFBIG, TEXT_REASON_TOO_LARGE},     {ENOEXEC, TEXT_REASON_NOT_A_PROGRAM},
    {EDQUOT, TEXT_REASON_QUOTA},        {EEXIST, TEXT_REASON_COPY_NAMES_TAKEN},
};

// The kernel reads no more of a "#!" line than this.
const size_t INTERPRETER_LINE_MAX = 256;
} // namespace

int ReasonRow(int error)
{
    for (const ReasonEntry& entry : reasonTable)
    {
        if (entry.error == error)
            return entry.row;
    }
    // One past the last row: callers must test for it before indexing textBible.
    return TEXT_ROW_COUNT;
}

wxString ReasonText(int error, int language)
{
    const int row = ReasonRow(error);
    if (row == TEXT_ROW_COUNT || !IsLanguage(language))
        return wxString(std::strerror(error));
    return textBible[row][language];
}

wxString ScriptInterpreter(const wxString& path)
{
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer.
    const int fd = open(path.fn_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return wxString();
    char line[INTERPRETER_LINE_MAX];
    const ssize_t size = read(fd, line, sizeof line);
    close(fd);
    // A failed read returns -1 and leaves here too.
    if (size < 2 || line[0] != '#' || line[1] != '!')
        return wxString();

    // For "#! /bin/sh -e" start moves from 2 to 3 and end stops at 10, giving "/bin/sh". The
    // buffer has no terminator, so size bounds both loops; a line of blanks alone gives an empty
    // name.
    ssize_t start = 2;
    while (start < size && (line[start] == ' ' || line[start] == '\t'))
        ++start;
    ssize_t end = start;
    while (end < size && line[end] != ' ' && line[end] != '\t' && line[end] != '\n' && line[end] != '\0')
        ++end;
    return wxString(std::string(line + start, line + end).c_str(), *wxConvFileName);
}

static bool IsNonExecutableFile(const wxString& path)
{
    struct stat st;
    return stat(path.fn_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) == 0;
}

static bool Exists(const wxString& path)
{
    struct stat st;
    return stat(path.fn_str(), &st) == 0;
}

wxString StartFailureReason(const wxString& path, int error, int language)
{
    // The rows below are indexed by language directly, so a bad one must leave first.
    if (!IsLanguage(language))
        return ReasonText(error, language);
    if (error == ENOENT && Exists(path))
    {
        const wxString interpreter = ScriptInterpreter(path);
        if (interpreter.empty())
            return textBible[TEXT_REASON_NO_INTERPRETER][language];
        return wxString::Format(textBible[TEXT_REASON_NO_INTERPRETER_NAMED][language], interpreter);
    }
    // Mode 0644 counts as no program; 0744 has an execute bit and keeps the permission wording.
    if (error == EACCES && IsNonExecutableFile(path))
        return textBible[TEXT_REASON_NOT_A_PROGRAM][language];
    return ReasonText(error, language);
}
