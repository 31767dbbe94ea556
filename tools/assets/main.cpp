// The asset generator's entry: draws every picture and sound of Data/ and the review contact sheet.
//   mirvalde-assets [--font FONT.ttf] [--text-font FONT.ttf] [--icons ICON_DIR] DATA_DIR REVIEW_DIR
// With --icons it also draws the menu icon, mirvalde-<side>.png in the sizes of IconSides and mirvalde.svg.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assets/assets.h"
#include "tools/assets/glyphs.h"
#include "tools/assets/review.h"

namespace {

// Runs the whole generation in one pass and stops at the first failure. main reads the options,
// creates the folders, opens both fonts, and has drawPictures build every picture in memory before
// the first is written. The contact sheet, text sample and icons then reuse that same list. The
// sheet and the sample pick pictures by position and the icons by file name, so the order and the
// names set in drawPictures both matter. Errors after the usage check go through fail, which also
// closes the fonts.
struct NamedPicture {
    std::string file;
    Picture picture;
};

// A board texture's file name is theme plus role letter, and its place in the list is 12 + 5 *
// theme + role: templew.bmp is 12 + 10 + 3 = 25.
const char ThemeNames[4][8] = {"strand", "Lager", "temple", "Egypt"};
const char Roles[] = "bkswh";  // floor, stone, ball, wall, hole: the order of the texture table

// The sizes of the icon theme's folders the installed game fills.
const int IconSides[] = {48, 64, 128, 256};

// Returns the exit status so that main can report and leave in one statement. It may run before
// any font is open, as closeFont skips null handles.
int fail(const std::string& text)
{
    std::fprintf(stderr, "mirvalde-assets: %s\n", text.c_str());
    closeFont();
    return 1;
}

// All 32 pictures under their file names, in the game's texture order.
bool drawPictures(std::vector<NamedPicture>* out, std::string* why)
{
    // The order of the push_back calls fixes the indices used by drawContactSheet and main: 0 and
    // 1 the font pair, 2 to 9 the title spheres, 10 the finale sphere, 11 the exit sign, 12 to 31
    // the themes.
    Picture mask, colour;
    if (!drawFont(&mask, &colour, why)) return false;
    out->push_back({"Mask.bmp", mask});
    out->push_back({"Schrift.bmp", colour});
    for (int i = 0; i < 8; ++i) {
        Picture sphere;
        if (!drawTitleSphere(i, &sphere, why)) return false;
        out->push_back({"Kugel" + std::to_string(i + 1) + ".bmp", sphere});
    }
    out->push_back({"Kugel9.bmp", drawFinaleSphere()});
    Picture exitSign;
    if (!drawExitSign(&exitSign, why)) return false;
    out->push_back({"Exit.bmp", exitSign});
    for (int theme = 0; theme < 4; ++theme)
        for (int r = 0; r < 5; ++r)
            out->push_back({std::string(ThemeNames[theme]) + Roles[r] + ".bmp", drawBoardTexture(theme, Roles[r])});
    return true;
}

// The reference points into the list, so the list must not grow or go away while it is in use.
const Picture& pictureNamed(const std::vector<NamedPicture>& pictures, const char* file)
{
    for (const NamedPicture& p : pictures)
        if (p.file == file) return p.picture;
    return pictures.front().picture;  // every name asked for is drawn by drawPictures
}

bool writeText(const std::string& path, const std::string& text)
{
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Buffered text may reach the disk only at the close, so its result counts too. It stands
    // first so that the file is closed even after a short write.
    return (std::fclose(f) == 0) && ok;
}

// Writes a label in light grey into the sheet at (x, y), top-left.
void drawLabel(Picture& sheet, const std::string& text, int x, int y)
{
    int baseline = 0;
    // renderLine draws with the display face, so labels need that font still open.
    Coverage line = renderLine(text.c_str(), 13, &baseline);
    for (int v = 0; v < line.height; ++v)
        for (int u = 0; u < line.width; ++u) {
            int sx = x + u, sy = y + v;
            if (sx < 0 || sy < 0 || sx >= sheet.width || sy >= sheet.height) continue;
            Rgb& p = pixelAt(sheet, sx, sy);
            // Coverage is the blend weight: 0 leaves the sheet as it is, 1 gives the full label
            // colour.
            p = mix(p, {0.9f, 0.9f, 0.9f}, coverageAt(line, u, v));
        }
}

// One picture of the whole set: the font and signs, the title spheres, then one row per theme.
Picture drawContactSheet(const std::vector<NamedPicture>& pictures)
{
    const int thumb = 192, gap = 12, label = 18;
    const std::vector<std::vector<int>> rows = {
        {0, 1, 11, 10}, {2, 3, 4, 5}, {6, 7, 8, 9},
        {12, 13, 14, 15, 16}, {17, 18, 19, 20, 21}, {22, 23, 24, 25, 26}, {27, 28, 29, 30, 31}};
    // Room for four pictures twice as wide as high: 4 * (384 + 12) + 12 = 1596 pixels. A row of
    // five square ones needs only 1032.
    const int width = 4 * (2 * thumb + gap) + gap;
    const int height = static_cast<int>(rows.size()) * (thumb + label + gap) + gap;
    Picture sheet = makePicture(width, height, rgb8(40, 40, 44));
    int y = gap;
    for (const std::vector<int>& row : rows) {
        int x = gap;
        for (int index : row) {
            const Picture& p = pictures[index].picture;
            // All thumbnails share one height and keep their proportions. Multiplying first
            // matters in whole numbers: 100 by 300 gives 192 * 100 / 300 = 64, whereas 100 / 300
            // would already be 0.
            int w = thumb * p.width / p.height;
            pastePicture(sheet, resizePicture(p, w, thumb), x, y);
            drawLabel(sheet, std::to_string(index) + "  " + pictures[index].file, x, y + thumb + 2);
            x += w + gap;
        }
        y += thumb + label + gap;
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string font = MIRVALDE_DEFAULT_FONT, textFont = MIRVALDE_DEFAULT_TEXT_FONT, iconDir;
    std::vector<std::string> dirs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--font") == 0 && i + 1 < argc)
            font = argv[++i];
        else if (std::strcmp(argv[i], "--text-font") == 0 && i + 1 < argc)
            textFont = argv[++i];
        else if (std::strcmp(argv[i], "--icons") == 0 && i + 1 < argc)
            iconDir = argv[++i];
        else
            dirs.push_back(argv[i]);
    }
    if (dirs.size() != 2) {
        std::fprintf(stderr, "usage: mirvalde-assets [--font FONT.ttf] [--text-font FONT.ttf] [--icons ICON_DIR] DATA_DIR REVIEW_DIR\n");
        return 2;
    }
    std::error_code ec;
    // Added only after the count check, so dirs[0] and dirs[1] remain the data and review folders.
    if (!iconDir.empty()) dirs.push_back(iconDir);
    // create_directories also returns false for a folder that already exists; only an error code
    // means failure.
    for (const std::string& d : dirs)
        if (!std::filesystem::create_directories(d, ec) && ec)
            return fail("cannot create the folder " + d + ": " + ec.message());

    std::string why;
    // The second font is not tried if the first fails, so why holds the reason for the one that
    // did.
    if (!openFont(font.c_str(), &why, DisplayFont) || !openFont(textFont.c_str(), &why, TextFont)) return fail(why);
    std::vector<NamedPicture> pictures;
    if (!drawPictures(&pictures, &why)) return fail(why);
    for (const NamedPicture& p : pictures)
        if (!writeBmp(dirs[0] + "/" + p.file, p.picture)) return fail("cannot write " + dirs[0] + "/" + p.file);

    const struct {
        const char* file;
        Wave (*make)();
    } sounds[] = {
        {"Choose.wav",    makeChooseSound},
        {"radar1.wav",    makeRadarSound},
        {"metaldrag.wav", makeDragSound},
        {"Inventor.wav",  makeChimeSound},
        {"clap.wav",      makeApplause},
        {"music.wav",     makeMusic},
    };
    // Each sound is made just before it is written, so only one is held in memory at a time.
    for (const auto& s : sounds)
        if (!writeWav(dirs[0] + "/" + s.file, s.make())) return fail(std::string("cannot write ") + dirs[0] + "/" + s.file);

    if (!writePng(dirs[1] + "/contact_sheet.png", drawContactSheet(pictures)))
        return fail("cannot write " + dirs[1] + "/contact_sheet.png");
    if (!writePng(dirs[1] + "/text_sample.png", drawTextSample(pictures[0].picture, pictures[1].picture)))
        return fail("cannot write " + dirs[1] + "/text_sample.png");
    // Without --icons the loop ends on its first turn and no icon is drawn.
    for (int side : IconSides) {
        if (iconDir.empty()) break;
        // The floor goes first and the ball second; both are the first theme's textures.
        Icon icon = drawIcon(side, pictureNamed(pictures, "strandb.bmp"), pictureNamed(pictures, "strands.bmp"));
        std::string path = iconDir + "/mirvalde-" + std::to_string(side) + ".png";
        if (!writePngWithAlpha(path, icon.colour, icon.alpha)) return fail("cannot write " + path);
    }
    if (!iconDir.empty()) {
        std::string path = iconDir + "/mirvalde.svg";
        if (!writeText(path, drawIconSvg(pictureNamed(pictures, "strandb.bmp"), pictureNamed(pictures, "strands.bmp"))))
            return fail("cannot write " + path);
    }
    closeFont();
    return 0;
}
