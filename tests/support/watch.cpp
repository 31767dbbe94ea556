// The watching stand-ins for fopen and glGenTextures; linked only into programs that read the records.
#include "support/watch.h"

#include <GL/gl.h>
#include <dlfcn.h>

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

extern "C" void glGenTextures(GLsizei n, GLuint* names)
{
    using GenTextures = void (*)(GLsizei, GLuint*);
    static const GenTextures realGenTextures = reinterpret_cast<GenTextures>(dlsym(RTLD_NEXT, "glGenTextures"));
    ++textureRequests;
    texturesRequested += n;
    realGenTextures(n, names);
}
