// The level tool as its user meets it: the names its report and the levels' page show, read from the level
// table, and what it does with arguments and files it cannot use.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/levels.h"

namespace {

struct ToolRun {
    int status = -1;  // the exit status, or -1 when the tool did not exit by itself
    std::string out, err;
};

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the level tool with `args` (written as a shell would read them), its output kept. A run that has not
// ended within a minute is stopped: a tool that hangs fails here rather than holding up the suite.
ToolRun runTool(const std::string& args)
{
    const std::string scratch =
        std::string(MIRVALDE_BUILD_DIR) + "/level-tool-test-" + std::to_string(getpid()) + "-";
    const std::string command = "timeout -s KILL 60 '" + std::string(MIRVALDE_BUILD_DIR) +
                                "/tools/levels/mirvalde-levels' " + args + " >'" + scratch + "out' 2>'" +
                                scratch + "err' </dev/null";
    ToolRun run;
    const int raw = std::system(command.c_str());
    if (raw != -1 && WIFEXITED(raw) && WEXITSTATUS(raw) != 137)
        run.status = WEXITSTATUS(raw);
    run.out = readWholeFile(scratch + "out");
    run.err = readWholeFile(scratch + "err");
    std::remove((scratch + "out").c_str());
    std::remove((scratch + "err").c_str());
    return run;
}

// The level numbers and names of the table rows in `text`: "| 12 | nine rooms | 10x10 | ...".
std::multimap<int, std::string> namedRows(const std::string& text)
{
    std::multimap<int, std::string> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        int level = -1;
        char name[64] = {};
        if (std::sscanf(line.c_str(), "| %d | %63[^|]|", &level, name) == 2) {
            std::string n = name;
            while (!n.empty() && n.back() == ' ')
                n.pop_back();
            rows.emplace(level, n);
        }
    }
    return rows;
}

TEST(LevelNames, TheLevelsPageNamesEveryLevelOnceAsTheTableDoes)
{
    const std::multimap<int, std::string> rows =
        namedRows(readWholeFile(std::string(MIRVALDE_SOURCE_DIR) + "/docs/levels.md"));
    for (int level = 0; level < LevelCount; ++level) {
        ASSERT_EQ(rows.count(level), 1u) << "level " << level;
        EXPECT_EQ(rows.find(level)->second, levelName(level)) << "level " << level;
    }
    EXPECT_EQ(rows.size(), static_cast<size_t>(LevelCount));
    EXPECT_STREQ(levelName(-1), "");
    EXPECT_STREQ(levelName(LevelCount), "");
}

TEST(LevelTool, TheReportNamesTheLevelsItMeasuresFromTheTable)
{
    // Three small levels out of order: a name taken by position in the list instead of by level shows.
    const ToolRun run = runTool("report 4 0 1");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::multimap<int, std::string> rows = namedRows(run.out);
    ASSERT_EQ(rows.size(), 3u) << run.out;
    for (int level : {0, 1, 4}) {
        ASSERT_EQ(rows.count(level), 1u) << run.out;
        EXPECT_EQ(rows.find(level)->second, levelName(level));
    }
}

}  // namespace
