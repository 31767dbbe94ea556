// Progress kept between runs: the text of the file, and its reading at start and writing when the level rises.
#include "game/progress.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game/passwords.h"
#include "game/records.h"
#include "game/state.h"
#include "platform/messagebox.h"
#include "platform/statefile.h"

namespace {

constexpr const char* ProgressFileName = "progress";
constexpr int FirstFormat = 1;    // the level alone
constexpr int ProgressFormat = 2;  // the level, the counter's choice, the records

// A path as stderr shows it: each byte may become a four-byte escape, and the quotes around it.
constexpr size_t ShownPathMost = shownNameMost(StatePathMost);

// What this run knows: whether it keeps progress at all, the file's path, what the file holds as far as this
// run knows, whether the player has chosen the counter's state in this run, and whether a failed write was
// said.
struct Progress {
    bool keeping;
    char path[StatePathMost];
    KeptProgress kept;
    bool counterChosen;
    bool failureSaid;
};

Progress progress = {false, {}, {}, false, false};

// The decimal number of 1 to `most` digits at *at, followed by `after` (a space, or a line break, which may be
// missing at the end of the text); advances past both. -1 when there is none.
int readNumber(const uint8_t*& at, const uint8_t* end, int most, char after)
{
    int value = 0;
    int digits = 0;
    while (at < end && *at >= '0' && *at <= '9' && digits < most) {
        value = value * 10 + (*at - '0');
        ++at;
        ++digits;
    }
    if (digits == 0)
        return -1;
    if (at == end && after == '\n')
        return value;
    if (at == end || *at != after)
        return -1;
    ++at;
    return value;
}

int readNumberLine(const uint8_t*& at, const uint8_t* end)
{
    return readNumber(at, end, 4, '\n');
}

bool readWord(const uint8_t*& at, const uint8_t* end, const char* word)
{
    const size_t length = std::strlen(word);
    if (static_cast<size_t>(end - at) < length || std::memcmp(at, word, length) != 0)
        return false;
    at += length;
    return true;
}

// The path as one line of stderr shows it (shownName of the message boxes' lines).
const char* shownPath(const char* path, char (&shown)[ShownPathMost])
{
    return shownName(path, shown, sizeof shown);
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

ProgressText parseProgress(const uint8_t* bytes, size_t size, KeptProgress* kept)
{
    const uint8_t* at = bytes;
    const uint8_t* end = bytes + size;
    if (!bytes || !readWord(at, end, "mirvalde progress "))
        return ProgressText::Garbage;
    const int format = readNumberLine(at, end);
    if (format > ProgressFormat)
        return ProgressText::LaterFormat;
    if (format < FirstFormat || !readWord(at, end, "level "))
        return ProgressText::Garbage;
    KeptProgress read;
    read.level = readNumberLine(at, end);
    if (read.level < 0 || read.level >= LevelCount)
        return ProgressText::Garbage;
    if (format == ProgressFormat) {
        if (readWord(at, end, "counter on\n"))
            read.counter = true;
        else if (!readWord(at, end, "counter off\n"))
            return ProgressText::Garbage;
        int previous = -1;
        while (at < end) {
            if (!readWord(at, end, "best "))
                return ProgressText::Garbage;
            const int level = readNumber(at, end, 2, ' ');
            const int pushes = readNumber(at, end, 6, ' ');
            const int moves = readNumber(at, end, 6, '\n');
            if (level <= previous || level >= LevelCount || pushes < 0 || moves < pushes)
                return ProgressText::Garbage;
            read.records[level] = LevelRecord{pushes, moves};
            previous = level;
        }
    }
    if (at != end)
        return ProgressText::Garbage;
    *kept = read;
    return ProgressText::Kept;
}

size_t formatProgress(const KeptProgress& kept, char* out, size_t capacity)
{
    size_t length = 0;
    const auto add = [&](int written) {
        length = written >= 0 && length + static_cast<size_t>(written) < capacity ? length + written : capacity;
    };
    // Level 0 is where every game starts: a file written before any level was reached says so.
    add(std::snprintf(out, capacity, "mirvalde progress %d\nlevel %d\ncounter %s\n", ProgressFormat,
                      kept.level < 0 ? 0 : kept.level, kept.counter ? "on" : "off"));
    for (int level = 0; level < LevelCount && length < capacity; ++level) {
        const LevelRecord& r = kept.records[level];
        if (r.pushes >= 0)
            add(std::snprintf(out + length, capacity - length, "best %d %d %d\n", level, r.pushes, r.moves));
    }
    return length < capacity ? length : 0;
}

void recallProgress()
{
    progress.keeping = true;
    progress.kept = KeptProgress{};
    progress.counterChosen = false;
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
    KeptProgress read;
    const StateRead found = readStateFile(progress.path, text, sizeof text, &size);
    if (found == StateRead::Missing)
        return;
    if (found == StateRead::Unreachable) {
        sayCannotKeep(errno);
        progress.keeping = false;
        return;
    }
    if (const char* why = readFault(found)) {
        sayIgnored(why);
        return;
    }
    if (const char* why = textFault(parseProgress(text, size, &read))) {
        sayIgnored(why);
        return;
    }
    progress.kept = read;
    for (int k = 0; k < PasswordLength; ++k)
        game.letters[k] = PasswordTable[read.level][k] - 1;
    game.showCounter = read.counter;
    for (int n = 0; n < LevelCount; ++n)
        game.records[n] = read.records[n];
}

namespace {

// What the file is to hold after `from` is joined by what this run has: the higher level, each level's better
// record, and the counter as this run chose it (or else as `from` has it). True when that differs from `from`.
bool joinProgress(KeptProgress* from, int level)
{
    bool changed = false;
    if (level >= 0 && level < LevelCount && level > from->level) {
        from->level = level;
        changed = true;
    }
    for (int n = 0; n < LevelCount; ++n)
        if (beatsRecord(game.records[n], from->records[n])) {
            from->records[n] = game.records[n];
            changed = true;
        }
    if (progress.counterChosen && game.showCounter != from->counter) {
        from->counter = game.showCounter;
        changed = true;
    }
    return changed;
}

}  // namespace

void keepProgress(int level)
{
    if (!progress.keeping)
        return;
    if (game.showCounter != progress.kept.counter)
        progress.counterChosen = true;
    KeptProgress wanted = progress.kept;
    if (!joinProgress(&wanted, level))
        return;
    // Tried once for each change, whatever comes of it.
    progress.kept = wanted;

    const int descriptor = openStateFolder(progress.path, true);
    bool kept = descriptor >= 0;
    if (kept) {
        // Another game may have written since this one started: its higher level and better records stay,
        // and a file that is of no use to this game (a later version's, say) is left alone.
        uint8_t text[ProgressFileMost];
        size_t size = 0;
        KeptProgress file;
        const StateRead read = readStateFile(progress.path, text, sizeof text, &size);
        const char* why = readFault(read);
        if (!why && read == StateRead::Read)
            why = textFault(parseProgress(text, size, &file));
        if (read == StateRead::Missing)
            file = wanted;  // gone since: all this run knows is written
        if (why) {
            sayIgnored(why);
        } else if (joinProgress(&file, level) || read == StateRead::Missing) {
            char bytes[ProgressFileMost];
            const size_t length = formatProgress(file, bytes, sizeof bytes);
            kept = replaceStateFile(descriptor, progress.path, bytes, length);
        }
        if (!why) {
            progress.kept = file;
            for (int n = 0; n < LevelCount; ++n)
                game.records[n] = file.records[n];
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
    progress.kept = KeptProgress{};
    progress.counterChosen = false;
    progress.failureSaid = false;
}
