#include "settings/savefile.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

std::string TemporaryPrefix(const std::string& name)
{
    // Hidden, so the game never mistakes it for its file.
    return "." + name + ".morvane-save-";
}

static bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t written = write(fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

static mode_t NewFileMode(const std::string& target)
{
    // Keep the mode of the file being replaced; a new file gets what
    // creating it in place would have given.
    struct stat old;
    if (stat(target.c_str(), &old) == 0)
        return old.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

static void SyncDirectory(const std::string& target)
{
    const size_t slash = target.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        fsync(fd);
        close(fd);
    }
}

// mkostemp's name: the prefix, then six letters or digits.
static bool IsTemporaryName(const char* name, const std::string& prefix)
{
    if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0)
        return false;
    const char* rest = name + prefix.size();
    for (int i = 0; i < 6; ++i)
    {
        const char c = rest[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return rest[6] == '\0';
}

// A save killed before its rename leaves its temporary file behind; the next
// save removes such files and nothing else: only regular files of exactly
// that name whose lock can be taken. The prefix is one no person would
// choose, so a copy the player keeps beside the file is never taken for one. A save holds the lock on its own
// temporary file from its creation to its rename, so another launcher saving
// at the same moment keeps its file.
static void RemoveLeftovers(const std::string& dir, const std::string& prefix)
{
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return;
    const int dirFd = dirfd(d);
    while (const dirent* entry = readdir(d))
    {
        if (!IsTemporaryName(entry->d_name, prefix))
            continue;
        const int fd = openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held;
        struct stat named;
        // Still the file of that name, and no save is writing it.
        if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == held.st_ino &&
            named.st_dev == held.st_dev)
            unlinkat(dirFd, entry->d_name, 0);
        close(fd);
    }
    closedir(d);
}

// A new temporary file, and the lock on it (where the file system has
// locks), held through a read-only descriptor of its own: closing that one
// after the rename reports no write of the renamed file to those who watch
// the folder. Another save's cleanup may remove the file in the moment
// between its creation and the lock; then it is made anew.
static int CreateLockedTemporary(std::string& temp, const std::string& pattern, int& lock)
{
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        temp = pattern;
        const int fd = mkostemp(&temp[0], O_CLOEXEC);
        if (fd < 0)
            return -1;
        lock = open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (lock >= 0)
        {
            while (flock(lock, LOCK_EX) != 0 && errno == EINTR)
                continue;
        }
        struct stat written;
        struct stat locked;
        if (lock >= 0 && fstat(fd, &written) == 0 && written.st_nlink > 0 && fstat(lock, &locked) == 0 &&
            locked.st_ino == written.st_ino && locked.st_dev == written.st_dev)
            return fd;
        if (lock >= 0)
            close(lock);
        close(fd);
    }
    errno = ENOENT;
    return -1;
}

bool SaveFileAtomically(const wxString& path, const std::string& bytes, wxString& reason, int* error)
{
    const std::string target(path.fn_str());
    const size_t slash = target.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string prefix = TemporaryPrefix(target.substr(nameStart));
    RemoveLeftovers(target.substr(0, nameStart), prefix);

    std::string temp;
    int lock = -1;
    const int fd = CreateLockedTemporary(temp, target.substr(0, nameStart) + prefix + "XXXXXX", lock);
    if (fd < 0)
    {
        if (error)
            *error = errno;
        reason = wxString(std::strerror(errno));
        return false;
    }

    // The mode is kept where the file system keeps modes; one that keeps
    // none (FAT answers ENOSYS or EPERM) still gets the file.
    fchmod(fd, NewFileMode(target));
    // The lock stays until the rename is done, past the checked close.
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
    int failure = errno;
    if (close(fd) != 0 && ok)
    {
        ok = false;
        failure = errno;
    }
    if (ok && rename(temp.c_str(), target.c_str()) != 0)
    {
        ok = false;
        failure = errno;
    }
    if (!ok)
        unlink(temp.c_str());
    close(lock);
    if (!ok)
    {
        if (error)
            *error = failure;
        reason = wxString(std::strerror(failure));
        return false;
    }
    SyncDirectory(target);
    return true;
}
