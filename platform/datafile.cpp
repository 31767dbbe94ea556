// Data files on POSIX: a name is looked at through a path-only descriptor first, opened for reading only
// when it is a regular file, and read whole with a bound.
#include "platform/datafile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool isRegular(int descriptor)
{
    struct stat status;
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// A descriptor open for reading on the regular file under the name, or -1 with *kind saying why not.
int openRegularFile(const char* file, DataFileKind* kind)
{
    *kind = DataFileKind::Missing;
    if (!file)
        return -1;
    // A path-only descriptor opens nothing: a pipe does not wait for a writer, a device does not wake up.
    const int probe = open(file, O_PATH | O_CLOEXEC);
    if (probe < 0)
        return -1;
    const bool regular = isRegular(probe);
    close(probe);
    if (!regular) {
        *kind = DataFileKind::NotAFile;
        return -1;
    }
    // Non-blocking, so a pipe put under the name since the look above cannot hold the open; what was
    // opened is looked at again, and only a regular file is kept.
    const int descriptor = open(file, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    if (!isRegular(descriptor)) {
        close(descriptor);
        *kind = DataFileKind::NotAFile;
        return -1;
    }
    *kind = DataFileKind::Readable;
    return descriptor;
}

}  // namespace

DataFileKind probeDataFile(const char* file)
{
    DataFileKind kind;
    const int descriptor = openRegularFile(file, &kind);
    if (descriptor >= 0)
        close(descriptor);
    return kind;
}

DataRead readDataFile(const char* file, size_t maxBytes, uint8_t** bytes, size_t* size)
{
    *bytes = nullptr;
    *size = 0;
    DataFileKind kind;
    const int descriptor = openRegularFile(file, &kind);
    if (descriptor < 0)
        return DataRead::Unreadable;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || status.st_size < 0 ||
        static_cast<unsigned long long>(status.st_size) > maxBytes) {
        close(descriptor);
        return DataRead::Unreadable;
    }
    const size_t expected = static_cast<size_t>(status.st_size);
    uint8_t* block = static_cast<uint8_t*>(std::malloc(expected + 1));
    if (!block) {
        close(descriptor);
        return DataRead::NoMemory;
    }
    // One byte more than the file's size is asked for: a file that grew since shows as a wrong length,
    // and the read never goes past the block.
    size_t got = 0;
    bool failed = false;
    while (got < expected + 1) {
        const ssize_t n = read(descriptor, block + got, expected + 1 - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    close(descriptor);
    if (failed || got != expected) {
        std::free(block);
        return DataRead::Unreadable;
    }
    *bytes = block;
    *size = got;
    return DataRead::Read;
}
