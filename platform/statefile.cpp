// State files on POSIX: the XDG state folder, flock on the folder for the writers, a temporary file, fsync and
// rename for the replacement.
#include "platform/statefile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/datafile.h"

namespace {

constexpr size_t PathMost = 4096;

// Another game's lock is held only while it writes a few bytes: some 50 tries 10 ms apart are plenty.
constexpr int LockTries = 50;

bool absolute(const char* path)
{
    return path && path[0] == '/';
}

// Creates every missing folder of path, each with mode 0700; true when the whole path is a folder.
bool makeFolders(const char* path)
{
    char partial[PathMost];
    const size_t length = std::strlen(path);
    if (length == 0 || length >= sizeof partial) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(partial, path, length + 1);
    for (size_t i = 1; i <= length; ++i) {
        if (partial[i] != '/' && partial[i] != '\0')
            continue;
        const char kept = partial[i];
        partial[i] = '\0';
        if (mkdir(partial, 0700) != 0 && errno != EEXIST)
            return false;
        partial[i] = kept;
    }
    struct stat status;
    if (stat(path, &status) != 0)
        return false;
    if (!S_ISDIR(status.st_mode)) {
        errno = ENOTDIR;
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

bool findStateFolder(char* folder, size_t size)
{
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    int written = -1;
    if (absolute(stateHome)) {
        written = std::snprintf(folder, size, "%s/mirvalde", stateHome);
    } else {
        const char* home = std::getenv("HOME");
        if (!absolute(home))
            return false;
        written = std::snprintf(folder, size, "%s/.local/state/mirvalde", home);
    }
    return written > 0 && static_cast<size_t>(written) < size && static_cast<size_t>(written) < PathMost;
}

StateRead readStateFile(const char* path, uint8_t* buffer, size_t capacity, size_t* size)
{
    *size = 0;
    struct stat status;
    if (stat(path, &status) != 0)
        return errno == ENOENT ? StateRead::Missing : StateRead::Unreadable;
    if (!S_ISREG(status.st_mode))
        return StateRead::NotAFile;
    if (status.st_size < 0 || static_cast<unsigned long long>(status.st_size) > capacity)
        return StateRead::TooLarge;
    // The reader looks again for itself: what was looked at above may have been replaced since.
    return readDataFileInto(path, buffer, capacity, size) == DataRead::Read ? StateRead::Read : StateRead::Unreadable;
}

int openStateFolder(const char* folder)
{
    if (!makeFolders(folder))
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

bool replaceStateFile(int folderDescriptor, const char* folder, const char* name, const char* bytes, size_t size)
{
    char target[PathMost];
    char temporary[PathMost];
    const int targetLength = std::snprintf(target, sizeof target, "%s/%s", folder, name);
    const int temporaryLength = std::snprintf(temporary, sizeof temporary, "%s/.%s.XXXXXX", folder, name);
    if (targetLength < 0 || static_cast<size_t>(targetLength) >= sizeof target || temporaryLength < 0 ||
        static_cast<size_t>(temporaryLength) >= sizeof temporary) {
        errno = ENAMETOOLONG;
        return false;
    }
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
    if (written && rename(temporary, target) == 0) {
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
