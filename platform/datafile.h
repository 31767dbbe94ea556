// Data files: only regular files are read, and every read has a bound. A pipe, a device or a folder under
// a data file's name is never read, so nothing in Data/ can hold the game up or fill its memory.
#pragma once

#include <cstddef>
#include <cstdint>

// What lies under a data file's name, found without reading it.
enum class DataFileKind {
    Missing,   // nothing is there, or a regular file that cannot be opened for reading
    Readable,  // a regular file that opens for reading
    NotAFile,  // a folder, pipe, device or socket: something is there, but it is never opened for reading
};

// A Missing result leaves errno at the reason: ENOENT, EACCES, ELOOP and the like.
DataFileKind probeDataFile(const char* file);

enum class DataRead {
    Read,        // *bytes holds the whole file, *size bytes
    Unreadable,  // missing, not a regular file, larger than the bound, or the read failed
    NoMemory,    // the block for the file could not be obtained
};

// Reads a regular file of at most maxBytes whole into a new block, released with std::free. The block has
// one spare byte beyond *size, so an empty file still gets one. *bytes is null unless the result is Read.
DataRead readDataFile(const char* file, size_t maxBytes, uint8_t** bytes, size_t* size);

// As readDataFile, and the file stays open: *descriptor (the caller's to close) is the very file that was
// read, for reading from again later (pread); -1 unless the result is Read.
DataRead readDataFileKeepingOpen(const char* file, size_t maxBytes, uint8_t** bytes, size_t* size, int* descriptor);

// Reads a regular file of at most capacity bytes whole into the caller's buffer, with the same rules and no
// block of its own (so it may run during play). Never NoMemory; *size is 0 unless the result is Read.
DataRead readDataFileInto(const char* file, uint8_t* buffer, size_t capacity, size_t* size);
