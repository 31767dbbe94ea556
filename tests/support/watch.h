// Two calls of the code under test, watched: the files opened and the requests for texture names. A test
// program that uses these records stands in front of the C library's fopen and open and GL's glGenTextures,
// which note the call and pass it on to the real function.
#pragma once

#include <string>
#include <vector>

extern std::vector<std::string> openedFiles;  // every path given to fopen or open, in order
extern int textureRequests;                   // calls of glGenTextures
extern int texturesRequested;                 // names asked for by those calls, summed
