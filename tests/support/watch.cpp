// The watching stand-ins for fopen, open and glGenTextures; linked only into programs that read the records.
#include "support/watch.h"

#include <GL/gl.h>
#include <dlfcn.h>
#include <fcntl.h>

#include <cstdarg>

#include <cstdio>

std::vector<std::string> openedFiles;
int textureRequests = 0;
int texturesRequested = 0;

extern "C" FILE* fopen(const char* path, const char* mode)
{
    using Fopen = FILE* (*)(const char*, const char*);
    static const Fopen realFopen = reinterpret_cast<Fopen>(dlsym(RTLD_NEXT, "fopen"));
    if (path)
        openedFiles.emplace_back(path);
    return realFopen(path, mode);
}

// The mode is there only when a file may be created.
extern "C" int open(const char* path, int flags, ...)
{
    using Open = int (*)(const char*, int, ...);
    static const Open realOpen = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "open"));
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list rest;
        va_start(rest, flags);
        mode = static_cast<mode_t>(va_arg(rest, int));
        va_end(rest);
    }
    if (path)
        openedFiles.emplace_back(path);
    return realOpen(path, flags, mode);
}

extern "C" void glGenTextures(GLsizei n, GLuint* names)
{
    using GenTextures = void (*)(GLsizei, GLuint*);
    static const GenTextures realGenTextures = reinterpret_cast<GenTextures>(dlsym(RTLD_NEXT, "glGenTextures"));
    ++textureRequests;
    texturesRequested += n;
    realGenTextures(n, names);
}
