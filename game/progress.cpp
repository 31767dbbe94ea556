// Progress kept between runs: the text of the file, and its reading at start and writing when the level rises.
#include "game/progress.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game/passwords.h"
#include "game/state.h"
#include "platform/statefile.h"

namespace {

constexpr const char* ProgressFileName = "progress";
constexpr int ProgressFormat = 1;
constexpr size_t PathMost = 4096;

// What this run knows: whether it keeps progress at all, the level kept in the file (-1: none), and
// whether a failed write was said.
struct Progress {
    bool recalled;
    int keptLevel;
    bool failureSaid;
};

Progress progress = {false, -1, false};

// The decimal number of 1 to 4 digits at *at, ending the line; advances past its line break, or the end of
// the text for the last line. -1 when there is none.
int readNumberLine(const uint8_t*& at, const uint8_t* end)
{
    int value = 0;
    int digits = 0;
    while (at < end && *at >= '0' && *at <= '9' && digits < 4) {
        value = value * 10 + (*at - '0');
        ++at;
        ++digits;
    }
    if (digits == 0)
        return -1;
    if (at < end && *at != '\n')
        return -1;
    if (at < end)
        ++at;
    return value;
}

bool readWord(const uint8_t*& at, const uint8_t* end, const char* word)
{
    const size_t length = std::strlen(word);
    if (static_cast<size_t>(end - at) < length || std::memcmp(at, word, length) != 0)
        return false;
    at += length;
    return true;
}

// The one line on stderr for a file that is there but no use.
void sayIgnored(const char* path, const char* why)
{
    std::fprintf(stderr, "mirvalde: ignoring %s: %s\n", path, why);
}

}  // namespace

ProgressText parseProgress(const uint8_t* bytes, size_t size, int* level)
{
    const uint8_t* at = bytes;
    const uint8_t* end = bytes + size;
    if (!bytes || !readWord(at, end, "mirvalde progress "))
        return ProgressText::Garbage;
    const int format = readNumberLine(at, end);
    if (format > ProgressFormat)
        return ProgressText::LaterFormat;
    if (format != ProgressFormat || !readWord(at, end, "level "))
        return ProgressText::Garbage;
    const int kept = readNumberLine(at, end);
    if (kept < 0 || kept >= LevelCount || at != end)
        return ProgressText::Garbage;
    *level = kept;
    return ProgressText::Kept;
}

size_t formatProgress(int level, char* out, size_t capacity)
{
    const int length = std::snprintf(out, capacity, "mirvalde progress %d\nlevel %d\n", ProgressFormat, level);
    return length > 0 && static_cast<size_t>(length) < capacity ? static_cast<size_t>(length) : 0;
}

void recallProgress()
{
    progress = Progress{true, -1, false};
    char folder[PathMost];
    char path[PathMost];
    if (!findStateFolder(folder, sizeof folder) ||
        std::snprintf(path, sizeof path, "%s/%s", folder, ProgressFileName) >= static_cast<int>(sizeof path))
        return;
    uint8_t text[ProgressFileMost];
    size_t size = 0;
    int level = 0;
    switch (readStateFile(path, text, sizeof text, &size)) {
    case StateRead::Missing:
        return;
    case StateRead::NotAFile:
        sayIgnored(path, "not a regular file");
        return;
    case StateRead::TooLarge:
        sayIgnored(path, "too large for a progress file");
        return;
    case StateRead::Unreadable:
        sayIgnored(path, "cannot be read");
        return;
    case StateRead::Read:
        break;
    }
    switch (parseProgress(text, size, &level)) {
    case ProgressText::LaterFormat:
        sayIgnored(path, "written by a later version of the game");
        return;
    case ProgressText::Garbage:
        sayIgnored(path, "not a progress file");
        return;
    case ProgressText::Kept:
        break;
    }
    progress.keptLevel = level;
    for (int k = 0; k < PasswordLength; ++k)
        game.letters[k] = PasswordTable[level][k] - 1;
}

void keepProgress(int level)
{
    if (!progress.recalled || level <= progress.keptLevel || level < 0 || level >= LevelCount)
        return;
    // Tried once for each new level, whatever comes of it.
    progress.keptLevel = level;
    char folder[PathMost];
    char path[PathMost];
    if (!findStateFolder(folder, sizeof folder) ||
        std::snprintf(path, sizeof path, "%s/%s", folder, ProgressFileName) >= static_cast<int>(sizeof path))
        return;  // no home: nothing is kept

    const int descriptor = openStateFolder(folder);
    bool kept = descriptor >= 0;
    if (kept) {
        // Another game may have written since this one started: a higher level stays, and a file of a
        // later version is left to it.
        uint8_t text[ProgressFileMost];
        size_t size = 0;
        int written = -1;
        const bool read = readStateFile(path, text, sizeof text, &size) == StateRead::Read;
        const ProgressText found = read ? parseProgress(text, size, &written) : ProgressText::Garbage;
        if (found == ProgressText::Kept && written >= level) {
            progress.keptLevel = written;
        } else if (found != ProgressText::LaterFormat) {
            char bytes[ProgressFileMost];
            const size_t length = formatProgress(level, bytes, sizeof bytes);
            kept = replaceStateFile(descriptor, folder, ProgressFileName, bytes, length);
        }
        const int reason = errno;
        closeStateFolder(descriptor);
        errno = reason;
    }
    if (!kept && !progress.failureSaid) {
        std::fprintf(stderr, "mirvalde: cannot keep the progress in %s: %s\n", path, std::strerror(errno));
        progress.failureSaid = true;
    }
}

void forgetProgress()
{
    progress = Progress{false, -1, false};
}
