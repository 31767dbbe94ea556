// State files: what the game keeps between runs, in the user's state folder, read with the data-file
// reader's bounds and replaced whole, so that no reader ever finds half a file.
#pragma once

#include <cstddef>
#include <cstdint>

// The longest path the system takes (Linux's PATH_MAX), its closing 0 included: every state path fits in it,
// together with the hidden name of the file a replacement writes first.
constexpr size_t StatePathMost = 4096;

enum class StatePath {
    Found,    // the path is in the buffer
    NoHome,   // neither XDG_STATE_HOME nor HOME names an absolute folder: nothing is kept
    TooLong,  // longer than the system takes: the buffer holds as much of it as fits, and nothing is kept
};

// The path of the state file `name` (a plain file name) into path (StatePathMost bytes): in the game's state
// folder, $XDG_STATE_HOME/mirvalde, or $HOME/.local/state/mirvalde when XDG_STATE_HOME is unset, empty or
// relative. The one place that puts a state path together.
StatePath findStatePath(const char* name, char* path);

enum class StateRead {
    Read,         // *size bytes in the buffer
    Missing,      // nothing under the name: a first start
    NotAFile,     // a folder, pipe, device or socket under the name
    TooLarge,     // a regular file of more than capacity bytes
    Unreadable,   // there, but it cannot be read
    Unreachable,  // the path cannot lead to a file (a file where a folder should be, a loop of links): errno
};

// Reads the file at path whole into buffer (at most capacity bytes), through the data-file reader.
StateRead readStateFile(const char* path, uint8_t* buffer, size_t capacity, size_t* size);

// Opens the folder of the state file at path and holds an exclusive lock on it, so that two games never write
// at once: a descriptor for closeStateFolder, or -1 with errno set. With `create`, the folder and those above
// it are made where they are missing, each for the user alone (mode 0700); without, a missing folder is
// ENOENT. Waits for another game's lock for a moment at most (EWOULDBLOCK after that).
int openStateFolder(const char* path, bool create);

// Releases the lock and the descriptor.
void closeStateFolder(int descriptor);

// Replaces the state file at path by the size bytes: written to a new hidden file in the same folder,
// ".NAME.XXXXXX", flushed to the disk, renamed over the old one, and the folder flushed too. False with errno
// set when a step failed; the old file is then as it was and the new one is gone. Call while the folder is
// open and locked.
bool replaceStateFile(int folderDescriptor, const char* path, const char* bytes, size_t size);

// Removes the hidden files that replacements of the state file at path left when they were cut short (the
// game killed during its write), under the folder's lock. Nothing happens without the folder, or while
// another game holds its lock past the wait.
void removeLeftovers(const char* path);
