// prefs.xml: read once at start, written at Launch.
#include "settings/prefs.h"

#include "settings/paths.h"
#include "settings/prefsreader.h"
#include "settings/savefile.h"
#include "settings/texts.h"

#include <wx/file.h>
#include <wx/filefn.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

static const char PREFS_FILE_NAME[] = "/prefs.xml";
// prefs.xml.unreadable.1 and on: the names a kept copy may take.
static const int MAX_COPY_NUMBER = 1000;

wxString PreferencesPath()
{
    const wxString& dir = GetUserDir();
    return dir.empty() ? wxString() : dir + PREFS_FILE_NAME;
}

wxString ShownPreferencesPath()
{
    const wxString path = PreferencesPath();
    return path.empty() ? UserDirIn("~") + PREFS_FILE_NAME : path;
}

// Set by each read: the next save keeps what the player had before
// replacing it, since a hand-edited file may hold what they want back. The
// file is known by its device and inode, so that another launcher's file
// saved there since is never taken for it.
struct UnreadableFile
{
    bool keep = false;
    bool folder = false;
    dev_t device = 0;
    ino_t inode = 0;
};
static UnreadableFile gUnreadable;
// The name the last read promised the copy.
static wxString gCopyPath;

static std::string Bytes(const wxString& path)
{
    return std::string(path.fn_str());
}

// The first of prefs.xml.unreadable, prefs.xml.unreadable.1, ... that the
// copy can take: a free name, or an older copy a file may replace. A folder
// replaces nothing, and nothing replaces what is not a regular file.
static wxString FreeCopyPath(bool folder)
{
    const wxString base = PreferencesPath() + ".unreadable";
    for (int number = 0; number < MAX_COPY_NUMBER; ++number)
    {
        const wxString copy = number == 0 ? base : wxString::Format("%s.%d", base, number);
        struct stat st;
        if (lstat(copy.fn_str(), &st) != 0 || (!folder && S_ISREG(st.st_mode)))
            return copy;
    }
    return base;
}

wxString UnreadableCopyPath()
{
    return gCopyPath.empty() ? PreferencesPath() + ".unreadable" : gCopyPath;
}

static void NoteUnreadable(const struct stat& found)
{
    gUnreadable.keep = true;
    gUnreadable.folder = S_ISDIR(found.st_mode);
    gUnreadable.device = found.st_dev;
    gUnreadable.inode = found.st_ino;
    gCopyPath = FreeCopyPath(gUnreadable.folder);
}

// Nothing at the path at all, as before the first save; a folder on the way
// that is a file counts as nothing too, since no file can be there.
static bool IsMissing(const wxString& path)
{
    struct stat st;
    return stat(path.fn_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

static size_t UsedBesideArguments(const Prefs& prefs);

// The file's bytes, when it is a regular file within the bound; the
// toolkit's file layer reports why one cannot be read.
static bool ReadSettingsBytes(const wxString& path, std::string& bytes)
{
    if (!IsReadableSettingsFile(path))
        return false;
    wxFile file(path);
    if (!file.IsOpened())
        return false;
    // One byte over the bound tells a file that grew since it was measured.
    bytes.resize(MAX_SETTINGS_FILE_SIZE + 1);
    const ssize_t got = file.Read(&bytes[0], bytes.size());
    if (got < 0 || static_cast<size_t>(got) > MAX_SETTINGS_FILE_SIZE)
        return false;
    bytes.resize(static_cast<size_t>(got));
    return true;
}

bool ReadPreferences(PrefsFileState* state)
{
    const wxString path = PreferencesPath();
    // What stands at the path as it is read: the entry itself, which the
    // save would set aside, not what a link there points to.
    struct stat entry;
    const bool present = lstat(path.fn_str(), &entry) == 0;
    Prefs prefs = *globals;
    std::string bytes;
    const bool loaded = ReadSettingsBytes(path, bytes) && ParsePreferences(bytes, prefs);
    const PrefsFileState found = loaded                        ? PREFS_FILE_READ
                                 : !present || IsMissing(path) ? PREFS_FILE_MISSING
                                                               : PREFS_FILE_UNREADABLE;
    gUnreadable = UnreadableFile();
    gCopyPath.clear();
    if (found == PREFS_FILE_UNREADABLE)
        NoteUnreadable(entry);
    if (state)
        *state = found;
    if (!loaded)
        return false;

    // Settings that could not be saved again even without parameters make
    // the file one this reader cannot take: told of and kept like any other.
    if (UsedBesideArguments(prefs) > MAX_SETTINGS_FILE_SIZE)
    {
        NoteUnreadable(entry);
        if (state)
            *state = PREFS_FILE_UNREADABLE;
        return false;
    }
    *globals = prefs;
    return true;
}

// XML 1.0 cannot hold every character: a control character or a lone
// surrogate would make the file unreadable to the loader, so it is left out.
static bool IsXmlChar(wxUniChar c)
{
    const wxUint32 v = c.GetValue();
    return v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD) ||
           (v >= 0x10000 && v <= 0x10FFFF);
}

static void AppendUtf8(std::string& out, wxUint32 v)
{
    if (v < 0x80)
        out += static_cast<char>(v);
    else if (v < 0x800)
        out += {static_cast<char>(0xC0 | (v >> 6)), static_cast<char>(0x80 | (v & 0x3F))};
    else if (v < 0x10000)
        out += {static_cast<char>(0xE0 | (v >> 12)), static_cast<char>(0x80 | ((v >> 6) & 0x3F)),
                static_cast<char>(0x80 | (v & 0x3F))};
    else
        out += {static_cast<char>(0xF0 | (v >> 18)), static_cast<char>(0x80 | ((v >> 12) & 0x3F)),
                static_cast<char>(0x80 | ((v >> 6) & 0x3F)), static_cast<char>(0x80 | (v & 0x3F))};
}

// A text as the toolkit's XML writer escapes it, in UTF-8, without what XML
// cannot hold. Written here rather than by the toolkit's document, whose
// conversion to UTF-8 costs most of a save of a long text.
static void AppendEscaped(std::string& out, const wxString& text)
{
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const wxUint32 v = (*it).GetValue();
        if (!IsXmlChar(*it))
            continue;
        if (v == '<')
            out += "&lt;";
        else if (v == '>')
            out += "&gt;";
        else if (v == '&')
            out += "&amp;";
        else if (v == '\r')
            out += "&#xD;";
        else
            AppendUtf8(out, v);
    }
}

// "\n", the indentation, then "<name>text</name>": the layout of the
// toolkit's writer with an indentation step of 2.
static void AppendLine(std::string& out, size_t indent, const wxString& name, const wxString& text)
{
    const wxScopedCharBuffer tag = name.utf8_str();
    out += '\n';
    out.append(indent, ' ');
    out += '<';
    out.append(tag.data(), tag.length());
    out += '>';
    AppendEscaped(out, text);
    out += "</";
    out.append(tag.data(), tag.length());
    out += '>';
}

static wxString Switch(bool on)
{
    return on ? "True" : "False";
}

std::string PreferencesDocument(const Prefs& prefs)
{
    std::string out;
    out.reserve(PreferencesDocumentSize(prefs));
    out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<preferences>";
    bool bound = false;
    for (int slot = GAMEPAD_SLOT_COUNT - 1; slot >= 0; --slot)
    {
        if (prefs.gamepadBindings[slot].empty())
            continue;
        if (!bound)
            out += "\n  <gamepadmap>";
        bound = true;
        AppendLine(out, 4, GamepadMap::buttonNames[slot], prefs.gamepadBindings[slot]);
    }
    out += bound ? "\n  </gamepadmap>" : "\n  <gamepadmap/>";
    AppendLine(out, 2, "usegamepad", Switch(prefs.useGamepad));
    AppendLine(out, 2, "postprocess", Switch(prefs.postProcess));
    AppendLine(out, 2, "vsync", Switch(prefs.vsync));
    AppendLine(out, 2, "fullscreen", Switch(prefs.fullscreen));
    AppendLine(out, 2, "args", prefs.arguments);
    AppendLine(out, 2, "resolution", prefs.resolution);
    const wxInt64 language = IsLanguage(prefs.language) ? prefs.language : 0;
    AppendLine(out, 2, "language", prefsLangTable[language]);
    out += "\n</preferences>\n";
    return out;
}

// What the writer makes of a text: markup and carriage returns as
// references, the characters XML cannot hold left out, the rest in UTF-8.
static size_t EscapedSize(const wxString& text)
{
    size_t size = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const wxUint32 v = (*it).GetValue();
        if (!IsXmlChar(*it))
            continue;
        if (v == '<' || v == '>')
            size += 4; // "&lt;"
        else if (v == '&' || v == '\r')
            size += 5; // "&amp;", "&#xD;"
        else
            size += v < 0x80 ? 1 : v < 0x800 ? 2 : v < 0x10000 ? 3 : 4;
    }
    return size;
}

// "\n", the indentation, then "<name>text</name>".
static size_t LineSize(size_t indent, const wxString& name, const wxString& text)
{
    return 1 + indent + 2 * name.length() + 5 + EscapedSize(text);
}

size_t PreferencesDocumentSize(const Prefs& prefs)
{
    static const size_t frame = std::strlen("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<preferences>") +
                                std::strlen("\n</preferences>\n");
    const wxInt64 language = IsLanguage(prefs.language) ? prefs.language : 0;
    size_t size = frame + LineSize(2, "language", prefsLangTable[language]) +
                  LineSize(2, "resolution", prefs.resolution) + LineSize(2, "args", prefs.arguments) +
                  LineSize(2, "fullscreen", Switch(prefs.fullscreen)) +
                  LineSize(2, "vsync", Switch(prefs.vsync)) +
                  LineSize(2, "postprocess", Switch(prefs.postProcess)) +
                  LineSize(2, "usegamepad", Switch(prefs.useGamepad));
    size_t map = std::strlen("\n  <gamepadmap/>");
    for (int slot = 0; slot < GAMEPAD_SLOT_COUNT; ++slot)
    {
        if (prefs.gamepadBindings[slot].empty())
            continue;
        if (map == std::strlen("\n  <gamepadmap/>"))
            map = std::strlen("\n  <gamepadmap>") + std::strlen("\n  </gamepadmap>");
        map += LineSize(4, GamepadMap::buttonNames[slot], prefs.gamepadBindings[slot]);
    }
    return size + map;
}

// What every setting but the parameters may take by Launch: a mode text from
// the list, at most "65535x65535", and in each slot the binding as it is or
// the longest the gamepad dialogs make, whichever is longer.
static size_t UsedBesideArguments(const Prefs& prefs)
{
    static const wxString longestBinding = wxString::Format("stick %i -", std::numeric_limits<int>::min());
    Prefs rest = prefs;
    rest.arguments.clear();
    rest.resolution = wxString('0', std::max<size_t>(prefs.resolution.length(), 11));
    for (wxString& binding : rest.gamepadBindings)
    {
        if (binding.length() < longestBinding.length())
            binding = longestBinding;
    }
    return PreferencesDocumentSize(rest);
}

size_t ArgumentsRoom(const Prefs& prefs)
{
    const size_t used = UsedBesideArguments(prefs);
    return used < MAX_SETTINGS_FILE_SIZE ? (MAX_SETTINGS_FILE_SIZE - used) / MAX_ESCAPED_CHARACTER_SIZE : 0;
}

static bool IsTheUnreadableFile(const struct stat& st)
{
    return st.st_dev == gUnreadable.device && st.st_ino == gUnreadable.inode;
}

static std::string RandomLetters()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<size_t> pick(0, sizeof letters - 2);
    std::string text(6, 'x');
    for (char& c : text)
        c = letters[pick(random)];
    return text;
}

// A second name for the file that was read, made by a hard link and renamed
// over an older copy. The file itself stays where it is until the save
// replaces it, so whatever another launcher put there in the meantime is
// never taken for it. Fails with EPERM where the file system has no links.
static int LinkAside(const std::string& path, const std::string& copy)
{
    const size_t slash = path.find_last_of('/');
    const std::string temp =
        path.substr(0, slash + 1) + TemporaryPrefix(path.substr(slash + 1)) + RandomLetters();
    if (linkat(AT_FDCWD, path.c_str(), AT_FDCWD, temp.c_str(), 0) != 0)
        return errno == ENOENT ? 0 : errno == EEXIST ? EAGAIN : errno;
    struct stat linked;
    if (lstat(temp.c_str(), &linked) != 0)
        return EAGAIN; // another save's clean-up took the name
    int error = 0;
    if (IsTheUnreadableFile(linked) && std::rename(temp.c_str(), copy.c_str()) != 0)
        error = errno == ENOENT ? EAGAIN : errno;
    // Gone with the rename, unless the copy already was this very file.
    unlink(temp.c_str());
    return error;
}

// A folder cannot be linked: it is moved, and only to a free name.
static int MoveAside(const std::string& path, const std::string& copy)
{
    if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, copy.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno == ENOENT ? 0 : errno;
    // A file system that cannot refuse to replace.
    struct stat st;
    if (lstat(copy.c_str(), &st) == 0)
        return EEXIST;
    return std::rename(path.c_str(), copy.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

// Keeps the unreadable file, and only that: a file found at the path that
// is not the one read (another launcher has saved since) is left for the
// save to replace. A name taken meanwhile by what the copy cannot replace
// sends it to the next free name.
static int KeepUnreadable()
{
    const std::string path = Bytes(PreferencesPath());
    int error = 0;
    for (int attempt = 0; attempt < MAX_COPY_NUMBER; ++attempt)
    {
        struct stat now;
        if (lstat(path.c_str(), &now) != 0 || !IsTheUnreadableFile(now))
            break;
        const std::string copy = Bytes(FreeCopyPath(gUnreadable.folder));
        error = gUnreadable.folder ? MoveAside(path, copy) : LinkAside(path, copy);
        if (!gUnreadable.folder && (error == EPERM || error == EMLINK || error == EOPNOTSUPP))
            error = std::rename(path.c_str(), copy.c_str()) == 0 ? 0 : errno;
        // Taken meanwhile: on to the next free name.
        if (error != EEXIST && error != EISDIR && error != ENOTEMPTY && error != ENOTDIR && error != EAGAIN)
            break;
    }
    if (error != 0)
        return error;
    gUnreadable.keep = false;
    return 0;
}

// The folder is made at start when missing. Where that failed, trying
// again gives the reason of the step that fails, where the save alone would
// only find no folder.
static int MakeUserDir()
{
    int error = 0;
    if (UserDirError() != 0 && !wxDirExists(GetUserDir()))
        CreateDir(GetUserDir(), &error);
    return error;
}

bool WritePreferences(wxString* reason, int* error)
{
    // A file the next start would refuse is not written: the old one stays.
    const std::string document = PreferencesDocument(*globals);
    wxString why;
    int number = 0;
    bool saved = false;
    const wxString path = PreferencesPath();
    if (document.size() > MAX_SETTINGS_FILE_SIZE)
        number = EFBIG;
    else if (path.empty())
        number = ENOENT;
    else
        number = MakeUserDir();
    if (number == 0 && gUnreadable.keep)
        number = KeepUnreadable();
    if (number == 0)
        saved = SaveFileAtomically(path, document, why, &number);
    if (!saved && why.empty())
        why = wxString(std::strerror(number));
    if (reason)
        *reason = saved ? wxString() : why;
    if (error)
        *error = saved ? 0 : number;
    return saved;
}
