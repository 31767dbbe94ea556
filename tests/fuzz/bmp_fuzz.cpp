// Fuzz target for the bitmap reader: any bytes give a whole picture or exactly one of its four messages.
#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/bmpreader.h"
#include "platform/messagebox.h"

namespace {

int messages = 0;
bool knownText = true;

}  // namespace

// The reader's message box, kept in-process: a real box would wait for a click on every input. What the
// box would say is checked instead: one of the reader's four texts, caption "Error".
void showMessage(const char* caption, const char* text, MessageIcon, const char*)
{
    ++messages;
    const bool known = std::strncmp(text, "Failed to open DIB file ", 24) == 0 ||
                       std::strcmp(text, "Unknown DIB file format.") == 0 ||
                       std::strcmp(text, "Image file conversion error.") == 0 ||
                       std::strcmp(text, "Out of memory.") == 0;
    knownText = knownText && known && std::strcmp(caption, "Error") == 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    messages = 0;
    knownText = true;
    // libFuzzer hands over a heap block of exactly `size` bytes: a read past the file's end is caught.
    RgbImage* image = decodeBmp(data, size, "Data/fuzz.bmp");
    if (image) {
        if (messages != 0 || image->width < 1 || image->height < 1 || !image->pixels)
            std::abort();
        // Every row the picture promises must be there. The sanitizer's record of the block answers that in
        // a pass over one shadow byte per eight, so no input makes this check slow, whatever its size.
        const size_t bytes = static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 3;
        if (__asan_region_is_poisoned(image->pixels, bytes))
            std::abort();
    } else if (messages != 1 || !knownText) {
        std::abort();
    }
    freeRgbImage(image);
    return 0;
}
