// The board view: the camera, where each cell, the carried stone and the ball are drawn, and with what.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/camera.h"
#include "game/levels.h"
#include "game/state.h"
#include "render/backdrop.h"
#include "render/blocks.h"
#include "render/board.h"
#include "render/faces.h"
#include "render/spheres.h"
#include "render/textures.h"
#include "screens/play.h"
#include "support/fakeclock.h"
#include "support/replay.h"
#include "support/support.h"

namespace {

constexpr int Width = 640;
constexpr int Height = 480;

// Marker stand-ins for the five block lists. Each names itself to GL's feedback mode, marks the cell's
// origin with a point, and draws a flat 0.9 x 0.9 square with the bound texture at a height of its own.
enum Marker : int { MarkFloor = 1, MarkWall, MarkStone, MarkExit, MarkHole };
constexpr float MarkerHeight[] = {0.0f, 0.0f, 1.0f, 1.0f, -0.5f, -1.0f};  // by Marker; the exit's lies under the floor

struct Drawn {
    int marker;
    float x, y, z;      // the point in eye coordinates
    float brightness;   // its colour after lighting: 1 when drawn unlit
};

void setGameProjection()
{
    glViewport(0, 0, Width, Height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(Width) / static_cast<double>(Height), static_cast<double>(0.1f), 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// A linear projection that maps eye coordinates -100..100 onto the view, so feedback gives them back.
void setEyeProjection()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-100.0, 100.0, -100.0, 100.0, -100.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Runs draw in feedback mode and returns the marker points it drew, in order; everything else is skipped.
template <typename Draw>
std::vector<Drawn> drawnMarkers(Draw draw)
{
    static float buffer[1 << 20];
    glFeedbackBuffer(static_cast<GLsizei>(sizeof(buffer) / sizeof(buffer[0])), GL_3D_COLOR, buffer);
    glRenderMode(GL_FEEDBACK);
    draw();
    const int n = glRenderMode(GL_RENDER);
    EXPECT_GE(n, 0) << "feedback buffer overflow";

    constexpr int Vertex = 7;  // x, y, z, r, g, b, a
    std::vector<Drawn> out;
    int marker = 0;
    for (int i = 0; i < n;) {
        const int token = static_cast<int>(buffer[i++]);
        switch (token) {
        case GL_PASS_THROUGH_TOKEN: marker = static_cast<int>(buffer[i++]); break;
        case GL_POINT_TOKEN: {
            const float* v = &buffer[i];
            out.push_back({marker, (v[0] / Width * 2.0f - 1.0f) * 100.0f, (v[1] / Height * 2.0f - 1.0f) * 100.0f,
                           -(v[2] * 2.0f - 1.0f) * 100.0f, v[3]});
            marker = 0;
            i += Vertex;
            break;
        }
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN: i += 2 * Vertex; break;
        case GL_POLYGON_TOKEN: i += 1 + static_cast<int>(buffer[i]) * Vertex; break;
        default: i += Vertex; break;  // bitmap and pixel tokens carry one vertex
        }
    }
    return out;
}

// Where the camera puts a board point: back by `back`, turned by `degrees` about x.
std::array<float, 3> throughCamera(float back, float degrees, float x, float y, float z)
{
    const double a = degrees * M_PI / 180.0;
    return {x, static_cast<float>(y * std::cos(a) - z * std::sin(a)),
            static_cast<float>(y * std::sin(a) + z * std::cos(a) - back)};
}

void setBoard(uint32_t cols, uint32_t rows, std::initializer_list<int32_t> rowsOfCells)
{
    game.cols = cols;
    game.rows = rows;
    auto cell = rowsOfCells.begin();
    for (uint32_t z = 0; z < rows; ++z)
        for (uint32_t x = 0; x < cols; ++x)
            game.grid[x * BoardSize + z] = cell == rowsOfCells.end() ? Floor : *cell++;
}

void fillBoard(uint32_t cols, uint32_t rows, int32_t code)
{
    game.cols = cols;
    game.rows = rows;
    for (int32_t& c : game.grid)
        c = code;
}

// Distinct solid colours for the theme textures 12 to 31 and the exit sign.
std::array<uint8_t, 3> textureColour(int index)
{
    return {static_cast<uint8_t>(40 + (index * 53) % 200), static_cast<uint8_t>(40 + (index * 97) % 200),
            static_cast<uint8_t>(40 + (index * 151) % 200)};
}

class BoardView : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string why;
        opened = openTestWindow(Width, Height, &why);
        reason = why;
        if (!opened)
            return;
        // Textures first: the exit list records the exit texture's name when it is compiled.
        for (int i = TexExit; i < TextureCount; ++i) {
            glGenTextures(1, &textures[i]);
            glBindTexture(GL_TEXTURE_2D, textures[i]);
            const std::array<uint8_t, 3> c = textureColour(i);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, c.data());
        }
        const uint32_t first = glGenLists(5);
        for (int m = MarkFloor; m <= MarkHole; ++m) {
            glNewList(first + m - 1, GL_COMPILE);
            if (m == MarkExit)  // the sign binds its own picture
                glBindTexture(GL_TEXTURE_2D, textures[TexExit]);
            glPassThrough(static_cast<float>(m));
            glBegin(GL_POINTS);
            glVertex3f(0.0f, 0.0f, 0.0f);
            glEnd();
            const float y = MarkerHeight[m];
            glBegin(GL_QUADS);
            glNormal3f(0.0f, 1.0f, 0.0f);
            glTexCoord2f(0.0f, 0.0f); glVertex3f(-0.45f, y, -0.45f);
            glTexCoord2f(1.0f, 0.0f); glVertex3f(0.45f, y, -0.45f);
            glTexCoord2f(1.0f, 1.0f); glVertex3f(0.45f, y, 0.45f);
            glTexCoord2f(0.0f, 1.0f); glVertex3f(-0.45f, y, 0.45f);
            glEnd();
            glEndList();
        }
        floorList = first;
        wallList = first + 1;
        stoneList = first + 2;
        exitList = first + 3;
        holeList = first + 4;
        if (!quadric) {
            quadric = gluNewQuadric();
            gluQuadricNormals(quadric, GLU_SMOOTH);
            gluQuadricTexture(quadric, GL_TRUE);
        }
    }
    // The window stays open until the process ends: closing it unloads the GL driver, and the leak checker
    // could then no longer tell the driver's own allocations from ours.

    void SetUp() override
    {
        ASSERT_TRUE(opened) << "no GL context: " << reason;
        game = GameState();
        game.inTitle = false;
        game.axisX = -1;
        game.axisY = 2;
        game.axisZ = 3;
        // The state every drawing routine starts from: texturing and lighting on, the colour white. No light
        // shines, so whatever is lit comes out dark.
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_LIGHTING);
        glColor3f(1.0f, 1.0f, 1.0f);
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    }

    static std::array<float, 16> modelview()
    {
        std::array<float, 16> m;
        glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
        return m;
    }

    static bool opened;
    static std::string reason;
};

bool BoardView::opened = false;
std::string BoardView::reason;

}  // namespace

TEST_F(BoardView, CameraBacksOffWithTheLevelsSizeAndTurnsWithTheTilt)
{
    struct Case {
        int level;
        float tilt;
        float back, degrees;
    };
    const Case cases[] = {
        {0,  0.0f,   11.0f, 75.0f},  // 6 x 6: 5 + 12 div 2
        {3,  0.0f,   11.0f, 75.0f},  // 5 x 8: 13 div 2 rounds down
        {0,  -45.0f, 11.0f, 30.0f},  // the flattest view
        {32, -20.0f, 25.0f, 55.0f},  // the largest level, 23 x 18
    };
    for (const Case& c : cases) {
        game.level = c.level;
        loadLevel();
        game.viewTilt = c.tilt;
        glLoadIdentity();
        placeCamera();
        const std::array<float, 16> m = modelview();
        const float cs = std::cos(c.degrees * static_cast<float>(M_PI) / 180.0f);
        const float sn = std::sin(c.degrees * static_cast<float>(M_PI) / 180.0f);
        const float want[16] = {1, 0, 0, 0, 0, cs, sn, 0, 0, -sn, cs, 0, 0, 0, -c.back, 1};
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(m[i], want[i], 1e-5f) << "level " << c.level << ", tilt " << c.tilt << ", element " << i;
        // The eye the hidden faces and the covered backdrop reckon with is the one this matrix puts the
        // viewer at: its translation turned back, -R^T t.
        const CameraPlace camera = currentCamera();
        EXPECT_NEAR(camera.eyeY, -(m[4] * m[12] + m[5] * m[13] + m[6] * m[14]), 1e-4) << "level " << c.level;
        EXPECT_NEAR(camera.eyeZ, -(m[8] * m[12] + m[9] * m[13] + m[10] * m[14]), 1e-4) << "level " << c.level;
    }
    // From 5 + 39 div 2 = 24 level 33's front row would lie below the view: the camera stands further back.
    game.level = 33;
    loadLevel();
    game.viewTilt = 0.0f;
    EXPECT_GT(currentCamera().distance, 24.5f);
}

TEST_F(BoardView, EveryCellOfTheAreaIsDrawnAtItsCentreColumnsOuterRowsInner)
{
    struct Case {
        uint32_t cols, rows;
        float tilt;
        float back, degrees;
        float firstX, firstZ, lastX, lastZ;  // centres of cells (0, 0) and (cols - 1, rows - 1)
    };
    const Case cases[] = {
        {6, 6, 0.0f,   11.0f, 75.0f, -2.5f, -2.5f, 2.5f, 2.5f},  // level 0's size
        {5, 8, -45.0f, 11.0f, 30.0f, -2.0f, -3.5f, 2.0f, 3.5f},  // level 3's size, flattest view
    };
    setEyeProjection();
    for (const Case& c : cases) {
        fillBoard(c.cols, c.rows, Floor);  // cells outside the area hold Floor too: none of them may be drawn
        game.viewTilt = c.tilt;
        game.cellX = 1;
        game.cellZ = 1;
        game.ballX = 1.0f;
        game.ballZ = 1.0f;
        const std::vector<Drawn> drawn = drawnMarkers([] {
            glLoadIdentity();
            drawGameView();
        });
        ASSERT_EQ(drawn.size(), c.cols * c.rows);
        for (uint32_t x = 0; x < c.cols; ++x)
            for (uint32_t z = 0; z < c.rows; ++z) {
                const Drawn& d = drawn[x * c.rows + z];
                const float cx = c.firstX + static_cast<float>(x);
                const float cz = c.firstZ + static_cast<float>(z);
                const std::array<float, 3> want = throughCamera(c.back, c.degrees, cx, 0.0f, cz);
                const std::string what = std::to_string(c.cols) + " x " + std::to_string(c.rows) + ", cell (" +
                                         std::to_string(x) + ", " + std::to_string(z) + ")";
                EXPECT_EQ(d.marker, MarkFloor) << what;
                EXPECT_NEAR(d.x, want[0], 1e-3f) << what;
                EXPECT_NEAR(d.y, want[1], 1e-3f) << what;
                EXPECT_NEAR(d.z, want[2], 1e-3f) << what;
            }
        EXPECT_NEAR(c.firstX + static_cast<float>(c.cols - 1), c.lastX, 1e-6f);
        EXPECT_NEAR(c.firstZ + static_cast<float>(c.rows - 1), c.lastZ, 1e-6f);
    }
}

TEST_F(BoardView, EachCodeDrawsItsListsAndTheExitSignUnlit)
{
    // One row of every code, and one a level never holds: it draws nothing, like Void.
    setBoard(7, 1, {Floor, Wall, Stone, Exit, Hole, Void, 9});
    setEyeProjection();
    glDisable(GL_DEPTH_TEST);
    const std::vector<Drawn> drawn = drawnMarkers([] {
        glLoadIdentity();
        for (uint32_t x = 0; x < game.cols; ++x)
            drawCell(x, 0);
    });
    const int want[] = {MarkFloor, MarkWall, MarkStone, MarkFloor, MarkFloor, MarkExit, MarkHole};
    ASSERT_EQ(drawn.size(), sizeof(want) / sizeof(want[0]));
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(drawn[i].marker, want[i]) << "list " << i;

    // The floor under the sign is lit, and dark; the sign itself keeps its full colour.
    EXPECT_LT(drawn[4].brightness, 0.5f);
    EXPECT_FLOAT_EQ(drawn[5].brightness, 1.0f);
    // Lighting and the depth test are on again after the sign, even though the depth test was off before.
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(BoardView, CellsShowTheirThemesTexturesAVoidShowsTheBackdrop)
{
    // Row 0: Floor, Wall, Stone; row 1: Hole, Void, Exit; the ball rests on (0, 2).
    setBoard(3, 3, {Floor, Wall, Stone, Hole, Void, Exit, Floor, Floor, Floor});
    game.cellX = 0;
    game.cellZ = 2;
    game.ballX = 0.0f;
    game.ballZ = 2.0f;
    setGameProjection();
    // The markers show their texels as they are; the depth test is on, as the scene sets it up.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_DEPTH_TEST);

    struct Spot {
        const char* what;
        float x, y, z;   // board point over the cell's marker
        int texture;     // base role, or TexExit as it stands
        bool themed;
    };
    const Spot spots[] = {
        {"floor",           -1.0f, 0.0f,  -1.0f, TexFloor, true},
        {"wall",             0.0f, 1.0f,  -1.0f, TexWall,  true},
        {"stone over floor", 1.0f, 1.0f,  -1.0f, TexStone, true},
        {"floor under it",   1.0f, 0.0f,  -0.57f, TexFloor, true},  // its front edge, below the stone's
        {"hole",            -1.0f, -1.0f, 0.0f,  TexHole,  true},
        {"exit sign",        1.0f, -0.5f, 0.0f,  TexExit,  false},  // under the floor, drawn without depth test
        {"ball",            -1.0f, 1.0f,  1.0f,  TexBall,  true},   // the top of the sphere
    };
    for (int32_t theme : {0, 5, 10, 15}) {
        game.themeOffset = theme;
        game.backdropAngle = 0.0f;
        game.backdropPhase = 0.0f;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        drawGameView();

        glLoadIdentity();
        placeCamera();
        double mv[16], pr[16];
        int vp[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pr);
        glGetIntegerv(GL_VIEWPORT, vp);
        const auto pixelOf = [&](float x, float y, float z, int* px, int* py) {
            double wx, wy, wz;
            gluProject(x, y, z, mv, pr, vp, &wx, &wy, &wz);
            *px = static_cast<int>(wx);
            *py = static_cast<int>(wy);
        };
        for (const Spot& s : spots) {
            int px, py;
            pixelOf(s.x, s.y, s.z, &px, &py);
            const std::array<uint8_t, 3> want = textureColour(s.texture + (s.themed ? theme : 0));
            const Rgb got = readPixel(px, py);
            EXPECT_EQ(int{got.r}, int{want[0]}) << s.what << ", theme " << theme;
            EXPECT_EQ(int{got.g}, int{want[1]}) << s.what << ", theme " << theme;
            EXPECT_EQ(int{got.b}, int{want[2]}) << s.what << ", theme " << theme;
        }

        // The Void cell shows exactly what the backdrop alone shows there.
        int vx, vy;
        pixelOf(0.0f, 0.0f, 0.0f, &vx, &vy);
        const Rgb board = readPixel(vx, vy);
        game.backdropAngle = 0.0f;
        game.backdropPhase = 0.0f;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawBackdrop();
        const Rgb backdrop = readPixel(vx, vy);
        EXPECT_EQ(int{board.r}, int{backdrop.r}) << "void, theme " << theme;
        EXPECT_EQ(int{board.g}, int{backdrop.g}) << "void, theme " << theme;
        EXPECT_EQ(int{board.b}, int{backdrop.b}) << "void, theme " << theme;
        EXPECT_GT(backdrop.r + backdrop.g + backdrop.b, 100);
    }
}

// The board leaves out the faces that the blocks around hide, but a block that the camera can look into
// through its open back keeps them all: in the rows nearest the camera, at its steepest, the eye stands
// behind them (here some 26.4 units back, where the whole 20 x 20 board fits the view, so past z = 6.8 of
// the board, short of row 17's back at z = 7).
TEST(HiddenFaces, AWallInsideWallsShowsItsTopUnlessTheCameraLooksIntoIt)
{
    std::vector<int32_t> cells(20 * 20, Floor);
    auto at = [&cells](int x, int z) -> int32_t& { return cells[static_cast<size_t>(z * 20 + x)]; };
    for (int z : {10, 17})
        for (int x = 9; x <= 11; ++x)
            for (int dz = 0; dz <= 1; ++dz)
                at(x, z + dz) = Wall;   // the wall at (10, z) has walls left, right and in front, floor behind
    game.cols = 20;
    game.rows = 20;
    for (uint32_t z = 0; z < 20; ++z)
        for (uint32_t x = 0; x < 20; ++x)
            game.grid[x * BoardSize + z] = at(static_cast<int>(x), static_cast<int>(z));
    EXPECT_EQ(visibleFaces(10, 10, WallBlock), static_cast<uint32_t>(FaceTop));
    EXPECT_EQ(visibleFaces(10, 17, WallBlock), static_cast<uint32_t>(AllFaces));
    // A floor block beside the walls and one among floors: their sides are inside, and only their tops show.
    EXPECT_EQ(visibleFaces(8, 10, FloorBlock), static_cast<uint32_t>(FaceTop));
    EXPECT_EQ(visibleFaces(4, 4, FloorBlock), static_cast<uint32_t>(FaceTop));
}

// Where a wall's upright edge meets another block's on the outside, the other block's corner at the floor's
// height need not fall on the wall's edge in the picture, and a face inside along that edge fills the sliver
// between them. Faces inside elsewhere stay left out. Rows from the back; the last row is the board's front.
TEST(HiddenFaces, AFaceInsideStaysAlongAnEdgeWhereAWallMeetsAnotherBlockOnTheOutside)
{
    struct Case {
        const char* what;
        const char* rows[3];
        uint32_t x, z;
        BlockKind kind;
        uint32_t want;
    };
    const Case cases[] = {
        {"a floor beside a wall, both fronts outside", {".....", ".....", ".#..."}, 0, 2, FloorBlock,
         FaceTop | FaceFront | FaceRight},
        {"a floor beside a floor", {".....", ".....", "....."}, 0, 2, FloorBlock, FaceTop | FaceFront},
        {"a stone beside a wall, both fronts above the floor", {".....", ".S#..", "....."}, 1, 1, StoneBlock,
         FaceTop | FaceFront | FaceRight},
        {"the floor block under that stone", {".....", ".S#..", "....."}, 1, 1, FloorBlock, 0},
        {"a stone beside a stone", {".....", ".SS..", "....."}, 1, 1, StoneBlock, FaceTop | FaceFront},
        {"behind a hole's corner between a wall and a floor", {".....", "..#..", ".. .."}, 1, 1,
         FloorBlock, FaceTop | FaceFront | FaceRight},
    };
    for (const Case& c : cases) {
        game.cols = 5;
        game.rows = 3;
        for (uint32_t z = 0; z < 3; ++z)
            for (uint32_t x = 0; x < 5; ++x) {
                const char letter = c.rows[z][x];
                game.grid[x * BoardSize + z] = letter == '#' ? Wall : letter == 'S' ? Stone : letter == ' ' ? Hole : Floor;
            }
        EXPECT_EQ(visibleFaces(c.x, c.z, c.kind), c.want) << c.what;
    }
}

TEST_F(BoardView, TheCarriedStoneSlidesOneCellAheadOfTheBall)
{
    // Level 0's size; a push to the right from (2, 3) with the ball halfway.
    fillBoard(6, 6, Floor);
    game.moveFromX = 2.0f;
    game.moveFromZ = 3.0f;
    game.ballX = 2.5f;
    game.ballZ = 3.0f;
    game.moveDX = 1;
    game.moving = true;
    game.pushing = true;
    setEyeProjection();
    const std::array<float, 16> before = modelview();
    const std::vector<Drawn> drawn = drawnMarkers([] { drawPushedStone(); });
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].marker, MarkStone);
    // 1.5 cells right of the starting cell (2, 3), whose centre is (-0.5, 0, 0.5).
    EXPECT_NEAR(drawn[0].x, 1.0f, 1e-4f);
    EXPECT_NEAR(drawn[0].y, 0.0f, 1e-4f);
    EXPECT_NEAR(drawn[0].z, 0.5f, 1e-4f);
    const std::array<float, 16> after = modelview();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(after[i], before[i], 1e-6f) << "element " << i;
}

TEST_F(BoardView, PlayDrawsTheCarriedStoneAheadOfTheBallAndTheBallWhereTheFrameLeftIt)
{
    // A push to the right on a 5 x 3 board: the stone at (2, 1) lands on (3, 1). Cell x is centred at x - 2.
    useFakeClock();
    setFakeTime(1000.0);
    putBoard({"#####",
              "#@o.#",
              "#####"});
    setEyeProjection();
    const auto frameOfPlay = [] {
        glLoadIdentity();
        updateGame();
    };
    // The frame that starts the push draws no carried stone: the board loop has drawn it where it stood.
    game.keys[VkRight] = true;
    EXPECT_TRUE(drawnMarkers(frameOfPlay).empty());
    game.keys[VkRight] = false;
    ASSERT_TRUE(game.pushing);
    int frames = 0;
    while (game.moving && frames < 20) {
        ++frames;
        advanceFakeTime(17.0);
        const std::vector<Drawn> drawn = drawnMarkers(frameOfPlay);
        // The stone one cell ahead of the ball as this frame has advanced it, up to the frame that lands it.
        const float ballX = std::min(1.0f + 0.005f * 17.0f * static_cast<float>(frames), 2.0f);
        ASSERT_EQ(drawn.size(), 1u) << "frame " << frames;
        EXPECT_EQ(drawn[0].marker, MarkStone) << "frame " << frames;
        EXPECT_NEAR(drawn[0].x, ballX + 1.0f - 2.0f, 1e-4f) << "frame " << frames;
        // The ball last, where the frame's rules have just put it: the matrix it leaves is centred on it.
        const std::array<float, 16> m = modelview();
        EXPECT_NEAR(m[12], ballX - 2.0f, 1e-4f) << "frame " << frames;
        EXPECT_NEAR(m[13], 0.5f, 1e-4f) << "frame " << frames;
    }
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(game.grid[3 * BoardSize + 1], Stone);
}

TEST_F(BoardView, TheBallRestsOnItsCellTurnedByItsOrientation)
{
    // Level 0's size with the ball on its start cell (1, 4).
    fillBoard(6, 6, Floor);
    game.cellX = 1;
    game.cellZ = 4;
    game.ballX = 1.0f;
    game.ballZ = 4.0f;
    setEyeProjection();
    glLoadIdentity();
    drawBall();
    const std::array<float, 16> m = modelview();
    // Half a turn about y at the start: own x and z reversed.
    const float want[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, -1.5f, 0.5f, 1.5f, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], want[i], 1e-5f) << "element " << i;

    // A sphere of radius 0.5 about that centre: every vertex it draws lies on it.
    static float buffer[1 << 18];
    glFeedbackBuffer(static_cast<GLsizei>(sizeof(buffer) / sizeof(buffer[0])), GL_3D, buffer);
    glRenderMode(GL_FEEDBACK);
    glLoadIdentity();
    drawBall();
    const int n = glRenderMode(GL_RENDER);
    ASSERT_GT(n, 0);
    int vertices = 0;
    for (int i = 0; i < n;) {
        ASSERT_EQ(static_cast<int>(buffer[i]), GL_POLYGON_TOKEN);
        const int count = static_cast<int>(buffer[i + 1]);
        for (int k = 0; k < count; ++k, ++vertices) {
            const float* v = &buffer[i + 2 + 3 * k];
            const float x = (v[0] / Width * 2.0f - 1.0f) * 100.0f + 1.5f;
            const float y = (v[1] / Height * 2.0f - 1.0f) * 100.0f - 0.5f;
            const float z = -(v[2] * 2.0f - 1.0f) * 100.0f - 1.5f;
            EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 0.5f, 1e-3f);
        }
        i += 2 + 3 * count;
    }
    EXPECT_GT(vertices, 16 * 16);
}
