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

// A path as stderr shows it: each byte may become a four-byte escape, and the quotes around it.
constexpr size_t ShownPathMost = 4 * StatePathMost + 3;

// What this run knows: whether it keeps progress at all, the file's path, the level kept in the file (-1:
// none), and whether a failed write was said.
struct Progress {
    bool keeping;
    char path[StatePathMost];
    int keptLevel;
    bool failureSaid;
};

Progress progress = {false, {}, -1, false};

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

// The path as one line of stderr shows it: as it is, or, when it holds a control character (a line break
// would split the one line in two) or a quote, in double quotes with C's escapes.
const char* shownPath(const char* path, char (&shown)[ShownPathMost])
{
    bool plain = true;
    for (const char* c = path; *c; ++c)
        plain = plain && static_cast<unsigned char>(*c) >= 0x20 && *c != 0x7F && *c != '"';
    if (plain)
        return path;
    size_t n = 0;
    shown[n++] = '"';
    for (const char* c = path; *c; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        const char* escape = byte == '\n' ? "\\n" : byte == '\t' ? "\\t" : byte == '"' ? "\\\"" : byte == '\\' ? "\\\\" : nullptr;
        if (escape)
            n += static_cast<size_t>(std::snprintf(shown + n, ShownPathMost - n, "%s", escape));
        else if (byte < 0x20 || byte == 0x7F)
            n += static_cast<size_t>(std::snprintf(shown + n, ShownPathMost - n, "\\x%02x", byte));
        else
            shown[n++] = static_cast<char>(byte);
    }
    shown[n++] = '"';
    shown[n] = '\0';
    return shown;
}

// The one line on stderr for a file that is there but no use: it is left alone, and nothing is kept this run.
void sayIgnored(const char* why)
{
    static char shown[ShownPathMost];
    std::fprintf(stderr, "mirvalde: ignoring %s: %s\n", shownPath(progress.path, shown), why);
    progress.keeping = false;
}

// The one line on stderr for a file that cannot be kept, with errno's reason.
void sayCannotKeep(int reason)
{
    static char shown[ShownPathMost];
    std::fprintf(stderr, "mirvalde: cannot keep the progress in %s: %s\n", shownPath(progress.path, shown),
                 std::strerror(reason));
}

// Why a file read as `read` is of no use, or null when it was read (or is missing: a first start).
const char* readFault(StateRead read)
{
    switch (read) {
    case StateRead::NotAFile:
        return "not a regular file";
    case StateRead::TooLarge:
        return "too large for a progress file";
    case StateRead::Unreadable:
        return "cannot be read";
    case StateRead::Read:
    case StateRead::Missing:
    case StateRead::Unreachable:
        break;
    }
    return nullptr;
}

const char* textFault(ProgressText text)
{
    switch (text) {
    case ProgressText::LaterFormat:
        return "written by a later version of the game";
    case ProgressText::Garbage:
        return "not a progress file";
    case ProgressText::Kept:
        break;
    }
    return nullptr;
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
    progress.keeping = true;
    progress.keptLevel = -1;
    progress.failureSaid = false;
    switch (findStatePath(ProgressFileName, progress.path)) {
    case StatePath::NoHome:
        progress.keeping = false;  // nothing to say: a run without a home keeps nothing
        return;
    case StatePath::TooLong:
        // As much of the path as fits, and a mark where it goes on.
        if (std::strlen(progress.path) == StatePathMost - 1)
            std::strcpy(progress.path + StatePathMost - 4, "...");
        sayCannotKeep(ENAMETOOLONG);
        progress.keeping = false;
        return;
    case StatePath::Found:
        break;
    }
    // What a game killed during its write left behind.
    removeLeftovers(progress.path);

    uint8_t text[ProgressFileMost];
    size_t size = 0;
    int level = 0;
    const StateRead read = readStateFile(progress.path, text, sizeof text, &size);
    if (read == StateRead::Missing)
        return;
    if (read == StateRead::Unreachable) {
        sayCannotKeep(errno);
        progress.keeping = false;
        return;
    }
    if (const char* why = readFault(read)) {
        sayIgnored(why);
        return;
    }
    if (const char* why = textFault(parseProgress(text, size, &level))) {
        sayIgnored(why);
        return;
    }
    progress.keptLevel = level;
    for (int k = 0; k < PasswordLength; ++k)
        game.letters[k] = PasswordTable[level][k] - 1;
}

void keepProgress(int level)
{
    if (!progress.keeping || level <= progress.keptLevel || level < 0 || level >= LevelCount)
        return;
    // Tried once for each new level, whatever comes of it.
    progress.keptLevel = level;

    const int descriptor = openStateFolder(progress.path, true);
    bool kept = descriptor >= 0;
    if (kept) {
        // Another game may have written since this one started: a higher level stays, and a file that is no
        // use to this game (a later version's, say) is left alone.
        uint8_t text[ProgressFileMost];
        size_t size = 0;
        int written = -1;
        const StateRead read = readStateFile(progress.path, text, sizeof text, &size);
        const char* why = readFault(read);
        if (!why && read == StateRead::Read)
            why = textFault(parseProgress(text, size, &written));
        if (why) {
            sayIgnored(why);
        } else if (read == StateRead::Read && written >= level) {
            progress.keptLevel = written;
        } else {
            char bytes[ProgressFileMost];
            const size_t length = formatProgress(level, bytes, sizeof bytes);
            kept = replaceStateFile(descriptor, progress.path, bytes, length);
        }
        const int reason = errno;
        closeStateFolder(descriptor);
        errno = reason;
    }
    if (!kept && !progress.failureSaid) {
        sayCannotKeep(errno);
        progress.failureSaid = true;
    }
}

void forgetProgress()
{
    progress.keeping = false;
    progress.keptLevel = -1;
    progress.failureSaid = false;
}
