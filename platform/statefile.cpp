// State files on POSIX: the XDG state folder, flock on the folder for the writers, a temporary file, fsync and
// rename for the replacement.
#include "platform/statefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/datafile.h"

namespace {

// Another game's lock is held only while it writes a few bytes: some 50 tries 10 ms apart are plenty.
constexpr int LockTries = 50;

// The hidden name a replacement writes first: "." and the file's name, then "." and mkstemp's six letters.
constexpr const char* TemporarySuffix = ".XXXXXX";
constexpr size_t TemporaryExtra = 1 + 7;

bool absolute(const char* path)
{
    return path && path[0] == '/';
}

// The length of the folder part of path, up to its last '/'.
size_t folderLength(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? static_cast<size_t>(slash - path) : 0;
}

// The path's folder into folder (StatePathMost bytes); "/" for a file at the root.
void folderOf(const char* path, char* folder)
{
    const size_t length = folderLength(path);
    if (length == 0) {
        std::strcpy(folder, "/");
        return;
    }
    std::memcpy(folder, path, length);
    folder[length] = '\0';
}

// The pattern of the hidden file a replacement of the file at path writes first, into out (StatePathMost
// bytes); the path has been found to leave room for it.
void temporaryPattern(const char* path, char* out)
{
    const size_t cut = folderLength(path);
    std::snprintf(out, StatePathMost, "%.*s/.%s%s", static_cast<int>(cut), path, path + cut + 1, TemporarySuffix);
}

// Creates every missing folder of path, each for the user alone; true when the whole path is a folder.
bool makeFolders(const char* path)
{
    // The mode of the folders made is the process's default less the umask: only the user's bits are left.
    const mode_t mask = umask(077);
    std::error_code error;
    std::filesystem::create_directories(path, error);
    umask(mask);
    if (error) {
        errno = error.value();
        return false;
    }
    return true;
}

// write(2) until every byte is out.
bool writeAll(int descriptor, const char* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(descriptor, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

StatePath findStatePath(const char* name, char* path)
{
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    int written = -1;
    if (absolute(stateHome))
        written = std::snprintf(path, StatePathMost, "%s/mirvalde/%s", stateHome, name);
    else if (absolute(home))
        written = std::snprintf(path, StatePathMost, "%s/.local/state/mirvalde/%s", home, name);
    else
        return StatePath::NoHome;
    if (written < 0 || static_cast<size_t>(written) + TemporaryExtra >= StatePathMost)
        return StatePath::TooLong;
    return StatePath::Found;
}

StateRead readStateFile(const char* path, uint8_t* buffer, size_t capacity, size_t* size)
{
    *size = 0;
    struct stat status;
    if (stat(path, &status) != 0) {
        if (errno == ENOENT)
            return StateRead::Missing;
        return errno == ENOTDIR || errno == ELOOP || errno == ENAMETOOLONG ? StateRead::Unreachable
                                                                           : StateRead::Unreadable;
    }
    if (!S_ISREG(status.st_mode))
        return StateRead::NotAFile;
    if (status.st_size < 0 || static_cast<unsigned long long>(status.st_size) > capacity)
        return StateRead::TooLarge;
    // The reader looks again for itself: what was looked at above may have been replaced since.
    return readDataFileInto(path, buffer, capacity, size) == DataRead::Read ? StateRead::Read : StateRead::Unreadable;
}

int openStateFolder(const char* path, bool create)
{
    char folder[StatePathMost];
    folderOf(path, folder);
    if (create && !makeFolders(folder))
        return -1;
    const int descriptor = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    for (int tries = 0; tries < LockTries; ++tries) {
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            return descriptor;
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        const timespec pause = {0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    const int reason = errno;
    close(descriptor);
    errno = reason;
    return -1;
}

void closeStateFolder(int descriptor)
{
    if (descriptor < 0)
        return;
    flock(descriptor, LOCK_UN);
    close(descriptor);
}

bool replaceStateFile(int folderDescriptor, const char* path, const char* bytes, size_t size)
{
    char temporary[StatePathMost];
    temporaryPattern(path, temporary);
    const int descriptor = mkostemp(temporary, O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // A full disk may show at the write, at the flush or only at the close: each is checked.
    bool written = writeAll(descriptor, bytes, size) && fsync(descriptor) == 0;
    int reason = errno;
    if (close(descriptor) != 0 && written) {
        written = false;
        reason = errno;
    }
    if (written && rename(temporary, path) == 0) {
        // The rename itself is on the disk once the folder is.
        fsync(folderDescriptor);
        return true;
    }
    if (written)
        reason = errno;
    unlink(temporary);
    errno = reason;
    return false;
}

void removeLeftovers(const char* path)
{
    const int folder = openStateFolder(path, false);
    if (folder < 0)
        return;
    // The lock is held: no other game is writing, so every hidden file of the pattern is a leftover.
    const char* name = path + folderLength(path) + 1;
    const size_t nameLength = std::strlen(name);
    const int listing = dup(folder);
    DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (!entries && listing >= 0)
        close(listing);
    while (entries) {
        const dirent* entry = readdir(entries);
        if (!entry)
            break;
        const char* found = entry->d_name;
        if (found[0] == '.' && std::strncmp(found + 1, name, nameLength) == 0 &&
            std::strlen(found) == 1 + nameLength + std::strlen(TemporarySuffix) && found[1 + nameLength] == '.')
            unlinkat(folder, found, 0);
    }
    if (entries)
        closedir(entries);
    closeStateFolder(folder);
}
