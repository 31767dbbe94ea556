// State files: the folder found from the environment, the folder made and locked, the file replaced whole or
// not at all, and the reads bounded to regular files.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/statefile.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder of the test's own, and the environment put back as it was.
class StateFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/mirvalde-statefile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch = pattern;
        keep("HOME", &home);
        keep("XDG_STATE_HOME", &stateHome);
    }

    void TearDown() override
    {
        restore("HOME", home);
        restore("XDG_STATE_HOME", stateHome);
        fs::remove_all(scratch);
    }

    static void keep(const char* name, std::string* value)
    {
        const char* now = std::getenv(name);
        *value = now ? std::string(1, '=') + now : "";
    }

    static void restore(const char* name, const std::string& value)
    {
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str() + 1, 1);
    }

    static std::string contents(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Every name in the folder, the files being written among them.
    static std::string names(const fs::path& folder)
    {
        std::string all;
        for (const auto& entry : fs::directory_iterator(folder))
            all += entry.path().filename().string() + " ";
        return all;
    }

    fs::path scratch;
    std::string home, stateHome;
};

TEST_F(StateFileTest, ThePathComesFromXdgStateHomeOrElseFromHome)
{
    // The longest a state home may be: its path and the hidden name of a replacement fit the system's limit.
    const std::string longest = "/" + std::string(StatePathMost - 1 - 8 - std::strlen("/mirvalde/progress") - 1, 'x');
    const std::string tooLong = longest + "x";
    const struct {
        const char* stateHome;  // null: unset
        const char* home;
        StatePath result;
        const char* path;       // Found: the path
    } cases[] = {
        {"/s/state",        "/h/me", StatePath::Found,   "/s/state/mirvalde/progress"},
        {nullptr,           "/h/me", StatePath::Found,   "/h/me/.local/state/mirvalde/progress"},
        {"",                "/h/me", StatePath::Found,   "/h/me/.local/state/mirvalde/progress"},  // empty: unset
        {"state",           "/h/me", StatePath::Found,   "/h/me/.local/state/mirvalde/progress"},  // relative
        {nullptr,           nullptr, StatePath::NoHome,  nullptr},
        {nullptr,           "",      StatePath::NoHome,  nullptr},
        {"relative",        "me",    StatePath::NoHome,  nullptr},
        {"/s",              nullptr, StatePath::Found,   "/s/mirvalde/progress"},
        {longest.c_str(),   nullptr, StatePath::Found,   nullptr},
        {tooLong.c_str(),   nullptr, StatePath::TooLong, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stateHome ? std::string(c.stateHome).substr(0, 20) : "(unset)") << ", "
                                        << (c.home ? c.home : "(unset)"));
        restore("XDG_STATE_HOME", c.stateHome ? std::string("=") + c.stateHome : "");
        restore("HOME", c.home ? std::string("=") + c.home : "");
        char path[StatePathMost] = "unchanged";
        EXPECT_EQ(findStatePath("progress", path), c.result);
        if (c.path) {
            EXPECT_STREQ(path, c.path);
        }
    }
}

TEST_F(StateFileTest, TheFolderIsMadeForTheUserAloneAndLocked)
{
    const fs::path folder = scratch / "a" / "b" / "mirvalde";
    const fs::path file = folder / "progress";
    EXPECT_EQ(openStateFolder(file.c_str(), false), -1) << "made only when asked to";
    EXPECT_EQ(errno, ENOENT);
    const int descriptor = openStateFolder(file.c_str(), true);
    ASSERT_GE(descriptor, 0) << std::strerror(errno);
    for (const fs::path& made : {scratch / "a", scratch / "a" / "b", folder}) {
        struct stat status;
        ASSERT_EQ(stat(made.c_str(), &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_mode & 0777, 0700u) << made;
    }
    // A second writer waits a moment for the lock and then gives up, rather than hold the game.
    EXPECT_EQ(openStateFolder(file.c_str(), true), -1);
    EXPECT_EQ(errno, EWOULDBLOCK);
    closeStateFolder(descriptor);
    const int again = openStateFolder(file.c_str(), false);
    EXPECT_GE(again, 0);
    closeStateFolder(again);

    // A file where a folder should be: no folder, errno says why.
    std::ofstream(scratch / "file") << "x";
    EXPECT_EQ(openStateFolder((scratch / "file" / "mirvalde" / "progress").c_str(), true), -1);
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_EQ(openStateFolder((scratch / "file" / "progress").c_str(), true), -1);
}

TEST_F(StateFileTest, TheFileIsReplacedWholeAndNothingElseIsLeft)
{
    const std::string file = (scratch / "progress").string();
    const int folder = openStateFolder(file.c_str(), false);
    ASSERT_GE(folder, 0);
    ASSERT_TRUE(replaceStateFile(folder, file.c_str(), "first\n", 6));
    EXPECT_EQ(contents(scratch / "progress"), "first\n");
    ASSERT_TRUE(replaceStateFile(folder, file.c_str(), "second\n", 7));
    EXPECT_EQ(contents(scratch / "progress"), "second\n");
    EXPECT_EQ(names(scratch), "progress ");
    struct stat status;
    ASSERT_EQ(stat((scratch / "progress").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // A full disk, made by a file-size limit: the old file stays as it was, and no new one stays behind.
    struct rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = before;
    tiny.rlim_cur = 3;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    errno = 0;
    const bool replaced = replaceStateFile(folder, file.c_str(), "third, longer\n", 14);
    const int reason = errno;
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(reason, EFBIG);
    EXPECT_EQ(contents(scratch / "progress"), "second\n");
    EXPECT_EQ(names(scratch), "progress ");

    // A folder under the name cannot be replaced: a failure, and the folder is left alone.
    fs::create_directory(scratch / "taken");
    EXPECT_FALSE(replaceStateFile(folder, (scratch / "taken").c_str(), "x\n", 2));
    EXPECT_TRUE(fs::is_directory(scratch / "taken"));
    EXPECT_EQ(names(scratch).size(), std::string("progress taken ").size());
    closeStateFolder(folder);
}

TEST_F(StateFileTest, OnlyARegularFileWithinTheBoundIsRead)
{
    std::ofstream(scratch / "small") << "twelve bytes";
    std::ofstream(scratch / "large") << std::string(65, 'x');
    std::ofstream(scratch / "empty");
    ASSERT_EQ(mkfifo((scratch / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", scratch / "device");
    fs::create_symlink(scratch / "small", scratch / "link");
    fs::create_symlink(scratch / "nowhere", scratch / "dangling");
    fs::create_directory(scratch / "folder");
    fs::create_symlink("/proc/self/mem", scratch / "mem");
    const struct {
        const char* name;
        StateRead result;
        size_t size;
    } cases[] = {
        {"small",    StateRead::Read,     12},
        {"link",     StateRead::Read,     12},  // a link to a regular file is that file
        {"empty",    StateRead::Read,     0},
        {"missing",  StateRead::Missing,  0},
        {"dangling", StateRead::Missing,  0},
        {"large",    StateRead::TooLarge, 0},
        {"pipe",     StateRead::NotAFile, 0},   // never opened, so no writer is waited for
        {"device",   StateRead::NotAFile, 0},
        {"folder",   StateRead::NotAFile, 0},
        {"small/in", StateRead::Unreachable, 0},  // a file where a folder should be
        {"mem",      StateRead::Unreadable, 0},   // regular, and no read of it succeeds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t buffer[64];
        size_t size = 99;
        EXPECT_EQ(readStateFile((scratch / c.name).c_str(), buffer, sizeof buffer, &size), c.result);
        EXPECT_EQ(size, c.size);
    }
    if (geteuid() != 0) {  // the superuser reads whatever the mode says
        fs::permissions(scratch / "small", fs::perms::none);
        uint8_t buffer[64];
        size_t size = 0;
        EXPECT_EQ(readStateFile((scratch / "small").c_str(), buffer, sizeof buffer, &size), StateRead::Unreadable);
    }
}

// A write cut short by a kill leaves its hidden file; the next start removes it, and nothing else.
TEST_F(StateFileTest, LeftoversOfACutWriteAreRemovedAndNothingElse)
{
    const std::string file = (scratch / "progress").string();
    removeLeftovers(file.c_str());  // no folder: nothing happens
    removeLeftovers((scratch / "none" / "progress").c_str());
    for (const char* name : {"progress", ".progress.a1B2c3", ".progress.zzzzzz", ".progress.short", ".progress.toolong7",
                             ".other.a1B2c3", "progress.a1B2c3", ".progress"})
        std::ofstream(scratch / name) << "x";
    const int held = openStateFolder(file.c_str(), false);
    ASSERT_GE(held, 0);
    removeLeftovers(file.c_str());  // another game writes: its file is left alone
    EXPECT_TRUE(fs::exists(scratch / ".progress.a1B2c3"));
    closeStateFolder(held);
    removeLeftovers(file.c_str());
    EXPECT_EQ(names(scratch).size(), std::string(".progress.short .progress.toolong7 .other.a1B2c3 progress.a1B2c3 "
                                                 ".progress progress ").size())
        << names(scratch);
    EXPECT_FALSE(fs::exists(scratch / ".progress.a1B2c3"));
    EXPECT_FALSE(fs::exists(scratch / ".progress.zzzzzz"));
    EXPECT_TRUE(fs::exists(scratch / "progress"));
}

}  // namespace
