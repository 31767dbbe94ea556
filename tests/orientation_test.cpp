// The ball's orientation: the code update at a move's finish and the rotations it puts on the matrix.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "game/orientation.h"
#include "game/state.h"
#include "render/orientation.h"
#include "support/support.h"

namespace {

using Triple = std::array<int32_t, 3>;

struct Direction {
    const char* name;
    int32_t dx, dz;
};

constexpr Direction Right = {"RIGHT", 1, 0};
constexpr Direction Left = {"LEFT", -1, 0};
constexpr Direction Down = {"DOWN", 0, 1};
constexpr Direction Up = {"UP", 0, -1};
constexpr Direction Directions[] = {Right, Left, Down, Up};

std::array<int, 3> unit(int32_t code)
{
    std::array<int, 3> v = {0, 0, 0};
    v[std::abs(code) - 1] = code < 0 ? -1 : 1;
    return v;
}

// The triples a lying cube can have: three different axes, and axisZ is minus axisX cross axisY.
std::set<Triple> validTriples()
{
    std::set<Triple> out;
    const int32_t codes[] = {-3, -2, -1, 1, 2, 3};
    for (int32_t a : codes)
        for (int32_t b : codes)
            for (int32_t c : codes) {
                if (std::abs(a) == std::abs(b) || std::abs(a) == std::abs(c) || std::abs(b) == std::abs(c))
                    continue;
                const auto x = unit(a), y = unit(b), z = unit(c);
                const std::array<int, 3> cross = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2],
                                                  x[0] * y[1] - x[1] * y[0]};
                if (z[0] == -cross[0] && z[1] == -cross[1] && z[2] == -cross[2])
                    out.insert({a, b, c});
            }
    return out;
}

void setCodes(const Triple& t)
{
    game.axisX = t[0];
    game.axisY = t[1];
    game.axisZ = t[2];
}

Triple codes()
{
    return {game.axisX, game.axisY, game.axisZ};
}

Triple afterMoves(Triple start, const std::vector<Direction>& moves)
{
    setCodes(start);
    for (const Direction& d : moves)
        rollOrientation(d.dx, d.dz);
    return codes();
}

std::string show(const Triple& t)
{
    return "(" + std::to_string(t[0]) + ", " + std::to_string(t[1]) + ", " + std::to_string(t[2]) + ")";
}

}  // namespace

TEST(OrientationCodes, FromTheStartEveryWayACubeCanLieIsReachedAndNoOther)
{
    const std::set<Triple> valid = validTriples();
    ASSERT_EQ(valid.size(), 24u);

    std::set<Triple> seen = {{-1, 2, 3}};
    std::vector<Triple> frontier = {{-1, 2, 3}};
    while (!frontier.empty()) {
        const Triple t = frontier.back();
        frontier.pop_back();
        for (const Direction& d : Directions) {
            const Triple next = afterMoves(t, {d});
            EXPECT_TRUE(valid.count(next)) << show(t) << " then " << d.name << " gives " << show(next);
            if (seen.insert(next).second)
                frontier.push_back(next);
        }
    }
    EXPECT_EQ(seen, valid);
}

TEST(OrientationCodes, OneMoveFromTheStart)
{
    EXPECT_EQ(afterMoves({-1, 2, 3}, {Right}), (Triple{2, 1, 3}));
    EXPECT_EQ(afterMoves({-1, 2, 3}, {Left}), (Triple{-2, -1, 3}));
    EXPECT_EQ(afterMoves({-1, 2, 3}, {Down}), (Triple{-1, 3, -2}));
    EXPECT_EQ(afterMoves({-1, 2, 3}, {Up}), (Triple{-1, -3, 2}));
}

TEST(OrientationCodes, FourTurnsOneWayAndThereAndBackReturnTheCodes)
{
    const std::vector<std::vector<Direction>> trips = {
        {Right, Right, Right, Right}, {Left, Left, Left, Left}, {Down, Down, Down, Down}, {Up, Up, Up, Up},
        {Right, Left}, {Left, Right}, {Down, Up}, {Up, Down},
    };
    for (const Triple& start : validTriples())
        for (const auto& trip : trips)
            EXPECT_EQ(afterMoves(start, trip), start) << "from " << show(start) << " via " << trip.front().name;
}

TEST(OrientationCodes, EveryReachablePairHasAFixedOrientationAndOnlyThose)
{
    const std::set<Triple> valid = validTriples();
    Rotation r[2];
    for (int32_t a = -3; a <= 3; ++a)
        for (int32_t b = -3; b <= 3; ++b) {
            bool reachable = false;
            for (const Triple& t : valid)
                reachable = reachable || (t[0] == a && t[1] == b);
            const int n = fixedOrientation(a, b, r);
            EXPECT_GE(n, 0);
            EXPECT_LE(n, 2);
            if (!reachable) {
                EXPECT_EQ(n, 0) << "(" << a << ", " << b << ") never occurs";
            }
        }
    EXPECT_EQ(fixedOrientation(1, 2, r), 0);  // the sphere as drawn
    EXPECT_EQ(fixedOrientation(-1, 2, r), 1);
}

// The rotations as issued on the modelview matrix, read back from GL.
class OrientationMatrix : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string why;
        opened = openTestWindow(64, 64, &why);
        reason = why;
    }
    // The window stays open until the process ends: closing it unloads the GL driver, and the leak checker
    // could then no longer tell the driver's own allocations from ours.

    void SetUp() override
    {
        ASSERT_TRUE(opened) << "no GL context: " << reason;
        game = GameState();
        glMatrixMode(GL_MODELVIEW);
    }

    using Matrix = std::array<float, 16>;

    static Matrix applied()
    {
        glLoadIdentity();
        applyOrientation();
        return current();
    }

    static Matrix ofCalls(std::initializer_list<Rotation> calls)
    {
        glLoadIdentity();
        for (const Rotation& r : calls)
            glRotatef(r.angle, r.x, r.y, r.z);
        return current();
    }

    static Matrix current()
    {
        Matrix m;
        glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
        return m;
    }

    static void expectNear(const Matrix& got, const Matrix& want, const std::string& what)
    {
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(got[i], want[i], 1e-5f) << what << ", element " << i;
    }

    static bool opened;
    static std::string reason;
};

bool OrientationMatrix::opened = false;
std::string OrientationMatrix::reason;

TEST_F(OrientationMatrix, FixedOrientationLaysTheNamedAxesAlongTheWorldAxes)
{
    for (const Triple& t : validTriples()) {
        setCodes(t);
        const Matrix m = applied();
        // Column j of the matrix is where the own axis j + 1 points in the world.
        const std::array<int, 3> want[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
        for (int k = 0; k < 3; ++k) {
            const int j = std::abs(t[k]) - 1;
            const float sign = t[k] < 0 ? -1.0f : 1.0f;
            for (int row = 0; row < 3; ++row)
                EXPECT_NEAR(sign * m[j * 4 + row], static_cast<float>(want[k][row]), 1e-5f)
                    << show(t) << ": code " << t[k] << ", world row " << row;
        }
    }
}

TEST_F(OrientationMatrix, TheBallNeverJumpsWhenAMoveFinishes)
{
    // The old orientation rolled a full quarter turn must be exactly the new orientation, unrolled.
    for (const Triple& t : validTriples())
        for (const Direction& d : Directions) {
            setCodes(t);
            game.moveDX = d.dx;
            game.moveDZ = d.dz;
            game.rollAngle = 90.0f;
            const Matrix rolled = applied();
            rollOrientation(d.dx, d.dz);
            game.rollAngle = 0.0f;
            expectNear(applied(), rolled, show(t) + " rolled " + d.name);
        }
}

TEST_F(OrientationMatrix, TheCallsOfTheStartAndOfOneMove)
{
    // Straight after a load: half a turn about y, then two rolls of 0 about own z and own -x.
    setCodes({-1, 2, 3});
    expectNear(applied(), ofCalls({{-180, 0, 1, 0}, {0, 0, 0, 1}, {0, -1, 0, 0}}), "after a load");

    // A pending request with no move running leaves the ball unrolled.
    game.moveDX = 1;
    expectNear(applied(), ofCalls({{-180, 0, 1, 0}}), "pending request");

    // Halfway through a move to the left: -45 about own z, 0 about own -x.
    game.moveDX = -1;
    game.rollAngle = 45.0f;
    expectNear(applied(), ofCalls({{-180, 0, 1, 0}, {-45, 0, 0, 1}, {0, -1, 0, 0}}), "halfway left");

    game.moveDX = 0;
    game.rollAngle = 0.0f;
    setCodes({-1, 2, 3});
    rollOrientation(1, 0);
    expectNear(applied(), ofCalls({{-90, 0, 0, 1}, {180, 0, 1, 0}}), "after RIGHT");

    setCodes({-1, 2, 3});
    rollOrientation(0, 1);
    expectNear(applied(), ofCalls({{-180, 0, 1, 0}, {-90, 1, 0, 0}}), "after DOWN");
}

TEST_F(OrientationMatrix, HalfwayDownTheTopTiltsTowardsTheViewer)
{
    // A move towards +z turns the ball about world +x: its top leans towards +z.
    setCodes({-1, 2, 3});
    game.moveDZ = 1;
    game.rollAngle = 45.0f;
    const Matrix m = applied();
    const int up = std::abs(game.axisY) - 1;  // own axis that pointed up before the move
    EXPECT_NEAR(m[up * 4 + 1], 0.70710678f, 1e-5f);
    EXPECT_NEAR(m[up * 4 + 2], 0.70710678f, 1e-5f);
}
