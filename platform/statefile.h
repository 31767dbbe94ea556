// State files: what the game keeps between runs, in the user's state folder, read with the data-file
// reader's bounds and replaced whole, so that no reader ever finds half a file.
#pragma once

#include <cstddef>
#include <cstdint>

// The game's state folder: $XDG_STATE_HOME/mirvalde, or $HOME/.local/state/mirvalde when XDG_STATE_HOME is
// unset, empty or relative. False when neither names an absolute folder or the path would not fit in size
// bytes: then nothing is kept.
bool findStateFolder(char* folder, size_t size);

enum class StateRead {
    Read,        // *size bytes in the buffer
    Missing,     // nothing under the name: a first start
    NotAFile,    // a folder, pipe, device or socket under the name
    TooLarge,    // a regular file of more than capacity bytes
    Unreadable,  // there, but it cannot be read
};

// Reads the file at path whole into buffer (at most capacity bytes), through the data-file reader.
StateRead readStateFile(const char* path, uint8_t* buffer, size_t capacity, size_t* size);

// Opens the folder, creating it and the folders above it (mode 0700) where they are missing, and holds an
// exclusive lock on it, so that two games never write at once: a descriptor for closeStateFolder, or -1
// with errno set. Waits for another game's lock for a moment at most (EWOULDBLOCK after that).
int openStateFolder(const char* folder);

// Releases the lock and the descriptor.
void closeStateFolder(int descriptor);

// Replaces folder/name by the size bytes: written to a new file in the same folder, flushed to the disk,
// renamed over the old one, and the folder flushed too. False with errno set when a step failed; the old
// file is then as it was and the new one is gone. Call while the folder is open and locked.
bool replaceStateFile(int folderDescriptor, const char* folder, const char* name, const char* bytes, size_t size);
