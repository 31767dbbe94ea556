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

// The open file's size when it is at most maxBytes; false otherwise or when it cannot be told.
bool sizeWithin(int descriptor, size_t maxBytes, size_t* size)
{
    struct stat status;
    if (fstat(descriptor, &status) != 0 || status.st_size < 0 ||
        static_cast<unsigned long long>(status.st_size) > maxBytes)
        return false;
    *size = static_cast<size_t>(status.st_size);
    return true;
}

// Reads exactly expected bytes into block, and then finds the end: a file that grew or shrank since its
// size was taken shows as a failure, and the read never goes past the block.
bool readWhole(int descriptor, uint8_t* block, size_t expected)
{
    size_t got = 0;
    uint8_t beyond = 0;
    for (;;) {
        uint8_t* at = got < expected ? block + got : &beyond;
        const size_t room = got < expected ? expected - got : 1;
        const ssize_t n = read(descriptor, at, room);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return got == expected;
        got += static_cast<size_t>(n);
        if (got > expected)
            return false;
    }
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

DataRead readDataFileKeepingOpen(const char* file, size_t maxBytes, uint8_t** bytes, size_t* size, int* descriptor)
{
    *bytes = nullptr;
    *size = 0;
    *descriptor = -1;
    DataFileKind kind;
    const int opened = openRegularFile(file, &kind);
    if (opened < 0)
        return DataRead::Unreadable;
    size_t expected = 0;
    if (!sizeWithin(opened, maxBytes, &expected)) {
        close(opened);
        return DataRead::Unreadable;
    }
    uint8_t* block = static_cast<uint8_t*>(std::malloc(expected + 1));
    if (!block) {
        close(opened);
        return DataRead::NoMemory;
    }
    if (!readWhole(opened, block, expected)) {
        close(opened);
        std::free(block);
        return DataRead::Unreadable;
    }
    *bytes = block;
    *size = expected;
    *descriptor = opened;
    return DataRead::Read;
}

DataRead readDataFile(const char* file, size_t maxBytes, uint8_t** bytes, size_t* size)
{
    int descriptor = -1;
    const DataRead read = readDataFileKeepingOpen(file, maxBytes, bytes, size, &descriptor);
    if (descriptor >= 0)
        close(descriptor);
    return read;
}

DataRead readDataFileInto(const char* file, uint8_t* buffer, size_t capacity, size_t* size)
{
    *size = 0;
    DataFileKind kind;
    const int descriptor = openRegularFile(file, &kind);
    if (descriptor < 0)
        return DataRead::Unreadable;
    size_t expected = 0;
    const bool whole = sizeWithin(descriptor, capacity, &expected) && readWhole(descriptor, buffer, expected);
    close(descriptor);
    if (!whole)
        return DataRead::Unreadable;
    *size = expected;
    return DataRead::Read;
}
