// The proof that leaving out the faces that blocks hide changes a picture only where such a face showed.
//
//   mirvalde-screenshots faces DIR      (status 0: the rule holds for every picture; DIR gets the sheet)
//
// Every board at both sizes, at the camera's steepest tilt, a middle one and the flattest, the pause menu and the intro over
// every level, and every other screen, each drawn three ways through the game's own code: as first drawn,
// with every face (old); as the game draws it now (new); and with every face again, those that the new
// drawing leaves out in a flat marker colour, unlit and untextured (marked). Every pixel where old and new
// differ must show the marker in the marked picture, at most 0.05 % of a picture's pixels may differ, and
// none where either picture shows the backdrop (a board's outline). The new drawing leaves the backdrop out
// where the cells cover it; drawn with the whole backdrop instead, it must come out byte for byte the same.
// The pictures with the most changes go onto DIR/hidden_faces_sheet.png: old, new and marked side by side,
// enlarged around the changes.
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/camera.h"
#include "game/levels.h"
#include "game/state.h"
#include "render/blocks.h"
#include "render/faces.h"
#include "screens/dispatcher.h"
#include "shell/window.h"
#include "tools/screenshots/shots.h"

namespace {

constexpr double MostChangedShare = 0.0005;   // 0.05 % of a picture's pixels

struct Proven {
    std::string name;
    int width = 0, height = 0;
    size_t changed = 0, unmarked = 0, outline = 0;
    size_t uncovered = 0;   // pixels that the backdrop left out would have shown
    Picture old, now, marked;
    int focusX = 0, focusY = 0;   // the middle of the densest changes, for the sheet
};

// How a picture is drawn: with the faces left out or all of them, with the backdrop left out where the cells
// cover it or over the whole window, with the board or only the backdrop.
struct Drawing {
    bool leaveOutFaces;
    bool leaveOutBackdrop;
    bool emptyBoard;
};
constexpr Drawing Old = {false, false, false};
constexpr Drawing Now = {true, true, false};
constexpr Drawing NowWholeBackdrop = {true, false, false};
constexpr Drawing BackdropAlone = {false, false, true};

Picture draw(const ScreenStage& stage, int width, int height, const Drawing& how)
{
    leaveOutHiddenFaces = how.leaveOutFaces;
    leaveOutCoveredBackdrop = how.leaveOutBackdrop;
    stageScreen(stage);
    if (how.emptyBoard) {
        // Only the backdrop: no cell, and the ball far outside the view.
        for (int32_t& cell : game.grid)
            cell = Void;
        game.ballX = game.ballZ = -1000.0f;
    }
    drawFrame();
    Picture p = readFrame(width, height);
    swapGameWindow();
    leaveOutHiddenFaces = true;
    leaveOutCoveredBackdrop = true;
    return p;
}

bool same(const Picture& a, const Picture& b, size_t i)
{
    return std::memcmp(&a.rgb[i * 3], &b.rgb[i * 3], 3) == 0;
}

// The marked picture is the old one but for the marked faces, so it differs from the old picture exactly
// where a marked face shows (under the pause menu's text or an exit sign, the marker is no longer pure).
bool marked(const Proven& p, size_t i)
{
    return !same(p.marked, p.old, i);
}

Proven prove(const std::string& name, const ScreenStage& stage, int width, int height)
{
    Proven p;
    p.name = name;
    p.width = width;
    p.height = height;
    p.old = draw(stage, width, height, Old);
    p.now = draw(stage, width, height, Now);
    // Leaving the backdrop out where the cells cover it must change no pixel at all.
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    const Picture whole = draw(stage, width, height, NowWholeBackdrop);
    for (size_t i = 0; i < n; ++i)
        p.uncovered += !same(p.now, whole, i);
    if (p.old.rgb == p.now.rgb)
        return p;
    buildFaceLists(true);
    p.marked = draw(stage, width, height, NowWholeBackdrop);   // the marked lists draw every face
    buildFaceLists(false);
    const Picture backdrop = draw(stage, width, height, BackdropAlone);
    std::vector<int> column(static_cast<size_t>(width), 0);
    std::vector<int> row(static_cast<size_t>(height), 0);
    for (size_t i = 0; i < n; ++i) {
        if (same(p.old, p.now, i))
            continue;
        ++p.changed;
        p.unmarked += !marked(p, i);
        p.outline += same(p.old, backdrop, i) || same(p.now, backdrop, i);
        ++column[i % static_cast<size_t>(width)];
        ++row[i / static_cast<size_t>(width)];
    }
    // The densest band of columns and of rows, 48 pixels wide.
    auto densest = [](const std::vector<int>& counts) {
        int best = 0, bestSum = -1;
        for (size_t start = 0; start + 48 <= counts.size(); ++start) {
            int sum = 0;
            for (size_t k = start; k < start + 48; ++k)
                sum += counts[k];
            if (sum > bestSum) {
                bestSum = sum;
                best = static_cast<int>(start) + 24;
            }
        }
        return best;
    };
    p.focusX = densest(column);
    p.focusY = densest(row);
    return p;
}

// Every picture to prove at one size.
struct Subject {
    std::string name;
    ScreenStage stage;
};

std::vector<Subject> subjects()
{
    std::vector<Subject> all;
    for (int level = 0; level < LevelCount; ++level) {
        for (float tilt : {TiltHighest, -20.0f, TiltLowest}) {
            ScreenStage s;
            s.screen = Screen::Playing;
            s.level = level;
            s.tilt = tilt;
            all.push_back({"board " + std::to_string(level) + ", tilt " + std::to_string(static_cast<int>(tilt)), s});
        }
        ScreenStage pause;
        pause.screen = Screen::Paused;
        pause.level = level;
        all.push_back({"pause " + std::to_string(level), pause});
        ScreenStage intro;
        intro.screen = Screen::Intro;
        intro.level = level;
        all.push_back({"intro " + std::to_string(level), intro});
    }
    for (const std::string& name : everyScreen()) {
        Subject s;
        s.name = name;
        std::string why;
        if (screenNamed(name, &s.stage, &why))
            all.push_back(s);
    }
    return all;
}

// One panel of the sheet: the picture around the focus, each pixel shown Zoom x Zoom.
constexpr int Zoom = 4;
constexpr int PanelWidth = 240, PanelHeight = 180;

void paste(const Picture& from, const Proven& p, bool outlineChanges, Picture* sheet, int left, int top)
{
    const int w = PanelWidth / Zoom, h = PanelHeight / Zoom;
    const int x0 = std::clamp(p.focusX - w / 2, 0, p.width - w);
    const int y0 = std::clamp(p.focusY - h / 2, 0, p.height - h);
    for (int y = 0; y < PanelHeight; ++y)
        for (int x = 0; x < PanelWidth; ++x) {
            const size_t i = static_cast<size_t>(y0 + y / Zoom) * static_cast<size_t>(p.width) +
                             static_cast<size_t>(x0 + x / Zoom);
            uint8_t* to = &sheet->rgb[(static_cast<size_t>(top + y) * static_cast<size_t>(sheet->width) +
                                       static_cast<size_t>(left + x)) * 3];
            std::memcpy(to, &from.rgb[i * 3], 3);
            // A changed pixel gets a yellow corner in the new picture's panel.
            if (outlineChanges && !same(p.old, p.now, i) && x % Zoom == 0 && y % Zoom == 0) {
                to[0] = 255;
                to[1] = 255;
                to[2] = 0;
            }
        }
}

bool writeSheet(const std::string& file, std::vector<Proven>& proven, std::string* why)
{
    std::sort(proven.begin(), proven.end(), [](const Proven& a, const Proven& b) { return a.changed > b.changed; });
    const size_t rows = std::min<size_t>(proven.size(), 6);
    if (rows == 0)
        return true;
    Picture sheet;
    sheet.width = PanelWidth * 3 + 8;
    sheet.height = static_cast<int>(rows) * (PanelHeight + 4);
    sheet.rgb.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 3, 40);
    for (size_t r = 0; r < rows; ++r) {
        const int top = static_cast<int>(r) * (PanelHeight + 4);
        paste(proven[r].old, proven[r], false, &sheet, 0, top);
        paste(proven[r].now, proven[r], true, &sheet, PanelWidth + 4, top);
        paste(proven[r].marked, proven[r], false, &sheet, 2 * PanelWidth + 8, top);
    }
    return writePng(file.c_str(), sheet, why);
}

}  // namespace

int runFaceProof(const std::string& dir)
{
    const struct { int width, height; } sizes[] = {{800, 600}, {640, 480}};
    std::vector<Proven> changedOnes;
    bool holds = true;
    size_t pictures = 0, changedPictures = 0, changedPixels = 0;
    for (const auto& size : sizes) {
        if (!createGameWindow("Mirvalde faces", size.width, size.height, 16, false)) {
            std::fprintf(stderr, "mirvalde-screenshots: no window with a GL context\n");
            return 2;
        }
        for (const Subject& s : subjects()) {
            Proven p = prove(s.name, s.stage, size.width, size.height);
            ++pictures;
            if (p.uncovered > 0) {
                holds = false;
                std::printf("FAILS: %s at %d x %d: %zu pixels differ from the drawing with the whole backdrop\n",
                            s.name.c_str(), size.width, size.height, p.uncovered);
            }
            if (p.changed == 0)
                continue;
            ++changedPictures;
            changedPixels += p.changed;
            const size_t allowed =
                static_cast<size_t>(MostChangedShare * static_cast<double>(size.width) * size.height);
            const bool ok = p.unmarked == 0 && p.outline == 0 && p.changed <= allowed;
            holds = holds && ok;
            std::printf("%s%s at %d x %d: %zu pixels changed (at most %zu), %zu without the marker, %zu on the "
                        "outline\n",
                        ok ? "" : "FAILS: ", s.name.c_str(), size.width, size.height, p.changed, allowed,
                        p.unmarked, p.outline);
            changedOnes.push_back(std::move(p));
            // Only the pictures with the most changes are kept for the sheet.
            std::sort(changedOnes.begin(), changedOnes.end(),
                      [](const Proven& a, const Proven& b) { return a.changed > b.changed; });
            if (changedOnes.size() > 6)
                changedOnes.pop_back();
        }
        killGameWindow();
    }
    std::printf("%zu pictures, %zu of them changed, %zu pixels in all: the rule %s\n", pictures, changedPictures,
                changedPixels, holds ? "holds" : "does not hold");
    std::string why;
    if (!writeSheet(dir + "/hidden_faces_sheet.png", changedOnes, &why)) {
        std::fprintf(stderr, "mirvalde-screenshots: %s\n", why.c_str());
        return 2;
    }
    return holds ? 0 : 1;
}
