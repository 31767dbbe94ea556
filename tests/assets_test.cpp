// The asset generator: the same bytes on every run, bitmap and wave formats, the font's cell layout,
// the sounds' levels and the final music's loop seam, and where the title spheres' letters face the eye.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/support.h"
#include "tools/assets/carousel.h"

namespace {

namespace fs = std::filesystem;

const char* const PictureFiles[32] = {
    "Mask.bmp",    "Schrift.bmp", "Kugel1.bmp",  "Kugel2.bmp",  "Kugel3.bmp",  "Kugel4.bmp",  "Kugel5.bmp",
    "Kugel6.bmp",  "Kugel7.bmp",  "Kugel8.bmp",  "Kugel9.bmp",  "Exit.bmp",    "strandb.bmp", "strandk.bmp",
    "strands.bmp", "strandw.bmp", "strandh.bmp", "Lagerb.bmp",  "Lagerk.bmp",  "Lagers.bmp",  "Lagerw.bmp",
    "Lagerh.bmp",  "templeb.bmp", "templek.bmp", "temples.bmp", "templew.bmp", "templeh.bmp", "Egyptb.bmp",
    "Egyptk.bmp",  "Egypts.bmp",  "Egyptw.bmp",  "Egypth.bmp",
};

struct WaveLimits {
    const char* file;
    double minSeconds, maxSeconds;
};

const WaveLimits Waves[6] = {
    {"Choose.wav",    0.03, 0.15},  // a carousel step
    {"radar1.wav",    0.20, 0.80},  // a page opens or closes
    {"metaldrag.wav", 0.20, 0.40},  // a push lasts 200 ms
    {"Inventor.wav",  0.30, 1.00},  // a filled hole
    {"clap.wav",      1.20, 2.50},  // the whole game waits for it
    {"music.wav",     20.0, 40.0},  // loops on the final screen
};

std::vector<unsigned char> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t le16(const std::vector<unsigned char>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t le32(const std::vector<unsigned char>& b, size_t at) { return le16(b, at) | (le16(b, at + 2) << 16); }

// A 24-bit bottom-up BMP as RGB rows with the picture's top row first.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Checks the headers the game's reader relies on and decodes the pixels; fails the test on any mismatch.
Bitmap readBitmap(const fs::path& path)
{
    Bitmap bmp;
    std::vector<unsigned char> b = readFile(path);
    EXPECT_GE(b.size(), 54u) << path;
    if (b.size() < 54) return bmp;
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(le32(b, 2), b.size()) << path << ": file size field";
    EXPECT_EQ(le32(b, 10), 54u) << path << ": pixels follow the headers";
    EXPECT_EQ(le32(b, 14), 40u) << path << ": 40-byte information header";
    EXPECT_EQ(le16(b, 26), 1u) << path << ": planes";
    EXPECT_EQ(le16(b, 28), 24u) << path << ": bits per pixel";
    EXPECT_EQ(le32(b, 30), 0u) << path << ": no compression";
    int w = static_cast<int32_t>(le32(b, 18)), h = static_cast<int32_t>(le32(b, 22));
    EXPECT_GT(h, 0) << path << ": bottom-up rows";
    const size_t rowBytes = (static_cast<size_t>(w) * 3 + 3) & ~size_t(3);
    EXPECT_EQ(b.size(), 54 + rowBytes * h) << path << ": rows padded to 4 bytes";
    if (w <= 0 || h <= 0 || b.size() != 54 + rowBytes * h) return bmp;
    bmp.width = w;
    bmp.height = h;
    bmp.rgb.resize(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &b[54 + (h - 1 - y) * rowBytes + x * 3];
            unsigned char* q = &bmp.rgb[(static_cast<size_t>(y) * w + x) * 3];
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
        }
    return bmp;
}

struct Pcm {
    uint32_t format = 0, channels = 0, rate = 0, bits = 0, fmtSize = 0;
    std::vector<int> samples;
};

Pcm readWave(const fs::path& path)
{
    Pcm pcm;
    std::vector<unsigned char> b = readFile(path);
    EXPECT_GE(b.size(), 44u) << path;
    if (b.size() < 44) return pcm;
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << path;
    EXPECT_EQ(le32(b, 4), b.size() - 8) << path << ": RIFF size";
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE") << path;
    EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 16), "fmt ") << path;
    pcm.fmtSize = le32(b, 16);
    pcm.format = le16(b, 20);
    pcm.channels = le16(b, 22);
    pcm.rate = le32(b, 24);
    pcm.bits = le16(b, 34);
    EXPECT_EQ(le32(b, 28), pcm.rate * 2) << path << ": byte rate";
    EXPECT_EQ(le16(b, 32), 2u) << path << ": block align";
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data") << path;
    uint32_t bytes = le32(b, 40);
    EXPECT_EQ(bytes + 44, b.size()) << path << ": data size";
    for (size_t i = 44; i + 1 < b.size() && i < 44 + bytes; i += 2)
        pcm.samples.push_back(static_cast<int16_t>(le16(b, i)));
    return pcm;
}

// The files the game loads are the build's own (build/Data, made by the generator as part of the build);
// runs of the generator in the tests write into a folder of their own under the build folder.
class Assets : public ::testing::Test {
protected:
    static std::string generator() { return std::string(MIRVALDE_BUILD_DIR) + "/tools/assets/mirvalde-assets"; }

    static int generate(const fs::path& dir, const std::string& extra = "")
    {
        std::string cmd = "'" + generator() + "' " + extra + " '" + (dir / "Data").string() + "' '" +
                          (dir / "review").string() + "'";
        return std::system(cmd.c_str());
    }

    void SetUp() override
    {
        scratch = fs::path(MIRVALDE_BUILD_DIR) / ("assets-test-" + std::to_string(getpid()));
        fs::remove_all(scratch);
    }

    void TearDown() override { fs::remove_all(scratch); }

    static fs::path data(const char* file) { return fs::path(MIRVALDE_BUILD_DIR) / "Data" / file; }

    fs::path scratch;
};

TEST_F(Assets, GeneratorWritesTheSameBytesOnEveryRun)
{
    ASSERT_EQ(generate(scratch / "first"), 0);
    ASSERT_EQ(generate(scratch / "second"), 0);
    std::vector<std::string> files(std::begin(PictureFiles), std::end(PictureFiles));
    for (const WaveLimits& w : Waves) files.push_back(w.file);
    for (const std::string& f : files) {
        std::vector<unsigned char> a = readFile(scratch / "first" / "Data" / f), b = readFile(scratch / "second" / "Data" / f);
        EXPECT_FALSE(a.empty()) << f;
        EXPECT_TRUE(a == b) << f << " differs between two runs";
        EXPECT_TRUE(a == readFile(data(f.c_str()))) << f << " differs from the build's Data/";
    }
    EXPECT_TRUE(readFile(scratch / "first/review/contact_sheet.png") == readFile(scratch / "second/review/contact_sheet.png"));
    // Exactly the game's files, letter case included, and nothing else in Data/.
    size_t count = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(scratch / "first" / "Data")) {
        ++count;
        EXPECT_NE(std::find(files.begin(), files.end(), e.path().filename().string()), files.end()) << e.path();
    }
    EXPECT_EQ(count, files.size());
}

TEST_F(Assets, GeneratorFailsCleanlyWithoutItsFont)
{
    const std::string missing = "--font '" + (scratch / "no-such-font.ttf").string() + "' 2>/dev/null";
    EXPECT_NE(generate(scratch / "nofont", missing), 0);
    EXPECT_FALSE(fs::exists(scratch / "nofont" / "Data" / "Mask.bmp"));
}

TEST_F(Assets, EveryBitmapIs24BitWithPowerOfTwoSides)
{
    for (int i = 0; i < 32; ++i) {
        Bitmap b = readBitmap(data(PictureFiles[i]));
        const bool sphere = i >= 2 && i <= 10;
        EXPECT_EQ(b.width, sphere ? 512 : 256) << PictureFiles[i];
        EXPECT_EQ(b.height, 256) << PictureFiles[i];
    }
}

// From the game's camera the board must read at a glance: in every theme the wall's colour lies far from
// the floor's (a sandstone wall on a sandstone floor looked like floor), and the hole's bottom is dark.
TEST_F(Assets, EveryThemesWallStandsApartFromItsFloorAndItsHoleIsDark)
{
    auto meanColour = [](const Bitmap& b) {
        double sum[3] = {0, 0, 0};
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                for (int k = 0; k < 3; ++k) sum[k] += b.at(x, y)[k];
        const double n = static_cast<double>(b.width) * b.height;
        return std::vector<double>{sum[0] / n, sum[1] / n, sum[2] / n};
    };
    auto luminance = [](const std::vector<double>& c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; };
    for (const char* theme : {"strand", "Lager", "temple", "Egypt"}) {
        SCOPED_TRACE(theme);
        const std::string name(theme);
        Bitmap floor = readBitmap(data((name + "b.bmp").c_str()));
        Bitmap wall = readBitmap(data((name + "w.bmp").c_str()));
        Bitmap hole = readBitmap(data((name + "h.bmp").c_str()));
        ASSERT_EQ(floor.width, 256);
        ASSERT_EQ(wall.width, 256);
        ASSERT_EQ(hole.width, 256);
        const std::vector<double> f = meanColour(floor), w = meanColour(wall), h = meanColour(hole);
        const double apart = std::sqrt((f[0] - w[0]) * (f[0] - w[0]) + (f[1] - w[1]) * (f[1] - w[1]) + (f[2] - w[2]) * (f[2] - w[2]));
        EXPECT_GE(apart, 80) << "wall and floor are too alike";
        EXPECT_LT(luminance(h), 40) << "the hole's bottom is not dark";
        EXPECT_LT(luminance(h), luminance(f) / 3) << "the hole does not read as deep against the floor";
    }
}

// The font: 8 x 8 cells of 32 pixels, cell c at column c mod 8 from the left and row c div 8 from the top.
struct CellInk {
    int left = 99, right = -1, top = 99, bottom = -1;  // box of the colour picture's ink, in cell pixels
    int darkLeft = 99, darkRight = -1, darkTop = 99, darkBottom = -1;  // box of the mask's dark area
    bool empty() const { return right < 0; }
    float centreX() const { return (left + right) / 2.0f; }
};

constexpr int InkLevel = 8;    // colour bytes above this count as ink
constexpr int DarkLevel = 128; // mask bytes below this count as dark

int brightest(const unsigned char* p) { return std::max({p[0], p[1], p[2]}); }

CellInk measureCell(const Bitmap& mask, const Bitmap& colour, int cell)
{
    CellInk c;
    const int ox = (cell % 8) * 32, oy = (cell / 8) * 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (brightest(colour.at(ox + x, oy + y)) > InkLevel) {
                c.left = std::min(c.left, x);
                c.right = std::max(c.right, x);
                c.top = std::min(c.top, y);
                c.bottom = std::max(c.bottom, y);
            }
            if (mask.at(ox + x, oy + y)[0] < DarkLevel) {
                c.darkLeft = std::min(c.darkLeft, x);
                c.darkRight = std::max(c.darkRight, x);
                c.darkTop = std::min(c.darkTop, y);
                c.darkBottom = std::max(c.darkBottom, y);
            }
        }
    return c;
}

TEST_F(Assets, FontCellZeroIsBlankInBothPictures)
{
    Bitmap mask = readBitmap(data("Mask.bmp")), colour = readBitmap(data("Schrift.bmp"));
    ASSERT_EQ(mask.width, 256);
    ASSERT_EQ(colour.width, 256);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            for (int k = 0; k < 3; ++k) {
                ASSERT_EQ(mask.at(x, y)[k], 255) << "mask of the blank at " << x << "," << y;
                ASSERT_EQ(colour.at(x, y)[k], 0) << "colour of the blank at " << x << "," << y;
            }
        }
}

TEST_F(Assets, EveryGlyphStaysInItsCellAndAdvanceWithTheMaskCoveringItsInk)
{
    Bitmap mask = readBitmap(data("Mask.bmp")), colour = readBitmap(data("Schrift.bmp"));
    ASSERT_EQ(mask.width, 256);
    ASSERT_EQ(colour.width, 256);
    for (int cell = 1; cell < 64; ++cell) {
        CellInk c = measureCell(mask, colour, cell);
        ASSERT_FALSE(c.empty()) << "cell " << cell << " has no glyph";
        // One free pixel at every edge, so that filtering never pulls in a neighbouring cell.
        EXPECT_GE(c.darkLeft, 1) << "cell " << cell;
        EXPECT_LE(c.darkRight, 30) << "cell " << cell;
        EXPECT_GE(c.darkTop, 1) << "cell " << cell;
        EXPECT_LE(c.darkBottom, 30) << "cell " << cell;
        EXPECT_LE(c.right - c.left + 1, 25) << "cell " << cell << " is wider than the pen's advance";
        EXPECT_NEAR(c.centreX(), 15.5f, cell == 62 ? 5.0f : 1.5f) << "cell " << cell << " is not centred";
        // The mask is dark under all of the colour ink, with a rim of about two pixels round it.
        const int ox = (cell % 8) * 32, oy = (cell / 8) * 32;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (brightest(colour.at(ox + x, oy + y)) > InkLevel) {
                    ASSERT_LT(mask.at(ox + x, oy + y)[0], 26) << "cell " << cell << " at " << x << "," << y;
                }
        EXPECT_NEAR(c.left - c.darkLeft, 2, 1) << "cell " << cell << ": rim";
        EXPECT_NEAR(c.darkBottom - c.bottom, 2, 1) << "cell " << cell << ": rim";
    }
}

// The pen moves 25 units whatever the letter: narrow or small letters leave gaps that make words read
// as "r e s u m e". The letters fill most of the advance, narrow ones too, with a tall x-height; only the
// capital I stays a bar, because over the full stop it has to make an "!".
TEST_F(Assets, LettersFillThePensAdvanceEvenly)
{
    Bitmap mask = readBitmap(data("Mask.bmp")), colour = readBitmap(data("Schrift.bmp"));
    ASSERT_EQ(mask.width, 256);
    std::vector<int> widths;
    for (int cell = 1; cell <= 58; ++cell) {
        if (cell > 26 && cell < 33) continue;
        const char letter = cell <= 26 ? 'A' + cell - 1 : 'a' + cell - 33;
        CellInk c = measureCell(mask, colour, cell);
        const int width = c.right - c.left + 1;
        widths.push_back(width);
        if (letter != 'I') {
            EXPECT_GE(width, 14) << letter << " is too narrow for the advance";
        }
    }
    std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
    EXPECT_GE(widths[widths.size() / 2], 18) << "median letter width";
    EXPECT_LE(widths[widths.size() / 2], 22) << "median letter width";
    CellInk x = measureCell(mask, colour, 'x' - 'a' + 33), h = measureCell(mask, colour, 'H' - 'A' + 1);
    EXPECT_GE(x.bottom - x.top + 1, 15) << "x-height";
    EXPECT_GE(h.bottom - h.top + 1, 20) << "capital height";
    EXPECT_EQ(x.bottom, h.bottom) << "one baseline for all letters";
}

// The intro and final screens print "I" over the full stop (cell 62): 3 right and 15 up, and 5 right and
// 10 up. The bar must stand over the dot, clear of it, and its dark rim must not eat into the dot.
TEST_F(Assets, AnIPrintedAboveTheFullStopReadsAsAnExclamationMark)
{
    Bitmap mask = readBitmap(data("Mask.bmp")), colour = readBitmap(data("Schrift.bmp"));
    ASSERT_EQ(mask.width, 256);
    CellInk bar = measureCell(mask, colour, 9), dot = measureCell(mask, colour, 62);
    ASSERT_FALSE(bar.empty());
    ASSERT_FALSE(dot.empty());
    const int offsets[2][2] = {{3, 15}, {5, 10}};
    for (const auto& o : offsets) {
        EXPECT_NEAR(bar.centreX() + o[0], dot.centreX(), 1.5) << "I shifted by " << o[0];
        EXPECT_GE(dot.top - (bar.bottom - o[1]), 3) << "gap under the bar raised by " << o[1];
        EXPECT_LT(bar.top - o[1], dot.top) << "the bar stands above the dot";
        // Where the dot has ink, the shifted I's mask must stay white.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                if (brightest(colour.at(62 % 8 * 32 + x, 62 / 8 * 32 + y)) <= InkLevel) continue;
                int mx = x - o[0], my = y + o[1];
                if (mx < 0 || my < 0 || mx >= 32 || my >= 32) continue;
                EXPECT_GT(mask.at(9 % 8 * 32 + mx, 9 / 8 * 32 + my)[0], 230) << "dot pixel " << x << "," << y;
            }
    }
}

TEST_F(Assets, EveryWaveIsQuietAtItsEndsUnclippedAndOfItsLength)
{
    for (const WaveLimits& limits : Waves) {
        SCOPED_TRACE(limits.file);
        Pcm w = readWave(data(limits.file));
        EXPECT_EQ(w.fmtSize, 16u);
        EXPECT_EQ(w.format, 1u);
        EXPECT_EQ(w.channels, 1u);
        EXPECT_EQ(w.bits, 16u);
        EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate;
        ASSERT_GT(w.samples.size(), 100u);
        const double seconds = static_cast<double>(w.samples.size()) / w.rate;
        EXPECT_GE(seconds, limits.minSeconds);
        EXPECT_LE(seconds, limits.maxSeconds);
        int peak = 0;
        double sum = 0;
        for (int s : w.samples) {
            peak = std::max(peak, std::abs(s));
            sum += s;
        }
        EXPECT_LT(peak, 29204) << "peak must stay below -1 dBFS";
        EXPECT_GT(peak, 8192) << "too quiet to hear";
        EXPECT_LT(std::fabs(sum / w.samples.size()), 0.002 * 32768) << "DC offset";
        if (std::string(limits.file) != "music.wav") {
            EXPECT_LT(std::abs(w.samples.front()), 200) << "click at the start";
            EXPECT_LT(std::abs(w.samples.back()), 200) << "click at the end";
        }
    }
}

// The music loops: the step from its last sample to its first must look like any other step of the
// signal (no jump), and there must be sound on both sides of the seam (no gap).
TEST_F(Assets, MusicLoopSeamIsContinuous)
{
    Pcm w = readWave(data("music.wav"));
    const std::vector<int>& s = w.samples;
    ASSERT_GT(s.size(), 44100u);
    const size_t n = s.size();
    std::vector<int> bends;
    for (size_t i = 1; i + 1 < n; ++i) bends.push_back(std::abs(s[i + 1] - 2 * s[i] + s[i - 1]));
    std::nth_element(bends.begin(), bends.begin() + bends.size() * 999 / 1000, bends.end());
    const int usual = bends[bends.size() * 999 / 1000];
    EXPECT_LE(std::abs(s[0] - 2 * s[n - 1] + s[n - 2]), usual) << "bend entering the seam";
    EXPECT_LE(std::abs(s[1] - 2 * s[0] + s[n - 1]), usual) << "bend leaving the seam";
    EXPECT_LE(std::abs(s[0] - s[n - 1]), 2000);
    auto rms = [&s](size_t from, size_t count) {
        double e = 0;
        for (size_t i = from; i < from + count; ++i) e += double(s[i]) * s[i];
        return std::sqrt(e / count);
    };
    const size_t tenth = w.rate / 10;
    EXPECT_GT(rms(0, tenth), 0.03 * 32768) << "silence after the seam";
    EXPECT_GT(rms(n - tenth, tenth), 0.03 * 32768) << "silence before the seam";
}

// The title row as the title screen draws it; `bindSphere` binds the texture of sphere i.
template <typename Bind>
void drawTitleRow(float carouselAngle, Bind bindSphere, GLUquadric* quadric)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, 0, -CarouselDepth);
    for (int i = 0; i < 8; ++i) {
        glTranslatef(CarouselSpacing * i + CarouselStart, 0, 0);
        glRotatef(carouselAngle + CarouselBaseAngle - CarouselLag * i, 0, 1, 0);
        glRotatef(-90, 1, 0, 0);
        bindSphere(i);
        gluSphere(quadric, 1.0, 16, 16);
        glRotatef(90, 1, 0, 0);
        glRotatef(CarouselLag * i - carouselAngle - CarouselBaseAngle, 0, 1, 0);
        glTranslatef(-CarouselSpacing * i - CarouselStart, 0, 0);
    }
}

void setTitleProjection()
{
    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 800.0 / 600.0, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Window position of sphere i's centre.
void sphereCentreOnScreen(int i, double* wx, double* wy)
{
    GLdouble model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, proj[16], wz;
    GLint view[4];
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, view);
    gluProject(CarouselStart + CarouselSpacing * i, 0, -CarouselDepth, model, proj, view, wx, wy, &wz);
}

double circularGap(double a, double b)
{
    double d = std::fabs(a - b);
    return std::min(d, 1.0 - d);
}

class TitleRow : public Assets {
protected:
    void SetUp() override
    {
        Assets::SetUp();
        std::string why;
        ASSERT_TRUE(openTestWindow(800, 600, &why)) << why;
        quadric = gluNewQuadric();
        gluQuadricNormals(quadric, GLU_SMOOTH);
        gluQuadricTexture(quadric, GL_TRUE);
        setTitleProjection();
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glClearColor(0, 0, 0, 0);
    }

    void TearDown() override
    {
        if (quadric) gluDeleteQuadric(quadric);
        closeTestWindow();
        Assets::TearDown();
    }

    GLUquadric* quadric = nullptr;
};

// A texture whose red byte is the texel column (s) and green byte its row (t), drawn unlit and unfiltered:
// the pixel at each sphere's centre tells which (s, t) faces the eye.
TEST_F(TitleRow, TheLongitudeFacingTheEyeIsTheOneTheLettersArePaintedAt)
{
    std::vector<unsigned char> probe(256 * 256 * 3);
    for (int t = 0; t < 256; ++t)
        for (int s = 0; s < 256; ++s) {
            probe[(t * 256 + s) * 3 + 0] = static_cast<unsigned char>(s);
            probe[(t * 256 + s) * 3 + 1] = static_cast<unsigned char>(t);
        }
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 256, 256, 0, GL_RGB, GL_UNSIGNED_BYTE, probe.data());
    glDisable(GL_LIGHTING);
    for (int entry = 0; entry < 4; ++entry) {
        const float angle = 90.0f * entry;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawTitleRow(angle, [](int) {}, quadric);
        setTitleProjection();
        for (int i = 0; i < 8; ++i) {
            double wx, wy;
            sphereCentreOnScreen(i, &wx, &wy);
            const int x = static_cast<int>(wx), y = static_cast<int>(wy);
            ::Rgb centre = readPixel(x, y), right = readPixel(x + 12, y), up = readPixel(x, y + 12);
            double s = (centre.r + 0.5) / 256, t = (centre.g + 0.5) / 256;
            EXPECT_LT(circularGap(s, facingS(angle, i)), 0.012) << "entry " << entry << " sphere " << i;
            EXPECT_NEAR(t, 0.5, 0.02) << "entry " << entry << " sphere " << i;
            // Upright and not mirrored: s grows to the right on screen, t upwards.
            double ds = (right.r - centre.r + 256) % 256;
            EXPECT_GT(ds, 0);
            EXPECT_LT(ds, 64);
            EXPECT_GT(up.g, centre.g);
        }
    }
    glDeleteTextures(1, &tex);
}

void saveScreenshot(const fs::path& path)
{
    std::vector<unsigned char> px(800 * 600 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    std::vector<unsigned char> b = {'B', 'M'};
    auto put32 = [&b](uint32_t v) {
        for (int k = 0; k < 4; ++k) b.push_back((v >> (8 * k)) & 0xff);
    };
    auto put16 = [&b](uint32_t v) {
        b.push_back(v & 0xff);
        b.push_back((v >> 8) & 0xff);
    };
    put32(54 + 800 * 600 * 3);
    put32(0);
    put32(54);
    put32(40);
    put32(800);
    put32(600);
    put16(1);
    put16(24);
    for (int k = 0; k < 6; ++k) put32(0);
    for (size_t i = 0; i < px.size(); i += 3) {  // GL's rows start at the bottom, as BMP's do
        b.push_back(px[i + 2]);
        b.push_back(px[i + 1]);
        b.push_back(px[i]);
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
}

// The real sphere textures, lit as on the title screen: at each settled entry every sphere shows its
// letter's white disc with dark ink at the middle of its visible face, and a blank shows no disc.
// The four frames are kept in review/ of the build folder for a look.
TEST_F(TitleRow, EachSettledEntryShowsItsWordOnTheSpheres)
{
    GLuint tex[8];
    glGenTextures(8, tex);
    for (int i = 0; i < 8; ++i) {
        Bitmap b = readBitmap(data(PictureFiles[2 + i]));
        ASSERT_EQ(b.width, 512);
        std::vector<unsigned char> rows(b.rgb.size());  // GL wants the bottom row first
        for (int y = 0; y < b.height; ++y)
            std::copy_n(b.at(0, b.height - 1 - y), b.width * 3, &rows[static_cast<size_t>(y) * b.width * 3]);
        glBindTexture(GL_TEXTURE_2D, tex[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, b.width, b.height, 0, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    }
    // One point light at the eye, as the scene sets it up.
    const GLfloat white[4] = {1, 1, 1, 1}, atEye[4] = {0, 0, 0, 1};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT1, GL_POSITION, atEye);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);
    fs::create_directories(fs::path(MIRVALDE_BUILD_DIR) / "review");
    for (int entry = 0; entry < 4; ++entry) {
        glClearColor(0.25f, 0.1f, 0.35f, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawTitleRow(90.0f * entry, [&tex](int i) { glBindTexture(GL_TEXTURE_2D, tex[i]); }, quadric);
        setTitleProjection();
        for (int i = 0; i < 8; ++i) {
            double wx, wy;
            sphereCentreOnScreen(i, &wx, &wy);
            int light = 0, dark = 0;
            for (int dy = -10; dy <= 10; dy += 2)
                for (int dx = -10; dx <= 10; dx += 2) {
                    ::Rgb p = readPixel(static_cast<int>(wx) + dx, static_cast<int>(wy) + dy);
                    float lum = (0.3f * p.r + 0.59f * p.g + 0.11f * p.b) / 255.0f;
                    light += lum > 0.72f;
                    dark += lum < 0.2f;
                }
            const bool blank = CarouselWords[entry][i] == ' ';
            EXPECT_EQ(light > 0, !blank) << "entry " << entry << " sphere " << i << ": the letter's disc";
            EXPECT_EQ(dark > 0, !blank) << "entry " << entry << " sphere " << i << ": the letter's ink";
        }
        saveScreenshot(fs::path(MIRVALDE_BUILD_DIR) / "review" / ("carousel-entry" + std::to_string(entry) + ".bmp"));
    }
    glDisable(GL_LIGHTING);
    glDeleteTextures(8, tex);
}

}  // namespace
