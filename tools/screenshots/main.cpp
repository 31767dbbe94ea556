// The screenshot tool: renders screens of the game to PNG through the real dispatcher, converts X window
// dumps to PNG, compares a dump of the running game with a screen's fingerprint, and (with options in place
// of a command, review.cpp) renders every level's board and any screen for review.
//
// A fingerprint keeps the pixels that do not depend on the animated backdrop: the screen is rendered under
// three different backdrop phases, and only pixels that come out the same every time (text, spheres, the
// board) are compared with the dump. Run from anywhere; it works in the folder where it lies, beside Data/.
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "game/state.h"
#include "platform/clock.h"
#include "render/textures.h"
#include "screens/dispatcher.h"
#include "shell/window.h"
#include "tools/screenshots/shots.h"

namespace {

const char* const Usage =
    "usage: mirvalde-screenshots shot SCREEN OUT.png [WIDTHxHEIGHT]\n"
    "       mirvalde-screenshots all DIR [WIDTHxHEIGHT]\n"
    "       mirvalde-screenshots fingerprint DIR WIDTHxHEIGHT SCREEN...   (writes DIR/SCREEN.fp, \":\" as \"-\")\n"
    "       mirvalde-screenshots compare FILE.fp DUMP.xwd [DIFF.png]   (status 0: the dump shows the screen)\n"
    "       mirvalde-screenshots differ FILE.fp BEFORE.xwd AFTER.xwd   (status 0: the screen changed between)\n"
    "       mirvalde-screenshots whole FILE.fp   (status 0: no steady pixel, the board's, on the window's edge)\n"
    "       mirvalde-screenshots convert DUMP.xwd OUT.png\n"
    "       mirvalde-screenshots faces DIR   (status 0: leaving out the hidden faces changes only pixels where\n"
    "                            they showed; DIR gets the sheet of the largest changes)\n"
    "       mirvalde-screenshots [--level N | --all DIR] [--screen NAME] [--out FILE] ...   (boards and\n"
    "                            screens for review; --help tells the options)\n"
    "screens: title:ENTRY help credits password[:LETTERS[:CURSOR]] play:LEVEL[:MOVES][:hint][:counter]\n"
    "         pause:LEVEL:ENTRY intro:LEVEL[:PUSHES:MOVES[:BEST_PUSHES:BEST_MOVES]] final\n"
    "         (the size defaults to 800x600; MOVES: udlr roll, UDLR push, b back, from the level's start;\n"
    "         hint: H's answer shown; counter: Tab's counter line)\n";

// Backdrop phases (angle, phase) that give every corner clearly different colours from one another.
const float BackdropPhases[3][2] = {
    { 0.0f,   0.0f},
    {31.0f,  97.0f},
    {67.0f, 211.0f},
};

// Share of steady pixels that must agree: one wrong letter of a password is some hundred pixels among tens
// of thousands. And how far a colour channel may stray (a 16-bit frame buffer rounds to 5 or 6 bits).
constexpr double AgreeNeeded = 0.998;
constexpr int ChannelSlack = 24;

// Pixels that must change between two dumps of a still screen for a step to count as drawn: the board's
// own pixels come out the same frame after frame, and the ball of the largest level covers some hundred.
constexpr size_t ChangedNeeded = 16;

int fail(const std::string& why)
{
    std::fprintf(stderr, "mirvalde-screenshots: %s\n", why.c_str());
    return 2;
}

bool parseSize(const char* text, int* width, int* height)
{
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text, "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w < 64 || h < 48 || w > 4096 || h > 4096)
        return false;
    *width = w;
    *height = h;
    return true;
}

// Data/ is read from the working folder: work where the tool lies when Data/ is not here.
void findData()
{
    if (std::filesystem::exists("Data/Mask.bmp"))
        return;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        std::filesystem::current_path(self.parent_path(), ec);
}

std::string absolute(const char* path)
{
    return std::filesystem::absolute(path).string();
}

// A screen's name as a file name: "pause:1:3" becomes "pause-1-3".
std::string fileName(const std::string& screen)
{
    std::string file = screen;
    for (char& c : file)
        if (c == ':') c = '-';
    return file;
}

// The game's own window and scene setup, so that the pictures come from the pixel format the game gets.
// Every bitmap is looked for first: a missing one would stop a script on the game's message box.
bool openWindow(int width, int height, std::string* why)
{
    for (const char* file : TextureSet) {
        if (!std::filesystem::exists(file)) {
            *why = std::string("missing ") + file + " (run from the build folder, after the build has drawn Data/)";
            return false;
        }
    }
    clockInit();
    if (!createGameWindow("Mirvalde screenshots", width, height, 16, false)) {
        *why = "no window with a GL context";
        return false;
    }
    return true;
}


// Draws the screen as the game would on any frame of its run, the backdrop at the variant's phases.
bool renderScreen(const std::string& name, int variant, int width, int height, Picture* out, std::string* why)
{
    ScreenStage stage;
    if (!screenNamed(name, &stage, why))
        return false;
    if (!stageScreen(stage)) {
        *why = "a move of \"" + name + "\" is not a move on its board";
        return false;
    }
    game.backdropAngle = BackdropPhases[variant][0];
    game.backdropPhase = BackdropPhases[variant][1];
    drawFrame();
    *out = readFrame(width, height);
    swapGameWindow();
    return true;
}

// Fingerprint file: "MVFP", width, height (little-endian 32-bit), then r, g, b, steady per pixel.
bool writeFingerprint(const std::string& path, const Picture pictures[3], std::string* why)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        *why = "cannot write " + path;
        return false;
    }
    const uint32_t size[2] = {static_cast<uint32_t>(pictures[0].width), static_cast<uint32_t>(pictures[0].height)};
    std::fwrite("MVFP", 1, 4, f);
    std::fwrite(size, sizeof size, 1, f);
    const size_t n = static_cast<size_t>(pictures[0].width) * pictures[0].height;
    std::vector<uint8_t> data(n * 4);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* a = &pictures[0].rgb[i * 3];
        const uint8_t* b = &pictures[1].rgb[i * 3];
        const uint8_t* c = &pictures[2].rgb[i * 3];
        std::memcpy(&data[i * 4], a, 3);
        data[i * 4 + 3] = std::memcmp(a, b, 3) == 0 && std::memcmp(a, c, 3) == 0;
    }
    std::fwrite(data.data(), 1, data.size(), f);
    if (std::fclose(f) != 0) {
        *why = "cannot finish " + path;
        return false;
    }
    return true;
}

bool readFingerprint(const char* path, Picture* reference, std::vector<uint8_t>* steady, std::string* why)
{
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        *why = std::string("cannot open ") + path;
        return false;
    }
    char magic[4] = {};
    uint32_t size[2] = {};
    bool ok = std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, "MVFP", 4) == 0 &&
              std::fread(size, sizeof size, 1, f) == 1 && size[0] > 0 && size[1] > 0 && size[0] <= 4096 &&
              size[1] <= 4096;
    if (ok) {
        const size_t n = size_t{size[0]} * size[1];
        std::vector<uint8_t> data(n * 4);
        ok = std::fread(data.data(), 1, data.size(), f) == data.size();
        reference->width = static_cast<int>(size[0]);
        reference->height = static_cast<int>(size[1]);
        reference->rgb.resize(n * 3);
        steady->resize(n);
        for (size_t i = 0; ok && i < n; ++i) {
            std::memcpy(&reference->rgb[i * 3], &data[i * 4], 3);
            (*steady)[i] = data[i * 4 + 3];
        }
    }
    std::fclose(f);
    if (!ok)
        *why = std::string(path) + ": not a fingerprint file";
    return ok;
}

int shot(const std::string& name, const std::string& out, int width, int height)
{
    std::string why;
    Picture p;
    if (!renderScreen(name, 0, width, height, &p, &why) || !writePng(out.c_str(), p, &why))
        return fail(why);
    std::printf("%s\n", out.c_str());
    return 0;
}

int fingerprint(const std::string& name, const std::string& out, int width, int height)
{
    std::string why;
    Picture p[3];
    for (int v = 0; v < 3; ++v)
        if (!renderScreen(name, v, width, height, &p[v], &why))
            return fail(why);
    if (!writeFingerprint(out, p, &why))
        return fail(why);
    return 0;
}

// Share of the steady pixels in which `seen` agrees with `expected`; marks the others in *diff if given.
double agreement(const Picture& expected, const std::vector<uint8_t>& steady, const Picture& seen, Picture* diff,
                 size_t* counted)
{
    size_t agreeing = 0;
    *counted = 0;
    if (diff) *diff = seen;
    for (size_t i = 0; i < steady.size(); ++i) {
        if (!steady[i]) {
            if (diff)
                for (int c = 0; c < 3; ++c) diff->rgb[i * 3 + c] = static_cast<uint8_t>(diff->rgb[i * 3 + c] / 4);
            continue;
        }
        ++*counted;
        bool same = true;
        for (int c = 0; c < 3; ++c)
            same = same && std::abs(int{seen.rgb[i * 3 + c]} - int{expected.rgb[i * 3 + c]}) <= ChannelSlack;
        if (same) {
            ++agreeing;
        } else if (diff) {
            uint8_t* d = &diff->rgb[i * 3];
            d[0] = 255; d[1] = 0; d[2] = 255;  // a steady pixel that the dump gets wrong
        }
    }
    return *counted ? static_cast<double>(agreeing) / static_cast<double>(*counted) : 0.0;
}

bool sameSize(const Picture& a, const Picture& b, std::string* why)
{
    if (a.width == b.width && a.height == b.height)
        return true;
    *why = "pictures of " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
           std::to_string(b.width) + "x" + std::to_string(b.height) + " cannot be compared";
    return false;
}

int compare(const char* fpPath, const char* dumpPath, const char* diffPath)
{
    std::string why;
    Picture reference, dump, diff;
    std::vector<uint8_t> steady;
    if (!readFingerprint(fpPath, &reference, &steady, &why) || !readXwd(dumpPath, &dump, &why) ||
        !sameSize(reference, dump, &why))
        return fail(why);
    size_t counted = 0;
    const double share = agreement(reference, steady, dump, diffPath ? &diff : nullptr, &counted);
    if (diffPath && !writePng(diffPath, diff, &why))
        return fail(why);
    std::printf("%s: %.1f%% of %zu steady pixels agree\n", fpPath, 100.0 * share, counted);
    return counted > 0 && share >= AgreeNeeded ? 0 : 1;
}

// Whether two dumps of the same screen differ where the fingerprint's screen is steady: a step has been
// drawn between them. Exit 0 when they differ.
int differ(const char* fpPath, const char* beforePath, const char* afterPath)
{
    std::string why;
    Picture reference, before, after;
    std::vector<uint8_t> steady;
    if (!readFingerprint(fpPath, &reference, &steady, &why) || !readXwd(beforePath, &before, &why) ||
        !readXwd(afterPath, &after, &why) || !sameSize(reference, before, &why) || !sameSize(before, after, &why))
        return fail(why);
    size_t counted = 0;
    const double share = agreement(before, steady, after, nullptr, &counted);
    const size_t changed = counted - static_cast<size_t>(std::lround(share * static_cast<double>(counted)));
    std::printf("%zu of %zu steady pixels changed\n", changed, counted);
    return changed >= ChangedNeeded ? 0 : 1;
}

// Whether the fingerprint's screen keeps its steady pixels (the board, the texts) off the window's outermost
// rows and columns, where what reached them would be cut off. Exit 0 when none lies there.
int whole(const char* fpPath)
{
    std::string why;
    Picture reference;
    std::vector<uint8_t> steady;
    if (!readFingerprint(fpPath, &reference, &steady, &why))
        return fail(why);
    const int w = reference.width, h = reference.height;
    size_t onEdge = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                onEdge += steady[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] != 0;
    std::printf("%s: %zu steady pixels on the window's edge\n", fpPath, onEdge);
    return onEdge == 0 ? 0 : 1;
}

}  // namespace

Picture readFrame(int width, int height)
{
    Picture p;
    p.width = width;
    p.height = height;
    p.rgb.resize(static_cast<size_t>(width) * height * 3);
    std::vector<uint8_t> rows(p.rgb.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    const size_t line = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::memcpy(&p.rgb[static_cast<size_t>(y) * line], &rows[static_cast<size_t>(height - 1 - y) * line], line);
    return p;
}

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strncmp(argv[1], "--", 2) == 0)
        return runReview(argc, argv);
    if (argc < 3) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const std::string command = argv[1];
    int width = 800, height = 600;

    if (command == "convert" && argc == 4) {
        std::string why;
        Picture p;
        if (!readXwd(argv[2], &p, &why) || !writePng(argv[3], p, &why))
            return fail(why);
        return 0;
    }
    if (command == "compare" && (argc == 4 || argc == 5))
        return compare(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
    if (command == "differ" && argc == 5)
        return differ(argv[2], argv[3], argv[4]);
    if (command == "whole" && argc == 3)
        return whole(argv[2]);
    if (command == "faces" && argc == 3) {
        const std::string dir = absolute(argv[2]);
        findData();
        std::string why;
        for (const char* file : TextureSet)
            if (!std::filesystem::exists(file))
                return fail(std::string("missing ") + file);
        std::filesystem::create_directories(dir);
        clockInit();
        return runFaceProof(dir);
    }

    if (command == "fingerprint") {
        if (argc < 5) {
            std::fputs(Usage, stderr);
            return 2;
        }
        if (!parseSize(argv[3], &width, &height))
            return fail(std::string("not a size: ") + argv[3]);
    } else if (command == "shot" || command == "all") {
        const int bareCount = command == "shot" ? 4 : 3;
        if (argc != bareCount && argc != bareCount + 1) {
            std::fputs(Usage, stderr);
            return 2;
        }
        if (argc == bareCount + 1 && !parseSize(argv[argc - 1], &width, &height))
            return fail(std::string("not a size: ") + argv[argc - 1]);
    } else {
        std::fputs(Usage, stderr);
        return 2;
    }

    const std::string target = absolute(command == "shot" ? argv[3] : argv[2]);
    findData();
    std::string why;
    if (!openWindow(width, height, &why))
        return fail(why);
    int status = 0;
    if (command == "shot") {
        status = shot(argv[2], target, width, height);
    } else if (command == "fingerprint") {
        std::filesystem::create_directories(target);
        for (int i = 4; i < argc && status == 0; ++i)
            status = fingerprint(argv[i], target + "/" + fileName(argv[i]) + ".fp", width, height);
    } else {
        std::filesystem::create_directories(target);
        for (const std::string& name : everyScreen()) {
            status = shot(name, target + "/" + fileName(name) + ".png", width, height);
            if (status != 0) break;
        }
    }
    killGameWindow();
    return status;
}
