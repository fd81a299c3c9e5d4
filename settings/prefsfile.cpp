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
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <random>
#include <sys/file.h>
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
// replacing it, since a hand-edited file may hold what they want back.
struct UnreadableFile
{
    bool keep = false;
    bool folder = false;
    struct stat found = {};
    // Its bytes, when it is a regular file within the size bound.
    std::string bytes;
};
static UnreadableFile gUnreadable;
// The name the last read promised the copy; empty when every name is taken.
static wxString gCopyPath;

static std::string Bytes(const wxString& path)
{
    return std::string(path.fn_str());
}

static wxString FileName(const std::string& bytes)
{
    return wxString(bytes.c_str(), wxConvFile);
}

// The folder part of a path, with its final "/".
static std::string DirOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

static std::string NameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save of path replaces. Where path is a symlink (into a
// dotfiles folder, say) that is the file its links lead to, so the link
// stays and its target gets the settings; a link that ends at anything but
// a regular file or a free name in a folder that is there (a FIFO, a
// device, a loop) is itself the entry replaced.
static std::string SettingsFile(const std::string& path)
{
    std::string file = path;
    // As many links as the kernel follows in one path.
    for (int hop = 0; hop <= 40; ++hop)
    {
        struct stat st;
        if (lstat(file.c_str(), &st) != 0)
        {
            struct stat dir;
            const bool freeName =
                errno == ENOENT && stat(DirOf(file).c_str(), &dir) == 0 && S_ISDIR(dir.st_mode);
            return hop > 0 && freeName ? file : path;
        }
        if (!S_ISLNK(st.st_mode))
            return S_ISREG(st.st_mode) ? file : path;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(file.c_str(), &target[0], target.size());
        if (length <= 0 || size_t(length) >= target.size())
            return path;
        target.resize(size_t(length));
        file = target[0] == '/' ? target : DirOf(file).append(target);
    }
    return path;
}

// The bytes of a regular file within the size bound; false for anything else.
static bool ReadSmallFile(const std::string& path, std::string& bytes)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= MAX_SETTINGS_FILE_SIZE;
    bytes.assign(ok ? size_t(st.st_size) + 1 : 0, '\0');
    size_t got = 0;
    while (ok && got < bytes.size())
    {
        const ssize_t n = read(fd, &bytes[got], bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n >= 0;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    close(fd);
    bytes.resize(got);
    return ok;
}

// Whether what stands at path is the file the last read found unreadable.
// Known by its device and inode; and since a file system may give it new
// ones (overlayfs copies a file of its lower layer up, to a new inode, when
// it is linked), by its size, time and bytes too. Another launcher's file
// saved there since is never taken for it: no launcher writes a file over
// the size bound, and one written since has another time.
static bool IsTheUnreadableFile(const std::string& path, const struct stat& st)
{
    const struct stat& read = gUnreadable.found;
    if ((st.st_mode & S_IFMT) != (read.st_mode & S_IFMT))
        return false;
    if (st.st_dev == read.st_dev && st.st_ino == read.st_ino)
        return true;
    if (!S_ISREG(st.st_mode) || st.st_size != read.st_size || st.st_mtim.tv_sec != read.st_mtim.tv_sec ||
        st.st_mtim.tv_nsec != read.st_mtim.tv_nsec)
        return false;
    std::string bytes;
    return st.st_size > MAX_SETTINGS_FILE_SIZE || (ReadSmallFile(path, bytes) && bytes == gUnreadable.bytes);
}

// Where the copy of file goes: the first of file.unreadable,
// file.unreadable.1, ... that nothing holds, so that it never replaces
// anything; or, where one of the names before it holds the file read
// already (kept then says so), that name. Empty when every name is taken.
static wxString CopyPath(const std::string& file, bool& kept)
{
    const std::string base = file + ".unreadable";
    kept = false;
    for (int number = 0; number < MAX_COPY_NUMBER; ++number)
    {
        const std::string copy = number == 0 ? base : base + "." + std::to_string(number);
        struct stat st;
        if (lstat(copy.c_str(), &st) != 0)
        {
            if (errno == ENOENT)
                return FileName(copy);
        }
        else if (IsTheUnreadableFile(copy, st))
        {
            kept = true;
            return FileName(copy);
        }
    }
    return wxString();
}

wxString UnreadableCopyPath()
{
    return gCopyPath;
}

static void NoteUnreadable(const std::string& file, const struct stat& found)
{
    gUnreadable.keep = true;
    gUnreadable.folder = S_ISDIR(found.st_mode);
    gUnreadable.found = found;
    gUnreadable.bytes.clear();
    if (S_ISREG(found.st_mode))
        ReadSmallFile(file, gUnreadable.bytes);
    bool kept = false;
    gCopyPath = CopyPath(file, kept);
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
    // What the save would replace, as it is read: the file a link there
    // leads to, or the entry itself.
    const std::string file = SettingsFile(Bytes(path));
    struct stat entry;
    const bool present = lstat(file.c_str(), &entry) == 0;
    Prefs prefs = *globals;
    std::string bytes;
    const bool loaded = ReadSettingsBytes(path, bytes) && ParsePreferences(bytes, prefs);
    const PrefsFileState found = loaded                        ? PREFS_FILE_READ
                                 : !present || IsMissing(path) ? PREFS_FILE_MISSING
                                                               : PREFS_FILE_UNREADABLE;
    gUnreadable = UnreadableFile();
    gCopyPath.clear();
    if (found == PREFS_FILE_UNREADABLE)
        NoteUnreadable(file, entry);
    if (state)
        *state = found;
    if (!loaded)
        return false;

    // Settings that could not be saved again even without parameters make
    // the file one this reader cannot take: told of and kept like any other.
    if (UsedBesideArguments(prefs) > MAX_SETTINGS_FILE_SIZE)
    {
        NoteUnreadable(file, entry);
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

// Errors after which the keeping starts again from what stands at the
// file's name: another launcher moved, kept or replaced something, or took
// the name meant for the copy.
static bool IsTaken(int error)
{
    return error == EEXIST || error == EISDIR || error == ENOTEMPTY || error == ENOTDIR || error == EAGAIN ||
           error == ENOENT;
}

// A second name for the file that was read, made by a hard link: the
// file itself stays where it is until the save replaces it, so whatever
// another launcher put there in the meantime is never taken for it. The
// copy's name is linked too, so that nothing already there is replaced.
// Fails with EPERM where the file system has no links.
static int LinkAside(const std::string& file, const std::string& copy)
{
    const std::string temp = DirOf(file) + TemporaryPrefix(NameOf(file)) + RandomLetters();
    if (linkat(AT_FDCWD, file.c_str(), AT_FDCWD, temp.c_str(), 0) != 0)
        return errno == EEXIST ? EAGAIN : errno;
    struct stat linked;
    int error = 0;
    // Another save's clean-up may take the temporary name at any moment.
    if (lstat(temp.c_str(), &linked) != 0 || !IsTheUnreadableFile(temp, linked))
        error = EAGAIN;
    else if (linkat(AT_FDCWD, temp.c_str(), AT_FDCWD, copy.c_str(), 0) != 0)
        error = errno;
    unlink(temp.c_str());
    return error;
}

// Renames from to a free name to, and only to a free name.
static int MoveAside(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot refuse to replace.
    struct stat st;
    if (lstat(to.c_str(), &st) == 0)
        return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Without links (FAT) the file itself is moved; what was moved is checked
// afterwards, and another launcher's file that had come in its place goes
// back.
static int MoveFileAside(const std::string& file, const std::string& copy)
{
    const int error = MoveAside(file, copy);
    if (error != 0)
        return error;
    struct stat moved;
    if (lstat(copy.c_str(), &moved) == 0 && IsTheUnreadableFile(copy, moved))
        return 0;
    MoveAside(copy, file);
    return EAGAIN;
}

// overlayfs cannot rename a folder of its lower layer (EXDEV): it is copied
// whole under a temporary name, that is moved to the free name, and the
// folder is removed.
static int CopyFolderAside(const std::string& folder, const std::string& copy)
{
    namespace fs = std::filesystem;
    const std::string temp = DirOf(folder) + TemporaryPrefix(NameOf(folder)) + RandomLetters();
    std::error_code failure;
    fs::copy(folder, temp, fs::copy_options::recursive | fs::copy_options::copy_symlinks, failure);
    int error = failure ? failure.value() : MoveAside(temp, copy);
    if (error != 0)
    {
        fs::remove_all(temp, failure);
        return error;
    }
    fs::remove_all(folder, failure);
    return failure.value();
}

static int KeepAs(const std::string& file, const std::string& copy)
{
    if (gUnreadable.folder)
    {
        const int error = MoveAside(file, copy);
        return error == EXDEV ? CopyFolderAside(file, copy) : error;
    }
    const int error = LinkAside(file, copy);
    return error == EPERM || error == EMLINK || error == EOPNOTSUPP ? MoveFileAside(file, copy) : error;
}

// Keeps the unreadable file, and only that: once the file at its name is
// gone or is not the one read (another launcher has saved since), or a copy
// of it is there already, there is nothing left to keep and the save goes
// on. A name taken meanwhile sends the copy to the next free name; with
// every name taken, nothing is kept and the save is refused (EEXIST), so
// the file stays.
static int KeepUnreadable(const std::string& file)
{
    // One launcher keeps at a time, so that several started on one file
    // make one copy of it.
    const int lock = open(DirOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (lock >= 0 && flock(lock, LOCK_EX) != 0 && errno == EINTR)
        continue;
    int error = 0;
    for (int attempt = 0; attempt < MAX_COPY_NUMBER; ++attempt)
    {
        error = 0;
        struct stat now;
        if (lstat(file.c_str(), &now) != 0 || !IsTheUnreadableFile(file, now))
            break;
        bool kept = false;
        const wxString copy = CopyPath(file, kept);
        if (kept)
            break;
        error = copy.empty() ? EEXIST : KeepAs(file, Bytes(copy));
        if (error == 0 || copy.empty() || !IsTaken(error))
            break;
    }
    if (lock >= 0)
        close(lock);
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
    std::string file;
    if (document.size() > MAX_SETTINGS_FILE_SIZE)
        number = EFBIG;
    else if (path.empty())
        number = ENOENT;
    else
        number = MakeUserDir();
    if (number == 0)
        file = SettingsFile(Bytes(path));
    if (number == 0 && gUnreadable.keep)
        number = KeepUnreadable(file);
    if (number == 0)
        saved = SaveFileAtomically(FileName(file), document, why, &number);
    if (!saved && why.empty())
        why = wxString(std::strerror(number));
    if (reason)
        *reason = saved ? wxString() : why;
    if (error)
        *error = saved ? 0 : number;
    return saved;
}
