// First-run failures of the asset store told plainly: a store that is there but will not open,
// and a member the store lacks.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/kit.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string PRESENT = "Vel/img/present.txt";

// A store of one member, as the baker would write it.
void write_small_store(const std::string& path) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    static const char TEXT[] = "here";
    zip_source_t* src = zip_source_buffer(z, TEXT, sizeof TEXT - 1, 0);
    ASSERT_GE(zip_file_add(z, PRESENT.c_str(), src, ZIP_FL_OVERWRITE), 0);
    ASSERT_EQ(zip_close(z), 0);
}

// The same store with its tail lost, as an interrupted copy or bake leaves it.
void cut_short(const std::string& path) {
    auto bytes = read_file(path);
    bytes.resize(bytes.size() - 40);
    write_file(path, bytes);
}

int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(AssetStore, AStoreThatIsThereButWillNotOpenIsToldApartFromNone) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path);   // nullptr: no file at all
        bool damaged;
    } cases[] = {
        {"cut short", [](const std::string& p) { write_small_store(p); cut_short(p); }, true},
        {"not an archive", [](const std::string& p) { write_file(p, "this is not a zip archive\n"); }, true},
        {"empty", [](const std::string& p) { write_file(p, ""); }, true},
        {"whole", [](const std::string& p) { write_small_store(p); }, false},
        {"absent", nullptr, false},
    };
    for (const Case& c : cases) {
        TempDir user, dir;
        std::string store = dir.file("Vel.dat");
        if (c.make) c.make(store);
        start_headless_kit(user.path, store);
        EXPECT_EQ(asset_store_found(), c.make && !c.damaged) << c.name;
        EXPECT_EQ(asset_store_damaged(), c.damaged ? store : "") << c.name;
        stop_kit();
    }
}

// What a new player sees: the program names the file and the command that bakes it again.
TEST(AssetStore, TheProgramSaysADamagedStoreIsDamagedAndHowToBakeItAgain) {
    struct Case {
        bool damaged;
        std::string says;
        std::string never;
    } cases[] = {
        {true, "cannot be opened", "was not found"},
        {false, "was not found", "cannot be opened"},
    };
    for (const Case& c : cases) {
        // The program looks for its store beside itself: a copy of the runner in a folder of its own.
        TempDir dir;
        fs::create_directories(dir.file("bin"));
        fs::copy_file(VEL_RUNNER, dir.file("bin/velmortane-run"));
        std::string store = dir.file("bin/Vel.dat");
        if (c.damaged) {
            write_small_store(store);
            cut_short(store);
        }
        std::string cmd = "cd '" + dir.path + "' && bin/velmortane-run --frames 5 --data-dir '" + dir.file("data") +
                          "' 2>'" + dir.file("err") + "'";
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        auto bytes = read_file(dir.file("err"));
        std::string err(bytes.begin(), bytes.end());
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(err.find(c.never), std::string::npos) << err;
        EXPECT_NE(err.find("cmake --build build --target assets"), std::string::npos) << err;
        if (c.damaged) {
            EXPECT_NE(err.find("rm '" + store + "'"), std::string::npos) << err;
        }
    }
}

TEST(AssetStore, AMemberTheStoreLacksIsNamedOnceAndLoadsAsMinusOne) {
    TempDir user, dir;
    std::string store = dir.file("Vel.dat");
    write_small_store(store);
    start_headless_kit(user.path, store);
    ASSERT_TRUE(asset_store_found());
    testing::internal::CaptureStderr();
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(read_asset(PRESENT.c_str(), &bytes));
    // Asked for twice, as a manifest and a full reload would.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(load_image("Vel/img/lost.png"), -1);
        EXPECT_EQ(load_model("Vel/3D_models/lost.mv1"), -1);
        EXPECT_EQ(load_sound("Vel/SE/lost.wav", 1), -1);
    }
    std::string err = testing::internal::GetCapturedStderr();
    stop_kit();
    EXPECT_EQ(count_of(err, PRESENT), 0) << err;
    for (const char* lost : {"Vel/img/lost.png", "Vel/3D_models/lost.mv1", "Vel/SE/lost.wav"}) {
        EXPECT_EQ(count_of(err, std::string(lost) + " is not in the asset store " + store), 1) << err;
    }
    EXPECT_NE(err.find("rm '" + store + "'"), std::string::npos) << err;
}
