// The board review: renders a level's board, or any screen, offscreen through the game's own drawing code to PNG.
//
//   mirvalde-screenshots --level 7 --out level07.png [--size 800x600] [--tilt -20] [--frames 1]
//   mirvalde-screenshots --all pictures/         every level's board, pictures/level00.png to level33.png,
//                                                and all of them on one sheet, pictures/board_sheet.png
//   mirvalde-screenshots --screen pause --level 12    any screen of the game, as the player would see it
//
// Run it from the build folder (or anywhere: it falls back to the Data/ folder beside itself). It opens a
// hidden window of any size with a GL context, runs the game's own scene setup, stages the chosen screen and
// draws it with drawFrame, exactly as the main loop would, then reads the back buffer.
#include <SDL.h>
#include <GL/gl.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "game/camera.h"
#include "game/levels.h"
#include "platform/clock.h"
#include "render/textures.h"
#include "screens/dispatcher.h"
#include "shell/scene.h"
#include "shell/window.h"
#include "tools/png/pngwrite.h"
#include "tools/screenshots/shots.h"
#include "tools/stage/stage.h"

namespace {

// Writes a frame read back from GL, bottom row first; a failure is told on stderr.
bool writePng(const char* file, int width, int height, const uint8_t* bottomUpRgb)
{
    std::string why;
    if (writePngFile(file, width, height, 3, bottomUpRgb, RowOrder::BottomFirst, &why))
        return true;
    std::fprintf(stderr, "ERROR: %s\n", why.c_str());
    return false;
}

struct Options {
    std::string screen = "board";
    int level = 0;
    bool levelGiven = false;
    std::string out;
    std::string allDir;
    int width = 800;
    int height = 600;
    float tilt = 0.0f;
    int frames = 1;
};

struct ReviewScreen {
    const char* name;
    bool perLevel;                   // the picture depends on --level, and --all renders one per level
    Screen screen;
};

const ReviewScreen Screens[] = {
    {"board",    true,  Screen::Playing},
    {"pause",    true,  Screen::Paused},
    {"intro",    true,  Screen::Intro},
    {"title",    false, Screen::Carousel},
    {"help",     false, Screen::Help},
    {"credits",  false, Screen::Credits},
    {"password", false, Screen::Password},
    {"final",    false, Screen::Final},
};

// The review's pictures of a screen: entry 0 throughout, and the pages over the carousel at rest.
ScreenStage reviewStage(const Options& o, const ReviewScreen& screen)
{
    ScreenStage stage;
    stage.screen = screen.screen;
    stage.level = o.level;
    stage.tilt = o.tilt;
    stage.carouselAtFirstEntry = true;
    return stage;
}

const ReviewScreen* findScreen(const std::string& name)
{
    for (const ReviewScreen& s : Screens)
        if (name == s.name)
            return &s;
    return nullptr;
}

void usage()
{
    std::fprintf(stderr,
                 "usage: mirvalde-screenshots [--level N | --all DIR] [--screen NAME] [--out FILE]\n"
                 "                            [--size WxH] [--tilt DEGREES] [--frames N]\n"
                 "  --level N      level 0 to %d (default 0)\n"
                 "  --all DIR      one picture per level into DIR (boards: levelNN.png, else NAMENN.png),\n"
                 "                 and all of them shrunk onto one sheet, DIR/NAME_sheet.png\n"
                 "  --screen NAME  ",
                 LevelCount - 1);
    for (const ReviewScreen& s : Screens)
        std::fprintf(stderr, "%s ", s.name);
    std::fprintf(stderr,
                 "(default board)\n"
                 "  --out FILE     the PNG to write (default levelNN.png, or NAME.png)\n"
                 "  --size WxH     picture size, default 800x600\n"
                 "  --tilt D       camera tilt, -45 to 0 (default 0, the game's start)\n"
                 "  --frames N     frames drawn before the capture (default 1): the backdrop drifts per frame\n");
}

bool fail(const char* text, const std::string& what = std::string())
{
    std::fprintf(stderr, "ERROR: %s%s\n", text, what.c_str());
    return false;
}

bool parseInt(const char* s, long lo, long hi, int* out)
{
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s, &end, 10);
    if (errno != 0 || end == s || *end != '\0' || v < lo || v > hi)
        return false;
    *out = static_cast<int>(v);
    return true;
}

bool parseSize(const char* s, int* w, int* h)
{
    const char* x = std::strchr(s, 'x');
    if (!x)
        return false;
    const std::string width(s, x);
    return parseInt(width.c_str(), 16, 4096, w) && parseInt(x + 1, 16, 4096, h);
}

bool parseTilt(const char* s, float* out)
{
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(s, &end);
    if (errno != 0 || end == s || *end != '\0' || !(v >= TiltLowest && v <= TiltHighest))
        return false;
    *out = v;
    return true;
}

bool parseOptions(int argc, char** argv, Options* o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage();
            std::exit(0);
        }
        if (i + 1 >= argc)
            return fail("missing value after ", arg);
        const char* value = argv[++i];
        if (arg == "--level") {
            if (!parseInt(value, 0, LevelCount - 1, &o->level))
                return fail("--level wants 0 to 33, not ", value);
            o->levelGiven = true;
        } else if (arg == "--all") {
            o->allDir = value;
        } else if (arg == "--screen") {
            o->screen = value;
            if (!findScreen(o->screen))
                return fail("no such screen: ", value);
        } else if (arg == "--out") {
            o->out = value;
        } else if (arg == "--size") {
            if (!parseSize(value, &o->width, &o->height))
                return fail("--size wants WxH, each 16 to 4096, not ", value);
        } else if (arg == "--tilt") {
            if (!parseTilt(value, &o->tilt))
                return fail("--tilt wants -45 to 0, not ", value);
        } else if (arg == "--frames") {
            if (!parseInt(value, 1, 100000, &o->frames))
                return fail("--frames wants 1 to 100000, not ", value);
        } else {
            return fail("unknown option ", arg);
        }
    }
    if (!o->allDir.empty() && (o->levelGiven || !o->out.empty()))
        return fail("--all names its own files: leave out --level and --out");
    if (!o->allDir.empty() && !findScreen(o->screen)->perLevel)
        return fail("this screen is the same for every level: ", o->screen);
    return true;
}

// Textures are read against the working directory. Without Data/ here, use the one beside the tool;
// relative output paths keep meaning what they meant where the tool was started.
bool findData(Options* o)
{
    struct stat st;
    if (stat("Data", &st) == 0 && S_ISDIR(st.st_mode))
        return true;
    char* base = SDL_GetBasePath();
    if (!base)
        return fail("no Data/ folder here and none beside the tool");
    const std::string dir = base;
    SDL_free(base);
    if (stat((dir + "Data").c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return fail("no Data/ folder here or in ", dir);
    char cwd[4096];
    if (!getcwd(cwd, sizeof(cwd)))
        return fail("cannot tell the working folder");
    const std::string here = std::string(cwd) + "/";
    for (std::string* path : {&o->out, &o->allDir})
        if (!path->empty() && (*path)[0] != '/')
            *path = here + *path;
    if (chdir(dir.c_str()) != 0)
        return fail("cannot change to ", dir);
    return true;
}

// The game's loader reports a missing bitmap in a modal box, which nobody would close in a hidden run:
// check for every file first and say which one is missing.
bool dataComplete()
{
    for (const char* file : TextureSet) {
        if (!file)
            continue;
        FILE* f = std::fopen(file, "rb");
        if (!f)
            return fail("missing ", std::string(file) + " (build the assets target first)");
        std::fclose(f);
    }
    return true;
}

struct Offscreen {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

bool openOffscreen(const Options& o, Offscreen* view)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return fail("no display for the hidden window (run under xvfb-run): ", SDL_GetError());
    // What the game asks for: double buffer, 16-bit depth.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    view->window = SDL_CreateWindow("Mirvalde review", 0, 0, o.width, o.height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!view->window)
        return fail("cannot create the hidden window: ", SDL_GetError());
    view->context = SDL_GL_CreateContext(view->window);
    if (!view->context || SDL_GL_MakeCurrent(view->window, view->context) != 0)
        return fail("cannot create a GL context: ", SDL_GetError());
    resizeScene(o.width, o.height);
    if (!startScene())
        return fail("scene setup failed");
    return true;
}

// The window stays until the process ends: destroying it unloads the GL driver first, and the leak checker
// of a sanitizer build could then no longer tell the driver's own allocations from ours.
void closeOffscreen(Offscreen* view)
{
    if (view->context)
        SDL_GL_DeleteContext(view->context);
    view->context = nullptr;
}

// The contact sheet of --all: every picture shrunk by SheetShrink, SheetColumns to a row, first level top left.
constexpr int SheetShrink = 4;
constexpr int SheetColumns = 6;

struct Sheet {
    int width = 0, height = 0;   // of the whole sheet
    std::vector<uint8_t> rgb;    // bottom-up, as GL reads
};

void openSheet(const Options& o, Sheet* sheet)
{
    const int rows = (LevelCount + SheetColumns - 1) / SheetColumns;
    sheet->width = o.width / SheetShrink * SheetColumns;
    sheet->height = o.height / SheetShrink * rows;
    sheet->rgb.assign(static_cast<size_t>(sheet->width) * static_cast<size_t>(sheet->height) * 3, 0);
}

// Averages each SheetShrink x SheetShrink block of the picture into one pixel of the sheet.
void addToSheet(const Options& o, const std::vector<uint8_t>& pixels, int index, Sheet* sheet)
{
    const int w = o.width / SheetShrink, h = o.height / SheetShrink;
    const int rows = sheet->height / h;
    const int left = (index % SheetColumns) * w;
    const int bottom = (rows - 1 - index / SheetColumns) * h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < SheetShrink; ++dy)
                    for (int dx = 0; dx < SheetShrink; ++dx)
                        sum += pixels[(static_cast<size_t>(y * SheetShrink + dy) * static_cast<size_t>(o.width) +
                                       static_cast<size_t>(x * SheetShrink + dx)) * 3 + static_cast<size_t>(c)];
                sheet->rgb[(static_cast<size_t>(bottom + y) * static_cast<size_t>(sheet->width) +
                            static_cast<size_t>(left + x)) * 3 + static_cast<size_t>(c)] =
                    static_cast<uint8_t>(sum / (SheetShrink * SheetShrink));
            }
}

bool renderOne(const Options& o, const ReviewScreen& screen, const std::string& file, std::vector<uint8_t>* pixels)
{
    // Staged afresh, every picture starts from the backdrop's first frame, so pictures of different levels compare.
    stageScreen(reviewStage(o, screen));
    for (int i = 0; i < o.frames; ++i) {
        drawFrame();
        glFinish();
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, o.width, o.height, GL_RGB, GL_UNSIGNED_BYTE, pixels->data());
    if (!writePng(file.c_str(), o.width, o.height, pixels->data()))
        return false;
    std::printf("%s\n", file.c_str());
    return true;
}

std::string pictureName(const ReviewScreen& screen, int level)
{
    char name[64];
    const char* stem = std::strcmp(screen.name, "board") == 0 ? "level" : screen.name;
    if (screen.perLevel)
        std::snprintf(name, sizeof(name), "%s%02d.png", stem, level);
    else
        std::snprintf(name, sizeof(name), "%s.png", stem);
    return name;
}

}  // namespace

int runReview(int argc, char** argv)
{
    Options o;
    if (!parseOptions(argc, argv, &o)) {
        usage();
        return 2;
    }
    if (!findData(&o) || !dataComplete())
        return 1;
    if (!o.allDir.empty() && mkdir(o.allDir.c_str(), 0777) != 0 && errno != EEXIST) {
        fail("cannot create ", o.allDir);
        return 1;
    }

    clockInit();
    Offscreen view;
    bool ok = openOffscreen(o, &view);
    const ReviewScreen& screen = *findScreen(o.screen);
    std::vector<uint8_t> pixels(static_cast<size_t>(o.width) * static_cast<size_t>(o.height) * 3);
    if (ok && o.allDir.empty()) {
        ok = renderOne(o, screen, o.out.empty() ? pictureName(screen, o.level) : o.out, &pixels);
    } else if (ok) {
        Sheet sheet;
        openSheet(o, &sheet);
        for (int level = 0; level < LevelCount && ok; ++level) {
            o.level = level;
            ok = renderOne(o, screen, o.allDir + "/" + pictureName(screen, level), &pixels);
            if (ok)
                addToSheet(o, pixels, level, &sheet);
        }
        const std::string sheetFile = o.allDir + "/" + screen.name + "_sheet.png";
        if (ok && sheet.width > 0 && sheet.height > 0) {
            ok = writePng(sheetFile.c_str(), sheet.width, sheet.height, sheet.rgb.data());
            if (ok)
                std::printf("%s\n", sheetFile.c_str());
        }
    }
    closeOffscreen(&view);
    return ok ? 0 : 1;
}
