// Opening the per-user folder at start-up: temporaries left by killed writers go, nothing else does.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/user_folder.h"
#include "platform/kit.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// A pid that was ours a moment ago and is gone now.
pid_t dead_pid() {
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// Another copy of the game, alive while the object lives.
struct LiveWriter {
    pid_t pid = fork();
    LiveWriter() {
        if (pid == 0) {
            alarm(30);   // never outlive a test that stopped early
            for (;;) pause();
        }
    }
    ~LiveWriter() {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
};

class UserFolder : public testing::Test {
protected:
    TempDir user, store, elsewhere;
    void SetUp() override {
        fs::create_directories(store.file("Vel"));
        start_headless_kit(user.path, store.file("Vel"));
    }
    void TearDown() override { stop_kit(); }
};

TEST_F(UserFolder, OnlyTemporariesOfGoneWritersOfOurFilesAreRemoved) {
    const std::string dead = std::to_string(dead_pid()), dead2 = std::to_string(dead_pid());
    LiveWriter other;
    ASSERT_GT(other.pid, 0);
    const std::string mine = std::to_string(getpid()), live = std::to_string(other.pid);

    const struct {
        std::string name;
        bool goes;
    } files[] = {
        {"save.dat.tmp" + dead, true},
        {"config.dat.tmp" + dead, true},
        {"KeyConfig.ini.tmp" + dead, true},
        {"save.dat.bak.tmp" + dead, true},
        {"config.dat.bak.tmp" + dead, true},
        {"KeyConfig.ini.bak.tmp" + dead, true},
        // Writers still running: this process, and another copy of the game.
        {"save.dat.tmp" + mine, false},
        {"config.dat.tmp" + live, false},
        // Names that only look like a temporary of ours.
        {"save.dat.tmp", false},
        {"save.dat.tmp0" + dead, false},
        {"save.dat.tmp" + dead + "x", false},
        {"save.dat.tmp-" + dead, false},
        {"save.dat.tmp+" + dead, false},
        {"save.dat.TMP" + dead, false},
        {"save.dat.tmp" + dead + ".old", false},
        {"save.dat.tmp99999999999999999999", false},
        {"xsave.dat.tmp" + dead, false},
        {"save.datx.tmp" + dead, false},
        {"config.dat.old.tmp" + dead, false},
        {"notes.txt.tmp" + dead, false},
        // The game's own files.
        {"save.dat", false},
        {"config.dat", false},
        {"KeyConfig.ini", false},
        {"save.dat.bak", false},
    };
    for (const auto& f : files) write_file(user.file(f.name), "bytes of " + f.name);
    // Links and folders that carry a temporary's name are not a writer's leftovers, and a link's
    // target outside the folder is never touched.
    write_file(elsewhere.file("precious"), std::string("keep me"));
    fs::create_symlink(elsewhere.file("precious"), user.file("save.dat.tmp" + dead2));
    fs::create_symlink(user.file("save.dat"), user.file("config.dat.tmp" + dead2));
    fs::create_directory(user.file("KeyConfig.ini.tmp" + dead2));

    ASSERT_TRUE(open_user_folder());

    for (const auto& f : files) {
        EXPECT_EQ(file_exists(user.file(f.name)), !f.goes) << f.name;
        if (!f.goes) {
            auto bytes = read_file(user.file(f.name));
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "bytes of " + f.name) << f.name;
        }
    }
    EXPECT_TRUE(fs::is_symlink(user.file("save.dat.tmp" + dead2)));
    EXPECT_TRUE(fs::is_symlink(user.file("config.dat.tmp" + dead2)));
    EXPECT_TRUE(fs::is_directory(user.file("KeyConfig.ini.tmp" + dead2)));
    auto precious = read_file(elsewhere.file("precious"));
    EXPECT_EQ(std::string(precious.begin(), precious.end()), "keep me");
}

TEST_F(UserFolder, CreatesAMissingFolderAndReportsOneItCannotMake) {
    stop_kit();
    start_headless_kit(user.file("a/b/Velmortane"), store.file("Vel"));
    EXPECT_TRUE(open_user_folder());
    EXPECT_TRUE(fs::is_directory(user.file("a/b/Velmortane")));

    write_file(user.file("blocker"), std::string("not a folder"));
    stop_kit();
    start_headless_kit(user.file("blocker/Velmortane"), store.file("Vel"));
    EXPECT_FALSE(open_user_folder());
}

}  // namespace
