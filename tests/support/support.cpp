// Test helpers: a hidden SDL window with a GL context, and pixels read back from it.
#include "support/support.h"

#include <SDL.h>
#include <GL/gl.h>

namespace {

// Keeps one hidden SDL window and its GL context for the whole test program. openTestWindow makes
// the context current, and the read-back functions depend on that, as they take their pixels from
// its back buffer. A frame must be read before swapTestWindow, because a swap leaves the back
// buffer's contents undefined.
SDL_Window* testWindow = nullptr;
SDL_GLContext testContext = nullptr;

}  // namespace

bool openTestWindow(int width, int height, std::string* why)
{
    // Closing the earlier window first also gives back its hold on SDL's video subsystem, which is
    // counted per init.
    if (testWindow)
        closeTestWindow();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why) *why = SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    testWindow = SDL_CreateWindow("Mirvalde test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!testWindow) {
        if (why) *why = SDL_GetError();
        return false;
    }
    testContext = SDL_GL_CreateContext(testWindow);
    if (!testContext || SDL_GL_MakeCurrent(testWindow, testContext) != 0) {
        if (why) *why = SDL_GetError();
        closeTestWindow();
        return false;
    }
    glViewport(0, 0, width, height);
    return true;
}

void closeTestWindow()
{
    if (testContext) {
        // The context is released from the window before it is deleted, and deleted before its
        // window goes.
        SDL_GL_MakeCurrent(testWindow, nullptr);
        SDL_GL_DeleteContext(testContext);
        testContext = nullptr;
    }
    if (testWindow) {
        SDL_DestroyWindow(testWindow);
        testWindow = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void swapTestWindow()
{
    if (testWindow)
        SDL_GL_SwapWindow(testWindow);
}

Rgb readPixel(int x, int y)
{
    uint8_t px[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, px);
    return Rgb{px[0], px[1], px[2]};
}

std::vector<uint8_t> readFrame(int width, int height)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // Rows are packed without padding. At width 5 a row is 15 bytes; the default alignment of 4
    // would make it 16 and write past the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}
