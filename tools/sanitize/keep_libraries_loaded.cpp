// Sanitizer builds only: no shared library is unloaded before the process ends.
//
// Leaving SDL's video closes the X connection and drops the GL and EGL libraries, on which Mesa unloads
// its driver; the leak check at exit would then find those libraries' own allocations with no module to
// trace them to, and no suppression could tell them apart from ours. Compiled into every program of a
// sanitizer build (see the top CMakeLists.txt), this dlclose stands before the C library's and keeps
// every library loaded, so each leftover is named by its library and suppressed or reported as it should.
extern "C" int dlclose(void*) noexcept
{
    return 0;
}
