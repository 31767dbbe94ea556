// The level tool as its user meets it: the names its report and the levels' page show, read from the level
// table, and what it does with arguments and files it cannot use.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

TEST(LevelTool, RefusesEveryArgumentOutsideItsRangeWithTheUsage)
{
    const char* const wrong[] = {
        "",                                       // no command
        "report 4294967295",                      // wraps to -1 as an int
        "solve 4294967296",                       // wraps to 0
        "solve 34", "solve -1", "solve +1", "solve 1x", "solve ''",
        "solve --budget 0 1", "solve --budget 18446744073709551616 1", "solve --budget 1e6 1", "solve 1 --budget",
        "report --budget -5 1",
        "solutions 3", "score", "score a b", "unknown",
        // A good template, a bad option.
        "design TEMPLATE --seed 18446744073709551616",
        "design TEMPLATE --iterations 0",
        "refine TEMPLATE --target -3",
        "refine TEMPLATE --most 99999999999",
        "refine TEMPLATE --trap-weight nan",
        "refine TEMPLATE --trap-weight 1e999",
        "refine TEMPLATE --segments",
    };
    const std::string drawing = "'" + std::string(MIRVALDE_SOURCE_DIR) + "/tools/levels/templates/05.txt'";
    for (std::string args : wrong) {
        if (args.find("TEMPLATE") != std::string::npos)
            args.replace(args.find("TEMPLATE"), 8, drawing);
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.err.rfind("usage: mirvalde-levels", 0), 0u) << args << ": " << run.err;
        EXPECT_EQ(run.out, "") << args;
    }
    // The same options in range are taken.
    EXPECT_EQ(runTool("solve --budget 5000 0 1").status, 0);
}

TEST(LevelTool, ReadsATemplateOnlyFromASmallRegularFile)
{
    const std::string scratch = std::string(MIRVALDE_BUILD_DIR) + "/level-tool-test-" + std::to_string(getpid());
    const std::string fifo = scratch + ".fifo", large = scratch + ".large";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    {
        // A drawing padded past the bound with comment lines, each of which the reader would take.
        std::ofstream out(large);
        out << readWholeFile(std::string(MIRVALDE_SOURCE_DIR) + "/tools/levels/templates/05.txt");
        for (int i = 0; i < 1000; ++i)
            out << "# " << std::string(70, '-') << "\n";
    }
    // An endless device, a pipe that no one writes to, a folder, a file past the bound: each is refused at
    // once with one line, and the tool ends.
    for (const std::string& path : {std::string("/dev/zero"), fifo, std::string(MIRVALDE_SOURCE_DIR), large}) {
        for (const char* command : {"score", "design", "refine"}) {
            const ToolRun run = runTool(std::string(command) + " '" + path + "'");
            EXPECT_EQ(run.status, 1) << command << " " << path;
            EXPECT_EQ(run.err.rfind("TEMPLATE: cannot read ", 0), 0u) << command << " " << path << ": " << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
    }
    std::remove(fifo.c_str());
    std::remove(large.c_str());
}

}  // namespace
