// Every level's whole board in the window, at every shape of window and tilt: no pixel of the board lies on
// the window's outermost rows or columns, where a board that reached them would be cut off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/camera.h"
#include "game/levels.h"
#include "game/state.h"
#include "screens/dispatcher.h"
#include "support/screenplay.h"
#include "support/support.h"

using namespace screenplay;

namespace {

struct Shape {
    const char* name;
    int width, height;
};

// The player's first window's shape (and the full screen's), a tall one and a wide one.
constexpr Shape Shapes[] = {{"4:3", 640, 480}, {"tall", 360, 640}, {"wide", 1024, 400}};

// The picture of level `level` at `tilt`: with its board, or (empty) with every cell void and the ball far
// out of the view, which leaves the backdrop alone. Both are drawn at the same moment, under the same
// backdrop.
std::vector<uint8_t> drawLevel(const Shape& shape, int level, float tilt, bool empty)
{
    ScreenStage s;
    s.screen = Screen::Playing;
    s.level = level;
    s.tilt = tilt;
    stage(s);
    if (empty) {
        for (int32_t& cell : game.grid)
            cell = Void;
        game.ballX = game.ballZ = -1000.0f;
    }
    frameAt(now());
    return readFrame(shape.width, shape.height);
}

// How near the window's edge the board comes: the fewest pixels between a pixel of the board (where its
// picture is not the backdrop's) and the window's outside; 0 for a pixel on the outermost rows or columns.
int boardsGapToTheEdge(const Shape& shape, const std::vector<uint8_t>& board, const std::vector<uint8_t>& backdrop)
{
    int gap = shape.width + shape.height;
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(shape.width) + static_cast<size_t>(x)) * 3;
            if (board[i] != backdrop[i] || board[i + 1] != backdrop[i + 1] || board[i + 2] != backdrop[i + 2])
                gap = std::min({gap, x, y, shape.width - 1 - x, shape.height - 1 - y});
        }
    return gap;
}

}  // namespace

TEST(WholeBoard, EveryLevelsBoardStaysOffTheWindowsEdgeAtEveryShapeAndTilt)
{
    for (const Shape& shape : Shapes) {
        std::string why;
        if (!openScene(shape.width, shape.height, &why))
            GTEST_SKIP() << why;
        for (int level = 0; level < LevelCount; ++level)
            for (float tilt : {TiltHighest, -20.0f, TiltLowest}) {
                const std::vector<uint8_t> board = drawLevel(shape, level, tilt, false);
                const uint32_t k = (game.cols + game.rows) / 2;
                const bool backed = currentCamera().distance > 5.0f + static_cast<float>(k);
                const std::vector<uint8_t> backdrop = drawLevel(shape, level, tilt, true);
                const int gap = boardsGapToTheEdge(shape, board, backdrop);
                EXPECT_GT(gap, 0) << "level " << level << ", tilt " << tilt << ", " << shape.name;
                // Where the camera stands further back than the level's size alone would put it, it goes no
                // further than it takes: in a 4:3 window, which bounds the view both ways, the board comes
                // within a few pixels of the edge.
                if (backed && shape.width * 3 == shape.height * 4) {
                    EXPECT_LE(gap, 4) << "level " << level << ", tilt " << tilt << ", backed off too far";
                }
            }
        closeScene();
    }
}
