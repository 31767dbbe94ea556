// Progress kept between runs: the file's text, the password dialled at start, the file written only when the
// level rises, every bad file ignored with one line, and two games at once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/passwords.h"
#include "game/progress.h"
#include "game/records.h"
#include "game/state.h"

namespace {

namespace fs = std::filesystem;

const std::string Level12 = "mirvalde progress 1\nlevel 12\n";

TEST(ProgressText, OnlyTheTwoLinesOfFormatOneWithALevelOfTheGameAreKept)
{
    const struct {
        std::string text;
        ProgressText result;
        int level;
    } cases[] = {
        {Level12,                                   ProgressText::Kept,        12},
        {"mirvalde progress 1\nlevel 0\n",          ProgressText::Kept,        0},
        {"mirvalde progress 1\nlevel 33\n",         ProgressText::Kept,        33},
        {"mirvalde progress 1\nlevel 7",            ProgressText::Kept,        7},   // the last line break may be missing
        {"mirvalde progress 1\nlevel 34\n",         ProgressText::Garbage,     0},   // no such level
        {"mirvalde progress 1\nlevel -1\n",         ProgressText::Garbage,     0},
        {"mirvalde progress 1\nlevel 99999\n",      ProgressText::Garbage,     0},
        {"mirvalde progress 1\nlevel \n",           ProgressText::Garbage,     0},
        {"mirvalde progress 1\nlevel 3x\n",         ProgressText::Garbage,     0},
        {"mirvalde progress 1\nlevel 3\n\n",        ProgressText::Garbage,     0},
        {"mirvalde progress 1\nlevel 3\nmore\n",    ProgressText::Garbage,     0},
        {"mirvalde progress 1\r\nlevel 3\r\n",      ProgressText::Garbage,     0},
        {"mirvalde progress 1\n",                   ProgressText::Garbage,     0},
        {"mirvalde progress 0\nlevel 3\n",          ProgressText::Garbage,     0},
        {"mirvalde progress 3\nlevel 3\n",          ProgressText::LaterFormat, 0},
        {"mirvalde progress 15\nanything at all",   ProgressText::LaterFormat, 0},
        {"Mirvalde progress 1\nlevel 3\n",          ProgressText::Garbage,     0},
        {"",                                        ProgressText::Garbage,     0},
        {std::string("mirvalde progress 1\nlevel 3\0\n", 29), ProgressText::Garbage, 0},
        {"level 3\n",                               ProgressText::Garbage,     0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        KeptProgress kept;
        kept.level = -5;
        EXPECT_EQ(parseProgress(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size(), &kept), c.result);
        EXPECT_EQ(kept.level, c.result == ProgressText::Kept ? c.level : -5);
        // The first format holds no choice and no record.
        EXPECT_FALSE(kept.counter);
        EXPECT_EQ(kept.records[c.level].pushes, -1);
    }
}

TEST(ProgressText, TheSecondFormatAddsTheCounterAndTheRecordsInRisingOrder)
{
    const std::string head = "mirvalde progress 2\nlevel 9\n";
    const struct {
        std::string text;
        bool kept;
        bool counter;
        int recordLevel, pushes, moves;  // one record checked; -1: none
    } cases[] = {
        {head + "counter off\n",                                true,  false, -1, 0, 0},
        {head + "counter on\n",                                 true,  true,  -1, 0, 0},
        {head + "counter on\nbest 0 3 17\nbest 33 65 159\n",    true,  true,  33, 65, 159},
        {head + "counter off\nbest 4 7 19",                     true,  false, 4, 7, 19},  // no last line break
        {head + "counter off\nbest 4 7 7\n",                    true,  false, 4, 7, 7},   // every move a push
        {head + "counter off\nbest 4 999999 999999\n",          true,  false, 4, 999999, 999999},
        {head + "counter off\nbest 4 8 7\n",                    false, false, -1, 0, 0},  // fewer moves than pushes
        {head + "counter off\nbest 4 1000000 1000000\n",        false, false, -1, 0, 0},
        {head + "counter off\nbest 34 3 17\n",                  false, false, -1, 0, 0},
        {head + "counter off\nbest 5 3 17\nbest 4 3 17\n",      false, false, -1, 0, 0},  // out of order
        {head + "counter off\nbest 5 3 17\nbest 5 3 16\n",      false, false, -1, 0, 0},  // twice
        {head + "counter off\nbest 5 3\n",                      false, false, -1, 0, 0},
        {head + "counter off\nbest 5 -3 17\n",                  false, false, -1, 0, 0},
        {head + "counter off\nbest 5 3 17 \n",                  false, false, -1, 0, 0},
        {head + "counter off\n\n",                              false, false, -1, 0, 0},
        {head + "counter maybe\n",                              false, false, -1, 0, 0},
        {head,                                                  false, false, -1, 0, 0},  // no counter line
        {"mirvalde progress 2\nlevel 9\ncounter on",           false, false, -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        KeptProgress kept;
        const ProgressText result = parseProgress(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size(), &kept);
        EXPECT_EQ(result, c.kept ? ProgressText::Kept : ProgressText::Garbage);
        if (!c.kept)
            continue;
        EXPECT_EQ(kept.level, 9);
        EXPECT_EQ(kept.counter, c.counter);
        for (int n = 0; n < LevelCount; ++n) {
            EXPECT_EQ(kept.records[n].pushes, n == c.recordLevel ? c.pushes : n == 0 && c.recordLevel == 33 ? 3 : -1);
            if (n == c.recordLevel) {
                EXPECT_EQ(kept.records[n].moves, c.moves);
            }
        }
    }

    // Every level's record at the bound, and back: the file's bound holds them all.
    KeptProgress full;
    full.level = 33;
    full.counter = true;
    for (LevelRecord& r : full.records)
        r = LevelRecord{ProgressCountMost, ProgressCountMost};
    char text[ProgressFileMost];
    const size_t length = formatProgress(full, text, sizeof text);
    ASSERT_GT(length, 0u);
    KeptProgress read;
    ASSERT_EQ(parseProgress(reinterpret_cast<const uint8_t*>(text), length, &read), ProgressText::Kept);
    EXPECT_EQ(read.level, 33);
    EXPECT_TRUE(read.counter);
    for (const LevelRecord& r : read.records)
        EXPECT_EQ(r.moves, ProgressCountMost);
    char small[40];
    EXPECT_EQ(formatProgress(full, small, sizeof small), 0u);
}

// A state folder of the test's own in XDG_STATE_HOME, the letters reset, and the environment put back.
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/mirvalde-progress-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch = pattern;
        folder = scratch / "mirvalde";
        file = folder / "progress";
        const char* now = std::getenv("XDG_STATE_HOME");
        hadStateHome = now != nullptr;
        stateHome = now ? now : "";
        setenv("XDG_STATE_HOME", scratch.c_str(), 1);
        forgetProgress();
        for (int32_t& letter : game.letters)
            letter = 0;
    }

    void TearDown() override
    {
        if (hadStateHome)
            setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
        forgetProgress();
        for (int32_t& letter : game.letters)
            letter = 0;
        fs::remove_all(scratch);
    }

    void put(const std::string& text)
    {
        fs::create_directories(folder);
        std::ofstream(file, std::ios::binary) << text;
    }

    static std::string contents(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static std::string dialled()
    {
        std::string letters;
        for (int32_t letter : game.letters)
            letters += static_cast<char>('A' + letter);
        return letters;
    }

    static std::string passwordOf(int level)
    {
        std::string letters;
        for (int k = 0; k < PasswordLength; ++k)
            letters += static_cast<char>('A' + PasswordTable[level][k] - 1);
        return letters;
    }

    // recallProgress with its stderr.
    static std::string recall()
    {
        testing::internal::CaptureStderr();
        recallProgress();
        return testing::internal::GetCapturedStderr();
    }

    static std::string keep(int level)
    {
        testing::internal::CaptureStderr();
        keepProgress(level);
        return testing::internal::GetCapturedStderr();
    }

    fs::path scratch, folder, file;
    bool hadStateHome = false;
    std::string stateHome;
};

TEST_F(ProgressTest, TheKeptLevelsPasswordIsDialledAtStartAndAFirstStartChangesNothing)
{
    EXPECT_EQ(recall(), "");
    EXPECT_EQ(dialled(), "AAAAA");
    EXPECT_FALSE(fs::exists(folder)) << "reading makes no folder";

    put(Level12);
    EXPECT_EQ(recall(), "");
    EXPECT_EQ(dialled(), passwordOf(12));
    game.level = 12;
    EXPECT_TRUE(checkPassword());  // SPACE on the page goes on from there
    EXPECT_EQ(game.level, 12);
}

TEST_F(ProgressTest, ABadFileIsIgnoredWithOneLine)
{
    const struct {
        const char* name;
        std::string text;  // "" with make: what else stands under the name
        void (*make)(const fs::path& file);
        const char* why;
    } cases[] = {
        {"empty",        "",                               nullptr, "not a progress file"},
        {"garbage",      "\x7f" "ELF\x02\x01",             nullptr, "not a progress file"},
        {"out of range", "mirvalde progress 1\nlevel 40\n", nullptr, "not a progress file"},
        {"too large",    Level12 + std::string(1000, '\n'), nullptr, "too large for a progress file"},
        {"later format", "mirvalde progress 3\nlevel 12\n", nullptr, "written by a later version of the game"},
        {"fifo",   "", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
        {"device", "", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },    "not a regular file"},
        {"folder", "", [](const fs::path& f) { fs::create_directory(f); },               "not a regular file"},
        // Regular, and no read of it succeeds: unreadable even to the superuser, whom no mode stops.
        {"unreadable", "", [](const fs::path& f) { fs::create_symlink("/proc/self/mem", f); }, "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        if (c.make) {
            fs::create_directories(folder);
            c.make(file);
        } else {
            put(c.text);
        }
        forgetProgress();
        EXPECT_EQ(recall(), "mirvalde: ignoring " + file.string() + ": " + c.why + "\n");
        EXPECT_EQ(dialled(), "AAAAA");
        // Left alone for the rest of the run, and nothing more said: the file may hold a further level.
        const std::string before = fs::is_regular_file(file) && c.text.size() ? contents(file) : "";
        EXPECT_EQ(keep(20), "");
        EXPECT_EQ(fs::is_regular_file(file) && c.text.size() ? contents(file) : "", before);
        EXPECT_EQ(fs::symlink_status(file).type(), c.make ? fs::symlink_status(file).type() : fs::file_type::regular);
    }
}

TEST_F(ProgressTest, TheFileIsWrittenOnlyWhenTheLevelRisesAndNeverLowered)
{
    put("mirvalde progress 1\nlevel 5\n");
    recall();
    struct stat before;
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    for (int level : {0, 3, 5}) {
        EXPECT_EQ(keep(level), "");
        struct stat now;
        ASSERT_EQ(stat(file.c_str(), &now), 0);
        EXPECT_EQ(now.st_ino, before.st_ino) << "level " << level << " rewrote the file";
    }
    EXPECT_EQ(keep(7), "");
    EXPECT_EQ(contents(file), "mirvalde progress 2\nlevel 7\ncounter off\n");
    EXPECT_EQ(keep(LevelCount), "");  // the final screen is no level's intro
    EXPECT_EQ(contents(file), "mirvalde progress 2\nlevel 7\ncounter off\n");

    // Another game has gone further meanwhile: its level stays.
    put("mirvalde progress 1\nlevel 20\n");
    EXPECT_EQ(keep(9), "");
    EXPECT_EQ(contents(file), "mirvalde progress 1\nlevel 20\n");
    // Only the kept file is in the folder: nothing half-written stays.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    // A file of no use to this game, put there by another (a later version's, a broken one), is left alone,
    // said once, and nothing more is kept this run.
    put("mirvalde progress 3\nlevel 1\n");
    EXPECT_EQ(keep(25), "mirvalde: ignoring " + file.string() + ": written by a later version of the game\n");
    EXPECT_EQ(contents(file), "mirvalde progress 3\nlevel 1\n");
    put("garbage");
    EXPECT_EQ(keep(26), "");
    EXPECT_EQ(contents(file), "garbage");
    forgetProgress();
    recall();
    EXPECT_EQ(keep(27), "");
    EXPECT_EQ(contents(file), "garbage");

    // Without recallProgress (the tools, the screen tests) nothing is ever written.
    fs::remove_all(folder);
    forgetProgress();
    EXPECT_EQ(keep(30), "");
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(ProgressTest, TheRecordsAndTheCounterAreKeptAndNeverLowered)
{
    put("mirvalde progress 1\nlevel 5\n");  // as the first versions wrote it
    EXPECT_EQ(recall(), "");
    EXPECT_EQ(dialled(), passwordOf(5));
    EXPECT_FALSE(game.showCounter);
    game.records[2] = LevelRecord{4, 11};
    game.showCounter = true;
    EXPECT_EQ(keep(5), "");
    EXPECT_EQ(contents(file), "mirvalde progress 2\nlevel 5\ncounter on\nbest 2 4 11\n");

    // Another game has gone further and done better meanwhile: its level and record stay, and this game's
    // record comes in beside them.
    put("mirvalde progress 2\nlevel 8\ncounter on\nbest 2 4 10\n");
    game.records[3] = LevelRecord{6, 10};
    EXPECT_EQ(keep(6), "");
    EXPECT_EQ(contents(file), "mirvalde progress 2\nlevel 8\ncounter on\nbest 2 4 10\nbest 3 6 10\n");
    EXPECT_EQ(game.records[2].moves, 10) << "the better record is this game's best too";

    // Nothing new: nothing written.
    struct stat before;
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    game.records[3] = LevelRecord{6, 12};  // a worse win never lowers the record
    EXPECT_EQ(keep(7), "");
    struct stat now;
    ASSERT_EQ(stat(file.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, before.st_ino);
    EXPECT_EQ(contents(file), "mirvalde progress 2\nlevel 8\ncounter on\nbest 2 4 10\nbest 3 6 10\n");

    // The next start has it all.
    forgetProgress();
    game = GameState{};
    EXPECT_EQ(recall(), "");
    EXPECT_EQ(dialled(), passwordOf(8));
    EXPECT_TRUE(game.showCounter);
    EXPECT_EQ(game.records[2].pushes, 4);
    EXPECT_EQ(game.records[2].moves, 10);
    EXPECT_EQ(game.records[3].moves, 10);
    EXPECT_EQ(game.records[4].pushes, -1);
    // The counter hidden again is kept too, and only this game's choice is written over the file's.
    game.showCounter = false;
    EXPECT_EQ(keep(0), "");
    EXPECT_EQ(contents(file), "mirvalde progress 2\nlevel 8\ncounter off\nbest 2 4 10\nbest 3 6 10\n");
    game = GameState{};
}

TEST_F(ProgressTest, AFirstIntroMakesTheFolderForTheUserAlone)
{
    recall();
    EXPECT_EQ(keep(0), "");
    EXPECT_EQ(contents(file), "mirvalde progress 2\nlevel 0\ncounter off\n");
    struct stat status;
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(ProgressTest, AnUnwritableHomeIsSaidOnceAndNoHomeKeepsNothing)
{
    std::ofstream(scratch / "file") << "x";
    setenv("XDG_STATE_HOME", (scratch / "file").c_str(), 1);
    const std::string path = (scratch / "file" / "mirvalde" / "progress").string();
    EXPECT_EQ(recall(), "mirvalde: cannot keep the progress in " + path + ": Not a directory\n");
    EXPECT_EQ(keep(3), "") << "said once a run";


    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    unsetenv("XDG_STATE_HOME");
    unsetenv("HOME");
    EXPECT_EQ(recall(), "");
    EXPECT_EQ(keep(5), "");
    EXPECT_EQ(dialled(), "AAAAA");
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
}

// A path the system cannot take, and one with a line break in it: one line each, said at start.
TEST_F(ProgressTest, AnOverlongOrOddPathIsSaidInOneLine)
{
    const std::string deep = scratch.string() + "/" + std::string(5000, 'd');
    setenv("XDG_STATE_HOME", deep.c_str(), 1);
    const std::string said = recall();
    EXPECT_EQ(said.rfind("mirvalde: cannot keep the progress in " + scratch.string(), 0), 0u) << said.substr(0, 80);
    EXPECT_NE(said.find("...: File name too long\n"), std::string::npos) << said.substr(said.size() - 80);
    EXPECT_EQ(said.find('\n'), said.size() - 1);
    EXPECT_EQ(keep(3), "");

    const fs::path odd = scratch / "line\nbreak \"quoted\"";
    fs::create_directories(odd / "mirvalde");
    std::ofstream(odd / "mirvalde" / "progress") << "garbage";
    setenv("XDG_STATE_HOME", odd.c_str(), 1);
    EXPECT_EQ(recall(), "mirvalde: ignoring \"" + scratch.string() + "/line\\nbreak \\\"quoted\\\"/mirvalde/progress\": "
                        "not a progress file\n");
}

// A game killed while it wrote left its hidden file: the next start removes it.
TEST_F(ProgressTest, AWriteCutShortLeavesNothingAfterTheNextStart)
{
    put(Level12);
    std::ofstream(folder / ".progress.Ab3dE6") << "mirvalde progr";
    EXPECT_EQ(recall(), "");
    EXPECT_EQ(dialled(), passwordOf(12));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// Games running at once, each raising the level in its own steps: whoever looks at the file at any moment
// finds a whole file, and its level never goes down.
TEST_F(ProgressTest, GamesAtOnceNeverLeaveABrokenOrLoweredFile)
{
    constexpr int Games = 4;
    pid_t games[Games];
    for (int g = 0; g < Games; ++g) {
        games[g] = fork();
        ASSERT_GE(games[g], 0);
        if (games[g] == 0) {
            recallProgress();
            // Each game's records get better as it goes, game 0's the best in pushes.
            for (int level = g; level < LevelCount; level += Games) {
                for (LevelRecord& r : game.records)
                    if (beatsRecord(LevelRecord{10 + g, 100 - level}, r))
                        r = LevelRecord{10 + g, 100 - level};
                keepProgress(level);
            }
            _exit(0);
        }
    }
    int seen = -1;
    LevelRecord seenRecords[LevelCount];
    int looks = 0;
    bool running = true;
    while (running) {
        running = false;
        for (pid_t game : games)
            running = running || waitpid(game, nullptr, WNOHANG) == 0;
        std::ifstream in(file, std::ios::binary);
        if (!in.is_open())
            continue;  // not written yet
        const std::string text(std::istreambuf_iterator<char>(in), {});
        KeptProgress kept;
        ASSERT_EQ(parseProgress(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &kept), ProgressText::Kept)
            << "a broken file: \"" << text << "\"";
        ASSERT_GE(kept.level, seen) << "the file went down";
        seen = kept.level;
        for (int n = 0; n < LevelCount; ++n) {
            ASSERT_FALSE(beatsRecord(seenRecords[n], kept.records[n])) << "level " << n << "'s record went down";
            seenRecords[n] = kept.records[n];
        }
        ++looks;
    }
    for (pid_t game : games)
        waitpid(game, nullptr, 0);
    // The best of every game: game 0's pushes, with the moves of its last win.
    std::string best = "mirvalde progress 2\nlevel 33\ncounter off\n";
    for (int n = 0; n < LevelCount; ++n)
        best += "best " + std::to_string(n) + " 10 68\n";
    EXPECT_EQ(contents(file), best);
    EXPECT_GT(looks, 0);
}

}  // namespace
