// Faults from outside the game: a kill in the middle of a save, a per-user folder that refuses
// writes, a pad pulled out and plugged back in during play.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/save_data.h"
#include "core/settings.h"
#include "platform/kit_dev.h"
#include "services/frame.h"
#include "services/key_config.h"
#include "services/key_names.h"
#include "services/scene_name.h"
#include "shell/stage_runner.h"
#include "stage/player.h"
#include "stage/stage_counters.h"
#include "stage_fixture.h"
#include "test_support.h"

namespace {

std::vector<unsigned char> encoded(const SaveData& s) {
    std::vector<unsigned char> b(SAVE_FILE_SIZE);
    encode_save(s, b.data());
    return b;
}

class FileFaults : public testing::Test {
protected:
    TempDir user, store;
    void SetUp() override {
        std::filesystem::create_directories(store.file("Vel"));
        start_headless_kit(user.path, store.file("Vel"));
        ensure_user_data_dir();
    }
    void TearDown() override {
        kit_set_frame_hook(nullptr);
        kit_release_all_input();
        stop_kit();
    }
};

// A writer killed at any moment leaves save.dat holding the record before or the record after,
// never a mix; the next start reads it without calling it damaged.
TEST_F(FileFaults, SaveKilledMidWriteIsTheOldOrTheNewRecord) {
    SaveData a = default_save(DateTime{2026, 1, 2, 3, 4, 5});
    a.lifetime_score = 111;
    SaveData b = default_save(DateTime{2027, 6, 7, 8, 9, 10});
    b.lifetime_score = 2222222;
    b.trophy_flags[9] = 1;
    b.stage_last_rank[0] = 0;
    b.final_high_score_date = DateTime{2027, 6, 7, 8, 9, 10};
    const auto bytes_a = encoded(a), bytes_b = encoded(b);

    g_save = a;
    ASSERT_TRUE(write_save_data());
    std::mt19937 rng(7);
    for (int round = 0; round < 100; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(10);   // never outlive a parent that stopped early
            close(ready[0]);
            for (bool first = true;; first = false) {
                g_save = b;
                write_save_data();
                if (first) (void)!write(ready[1], "r", 1);
                g_save = a;
                write_save_data();
            }
        }
        close(ready[1]);
        // The kill lands anywhere in the writes that follow the first new record.
        char r;
        ASSERT_EQ(read(ready[0], &r, 1), 1);
        close(ready[0]);
        usleep(std::uniform_int_distribution<int>(0, 10000)(rng));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

        auto now = read_file(user.file("save.dat"));
        ASSERT_TRUE(now == bytes_a || now == bytes_b) << "round " << round << ": " << now.size() << " bytes";
    }

    g_save = SaveData{};
    load_save_data();
    EXPECT_TRUE(encoded(g_save) == bytes_a || encoded(g_save) == bytes_b);
    EXPECT_FALSE(file_exists(user.file("save.dat.bak")));

    // The killed writers left their temporaries; the next start of the game clears them all.
    auto temporaries = [&] {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(user.path))
            if (e.path().filename().string().find(".tmp") != std::string::npos) found.push_back(e.path().filename());
        return found;
    };
    ASSERT_FALSE(temporaries().empty()) << "no kill landed mid-write";
    std::string err;
    ASSERT_EQ(run_runner({"--data-dir", user.path, "--frames", "2"}, &err), 0) << err;
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
    auto now = read_file(user.file("save.dat"));
    EXPECT_TRUE(now == bytes_a || now == bytes_b);
}

// While the notice is up, the hook presses Z (after its minimum showing time) so it closes.
int g_notice_frames = 0;
bool dismiss_notices(int) {
    bool in_notice = g_scene_name && std::strcmp(g_scene_name, "show_notice") == 0;
    if (in_notice) ++g_notice_frames;
    kit_inject_key(KEY_Z, in_notice && g_notice_frames % 2 == 0);
    return true;
}

// Ways the per-user folder can refuse writes. Root writes into a read-only folder anyway, so
// that way only counts when the process really is refused; the others refuse everyone.
enum class Refusal { READ_ONLY_FOLDER, FOLDER_IS_A_FILE, PARENT_IS_A_FILE };

TEST_F(FileFaults, UnwritableFolderReportsEachFailureAndPlayGoesOn) {
    const struct {
        Refusal how;
        const char* name;
    } cases[] = {
        {Refusal::READ_ONLY_FOLDER, "read-only folder"},
        {Refusal::FOLDER_IS_A_FILE, "folder is a regular file"},
        {Refusal::PARENT_IS_A_FILE, "folder's parent is a regular file"},
    };
    kit_set_frame_hook(dismiss_notices);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir place;
        std::string dir = place.file("Velmortane");
        std::vector<unsigned char> old_save;
        if (c.how == Refusal::READ_ONLY_FOLDER) {
            std::filesystem::create_directories(dir);
            g_save = SaveData{};
            write_file(dir + "/save.dat", encoded(g_save));
            old_save = read_file(dir + "/save.dat");
            chmod(dir.c_str(), 0555);
            int probe = ::open((dir + "/probe").c_str(), O_WRONLY | O_CREAT, 0644);
            if (probe >= 0) {
                ::close(probe);
                chmod(dir.c_str(), 0755);
                std::printf("[ NOTE     ] %s: this user writes into read-only folders; case not checked\n", c.name);
                continue;
            }
        } else if (c.how == Refusal::FOLDER_IS_A_FILE) {
            write_file(dir, std::string("not a folder"));
        } else {
            write_file(place.file("blocker"), std::string("not a folder"));
            dir = place.file("blocker/Velmortane");
        }
        stop_kit();
        start_headless_kit(dir, store.file("Vel"));

        // A start in such a place runs on defaults, or on what it could still read.
        load_settings();
        load_save_data();
        load_key_config();
        EXPECT_EQ(g_config.aim_mode, AIM_TOGGLE);

        g_save.lifetime_score = 4321;
        g_save.trophy_flags[2] = 1;
        g_config.bgm_volume = 0.3f;
        g_key_config.bindings[IN_JUMP] = Binding{0, KIND_KEY, KEY_Z, 0};
        const auto kept_save = encoded(g_save);
        const struct {
            const char* what;
            bool (*write)();
        } writes[] = {
            {"config.dat", write_settings},
            {"save.dat", write_save_data},
            {"KeyConfig.ini", [] { return save_key_config(); }},
        };
        for (const auto& w : writes) {
            g_notice_frames = 0;
            EXPECT_FALSE(w.write()) << w.what;
            EXPECT_GT(g_notice_frames, 0) << w.what << ": no notice";
        }
        kit_inject_key(KEY_Z, false);
        // The progress stays in memory, and the old file stays whole.
        EXPECT_EQ(encoded(g_save), kept_save);
        EXPECT_EQ(g_key_config.bindings[IN_JUMP].DirectInputType, KIND_KEY);
        if (!old_save.empty()) {
            EXPECT_EQ(read_file(dir + "/save.dat"), old_save);
        }

        // Once the folder takes writes again, the same record goes out.
        stop_kit();
        start_headless_kit(user.path, store.file("Vel"));
        EXPECT_TRUE(write_save_data());
        EXPECT_EQ(read_file(user.file("save.dat")), kept_save);
        if (c.how == Refusal::READ_ONLY_FOLDER) chmod(dir.c_str(), 0755);
    }
}

class PadFaults : public StageFixture {
protected:
    void TearDown() override {
        kit_release_all_input();
        for (int p = 0; p < MAX_PADS; ++p) kit_inject_pad_connect(p, false);
    }
    // One play frame as the stage loop runs it.
    static void frame() {
        ASSERT_TRUE(begin_frame());
        gate_input();
        play_frame_stage_1();
        tick_stage_counters();
    }
    static float forward() { return g_player.position[2]; }
};

// The pad comes out while the stick is held forward: the heroine stops instead of running on, the
// stage keeps playing, and once the pad is back its stick moves her again.
TEST_F(PadFaults, PadPulledMidPlayStopsItsInputAndReconnectingResumesIt) {
    g_key_config = DEFAULT_KEY_CONFIG;
    kit_inject_pad_connect(0, true);
    kit_inject_pad_axis(0, 1, -1000);
    for (int i = 0; i < 30; ++i) frame();
    float walked = forward();
    ASSERT_GT(walked, 6400 + 500) << "the stick did not move her to begin with";
    ASSERT_TRUE(g_game.input_held & (1u << IN_FORWARD));

    kit_inject_pad_connect(0, false);
    int frame_before = g_game.scene_frame;
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(g_game.scene_frame, frame_before + 60);
    EXPECT_EQ(g_game.input_held, 0u);
    float stopped = forward();
    // Her momentum carries her a little (37.5 a frame, less 2.5 each frame), then she stands.
    EXPECT_LT(stopped - walked, 400) << "she ran on without a pad";
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FLOAT_EQ(forward(), stopped);

    // A real pad reports its state again when it comes back.
    kit_inject_pad_connect(0, true);
    kit_inject_pad_axis(0, 1, -1000);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(g_game.input_held & (1u << IN_FORWARD));
    EXPECT_GT(forward(), stopped + 500);
    EXPECT_LT(g_player.life_state, LIFE_DYING);
}

}  // namespace
