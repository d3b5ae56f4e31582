// The tutorial: the steps and what completes each, the success stamp handing back to the talk,
// the practice enemies, the healing, the tutorial-master trophy, and leaving through its pause menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "core/save_data.h"
#include "core/settings.h"
#include "core/stage_stats.h"
#include "enemies/death_debris.h"
#include "enemies/enemy_groups.h"
#include "menus/menu_input.h"
#include "menus/options_menu.h"
#include "platform/kit.h"
#include "platform/kit_dev.h"
#include "services/key_config.h"
#include "services/key_names.h"
#include "services/scene_name.h"
#include "services/trophies.h"
#include "shell/tutorial_runner.h"
#include "stage/items.h"
#include "stage/player.h"
#include "stage/shots.h"
#include "stage/tutorial.h"
#include "stage/tutorial_state.h"
#include "story/talk_script.h"
#include "story/talk_scripts.h"
#include "story/talk_state.h"
#include "test_support.h"

namespace {

// Fixture for tests that call the tutorial's functions directly, without running its scene. One
// kit serves the whole suite, so the state has to be set afresh before each test.
class Tutorial : public testing::Test {
protected:
    static void SetUpTestSuite() {
        user_ = new TempDir;
        start_headless_kit(user_->path);
    }
    static void TearDownTestSuite() {
        // The kit goes first, because its per-user folder is the one the delete removes.
        stop_kit();
        delete user_;
        user_ = nullptr;
    }
    void SetUp() override {
        // Trophies won in one test would otherwise still be held in the next.
        g_save = SaveData{};
        setup_tutorial();
    }
    // Replaces the whole state, so step flags and the stamp counter start clear too. Call it after
    // setup_tutorial, which puts the step back to 0.
    static void start_step(int step) {
        g_tutorial = TutorialState{};
        g_tutorial.tutorial_step = step;
    }
    static inline TempDir* user_ = nullptr;
};

// Turns input numbers into a held mask, with each number as a bit position: {0, 2} gives binary
// 101, which is 5. A number given twice changes nothing, and numbers must lie between 0 and 31.
uint32_t bits(std::initializer_list<int> inputs) {
    uint32_t b = 0;
    for (int i : inputs) b |= 1u << i;
    return b;
}

// One frame of play as the step check sees it: the held set and the heroine, enemies and shots.
using Frame = std::function<void()>;

Frame holding(std::initializer_list<int> inputs) {
    // The mask is worked out now and captured by value, because the array behind an
    // initializer_list does not live until the frame is played.
    uint32_t b = bits(inputs);
    return [b] { g_game.input_held = b; };
}
Frame idle() { return [] { g_game.input_held = 0; }; }
Frame player(std::function<void(Player&)> change) {
    return [change] { change(g_player); };
}
Frame shot_struck() {
    // Marks a single slot that is not the first, so a check that looked just at g_shots[0][0]
    // would miss it.
    return [] { g_shots[1][5].spent = SHOT_STRUCK; };
}
Frame shots_clear() {
    return [] { clear_shots(); };
}
// Leaves one enemy in play, the first member of group 0, with the given hit on it. It clears the
// other groups, so groups that must stay have to be placed after it.
Frame enemy_with_hit(int hit_kind, int dying = 0) {
    return [hit_kind, dying] {
        clear_all_enemy_groups();
        EnemyGroup& g = g_enemy_groups[0];
        g.in_use = 1;
        g.members[0].alive = ENEMY_ACTIVE;
        g.members[0].dying = dying;
        g.members[0].hit_kind = hit_kind;
    };
}
Frame kills(int n) {
    return [n] { g_stage_stats.kills = n; };
}
// Leaves one burst, in slot 3, at the given timer value. The cases use 1 for a kill that counts on
// this frame and 2 for one that is already too old.
Frame death_burst(int timer) {
    return [timer] {
        clear_death_effects();
        g_debris[3].active = 1;
        g_debris[3].timer = timer;
    };
}
// Joins several changes into one frame, applied in order with no step check between them. Parts
// listed separately in a case's frames get a check after each one, and the manual aim cases turn
// on that difference.
Frame all(std::vector<Frame> parts) {
    return [parts] {
        for (const Frame& f : parts) f();
    };
}

// One row: a step, the frames to play in order, and whether the step must have been completed by
// the end.
struct StepCase {
    const char* name;
    int step;
    std::vector<Frame> frames;
    bool done;
};

// After every frame's changes, the step check runs; `done` is whether the step was completed.
const std::vector<StepCase>& step_cases() {
    // Built on the first call and kept, so the returned reference stays valid. In the attack rows
    // combo_step 7 stands for the fourth swing and 5 for the third; the parts may come on
    // different frames, and clearing the shots does not take back a shot hit already seen.
    static const std::vector<StepCase> cases = {
        {"move: each direction once", 1,
         {holding({IN_FORWARD}), holding({IN_BACK}), idle(), holding({IN_RIGHT}), holding({IN_LEFT})}, true},
        {"move: forward+right counts both", 1, {holding({IN_FORWARD, IN_RIGHT}), holding({IN_BACK, IN_LEFT})}, true},
        {"move: three directions are not enough", 1,
         {holding({IN_FORWARD}), holding({IN_BACK}), holding({IN_RIGHT}), holding({IN_CAM_LEFT, IN_JUMP})}, false},
        {"camera: the four camera buttons", 2,
         {holding({IN_CAM_UP}), holding({IN_CAM_DOWN}), holding({IN_CAM_LEFT}), holding({IN_CAM_RIGHT})}, true},
        {"camera: walking does not turn the camera", 2,
         {holding({IN_CAM_UP, IN_CAM_DOWN, IN_CAM_LEFT}), holding({IN_FORWARD, IN_BACK, IN_LEFT, IN_RIGHT})},
         false},
        {"jump+roll: a roll alone is half", 3, {player([](Player& p) { p.stamina = 75; })}, false},
        {"jump+roll: a double jump alone is half", 3, {player([](Player& p) { p.jump_state = 3; })}, false},
        {"jump+roll: roll, recover, then double jump", 3,
         {player([](Player& p) { p.stamina = 75; }), player([](Player& p) { p.stamina = 100; }),
          player([](Player& p) { p.jump_state = 3; })},
         true},
        {"jump+roll: a single jump does not count", 3,
         {player([](Player& p) {
             p.stamina = 80;
             // jump_state 2 is the single jump, against 3 for the double jump in the rows above,
             // so this half is missing whatever the stamina counts for.
             p.jump_state = 2;
         })},
         false},
        {"dash: stopped but not long enough", 5,
         {player([](Player& p) {
             // The stopping state alone is not enough: stamina is 80 here, while the next row has
             // 70 during the dash and 76 at the stop.
             p.evade_state = EVADE_DASH_STOP;
             p.stamina = 80;
         })},
         false},
        {"dash: ran it down, then stopped", 5,
         {player([](Player& p) {
              p.evade_state = EVADE_DASH;
              p.stamina = 70;
          }),
          player([](Player& p) {
              // Stamina has begun to come back by the time she stops, so this row has the dash and
              // the stop on separate frames.
              p.evade_state = EVADE_DASH_STOP;
              p.stamina = 76;
          })},
         true},
        {"dash: a rolled stop is not a dash", 5,
         {player([](Player& p) {
             // Stamina is as low as in the completed dash, so the roll's stopping state is what
             // must rule this row out.
             p.evade_state = EVADE_ROLL_STOP;
             p.stamina = 70;
         })},
         false},
        {"attack: shot hit, fourth swing, rod hit, first kill", 8,
         {shot_struck(), shots_clear(), player([](Player& p) { p.combo_step = 7; }), enemy_with_hit(HIT_LIGHT),
          kills(1)},
         true},
        {"attack: the kill count must stand at exactly 1", 8,
         {shot_struck(), player([](Player& p) { p.combo_step = 7; }), enemy_with_hit(HIT_HEAVY), kills(2)}, false},
        {"attack: the third swing is not the fourth", 8,
         {shot_struck(), player([](Player& p) { p.combo_step = 5; }), enemy_with_hit(HIT_LIGHT), kills(1)}, false},
        {"attack: a dying enemy's hit does not count", 8,
         {shot_struck(), player([](Player& p) { p.combo_step = 7; }), enemy_with_hit(HIT_LIGHT, 1), kills(1)},
         false},
        {"manual aim: a kill in manual aim at rest", 7,
         {all({player([](Player& p) {
                   // Manual aim, no running combo and a burst at timer 1, all in the same frame.
                   // The rows that follow each break one of these conditions.
                   p.aim_auto = false;
                   p.combo_step = 0;
               }),
               death_burst(1)})},
         true},
        {"manual aim: a kill in automatic aim never counts", 7,
         {all({player([](Player& p) { p.aim_auto = true; }), death_burst(1)})}, false},
        {"manual aim: the combo still running at the burst", 7,
         {all({player([](Player& p) {
                   p.aim_auto = false;
                   // The one difference from the completed row is combo_step, 3 instead of 0.
                   p.combo_step = 3;
               }),
               death_burst(1)})},
         false},
        {"manual aim: aim and burst on different frames", 7,
         {player([](Player& p) {
              // This frame has the right aim but no burst, and the next has the burst but
              // automatic aim. The step must not remember the aim from an earlier frame, unlike
              // the move step, which collects directions over time.
              p.aim_auto = false;
              p.combo_step = 0;
          }),
          all({player([](Player& p) { p.aim_auto = true; }), death_burst(1)})},
         false},
        {"manual aim: an older burst does not count", 7,
         {all({player([](Player& p) { p.aim_auto = false; }), death_burst(2)})}, false},
        {"free play: nothing ends it", 9,
         {all({holding({IN_FORWARD, IN_BACK, IN_LEFT, IN_RIGHT, IN_CAM_LEFT, IN_CAM_RIGHT, IN_CAM_UP, IN_CAM_DOWN}),
               player([](Player& p) {
                   // Puts conditions that complete other steps into one frame: directions, camera,
                   // double jump, low stamina, a dash stop, manual aim, a burst and a kill.
                   p.jump_state = 3;
                   p.stamina = 10;
                   p.evade_state = EVADE_DASH_STOP;
                   p.aim_auto = false;
               }),
               death_burst(1), kills(1)})},
         false},
        {"before the first step nothing is done", 0, {holding({IN_FORWARD, IN_BACK, IN_LEFT, IN_RIGHT})}, false},
    };
    return cases;
}

TEST_F(Tutorial, EachStepIsDoneExactlyWhenItsConditionHasBeenMet) {
    for (const StepCase& c : step_cases()) {
        SCOPED_TRACE(c.name);
        // The rows share the globals, so stamina, shots, enemies and kills from the row before
        // must go before start_step picks the step.
        setup_tutorial();
        start_step(c.step);
        bool done = false;
        for (const Frame& f : c.frames) {
            f();
            update_tutorial_step();
            // Latches, so a step cleared on an early frame still counts after the later frames
            // have run.
            done = done || g_tutorial.step_cleared;
        }
        EXPECT_EQ(done, c.done);
        // Directions held before step 1 must not be stored either, or they would count once the
        // step begins.
        if (!c.done && c.step == 0) {
            for (uint8_t flag : g_tutorial.step_flags) EXPECT_EQ(flag, 0);
        }
    }
}

// The script hands the steps over in the order 1, 2, 3, 5, 8, 7, 9, and each step's success
// resumes the talk at the group that hands over the next one.
TEST_F(Tutorial, StepsFollowOneAnotherThroughTheTalk) {
    std::vector<int> handed;
    for (int i = 0; i < SCRIPT_TUTORIAL.count; ++i)
        if (SCRIPT_TUTORIAL.lines[i].kind == LineKind::END) handed.push_back(SCRIPT_TUTORIAL.lines[i].tutorial_step);
    ASSERT_EQ(handed, (std::vector<int>{1, 2, 3, 5, 8, 7, 9}));

    // Stops one short because the last step has no successor. Writing k + 1 < size() also avoids
    // the wrap that size() - 1 would give on an empty list.
    for (size_t k = 0; k + 1 < handed.size(); ++k) {
        int step = handed[k];
        SCOPED_TRACE(step);
        ASSERT_NE(tutorial_instruction(step), nullptr);
        int line = tutorial_resume_line(step);
        ASSERT_NE(find_talk_line(SCRIPT_TUTORIAL, line), nullptr);
        // Walk the resumed group to its end line: it must hand over the next step.
        const TalkLine* l = nullptr;
        // Line numbers may have gaps, so a number that finds no line is passed over. Ten numbers
        // are tried: a group starting at 10 is searched from 10 to 19.
        for (int n = line; n < line + 10; ++n) {
            l = find_talk_line(SCRIPT_TUTORIAL, n);
            if (l && l->kind == LineKind::END) break;
        }
        // The loop may also run out on a missing line or on one of another kind, so this must hold
        // before l is read below.
        ASSERT_TRUE(l && l->kind == LineKind::END);
        EXPECT_EQ(l->tutorial_step, handed[k + 1]);
    }
    EXPECT_EQ(tutorial_resume_line(9), -1) << "the last step is left through the pause menu";
}

// A done step: the talk cursor moves to the next group, the stamp runs 120 frames, then the talk
// resumes; the attack steps also take their practice enemies away.
TEST_F(Tutorial, ADoneStepStampsThenResumesTheTalk) {
    // finish completes the step in a single frame, line is where the talk cursor must then stand,
    // and clears_enemies tells the attack steps from the others.
    struct Case {
        int step;
        Frame finish;
        int line;
        bool clears_enemies;
    };
    const std::vector<Case> cases = {
        {1, holding({IN_FORWARD, IN_BACK, IN_LEFT, IN_RIGHT}), 10, false},
        {8, all({shot_struck(), player([](Player& p) { p.combo_step = 7; }), enemy_with_hit(HIT_FINISHER), kills(1)}),
         50, true},
        {7, all({player([](Player& p) { p.aim_auto = false; }), death_burst(1)}), 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        setup_tutorial();
        start_step(c.step);
        // Groups 0 and 4 are filled before the step is finished, so step 1 has enemies that must
        // stay and step 7 has enemies that must go. For step 8, finish clears these and places its
        // own group 0.
        enemy_with_hit(HIT_NONE)();
        g_enemy_groups[4].in_use = 1;
        c.finish();
        // A value other than 0, so that the reset checked below can be seen.
        g_game.talk_frame = 77;
        update_tutorial_step();
        EXPECT_TRUE(g_tutorial.step_cleared);
        EXPECT_EQ(g_tutorial.stamp_frames, 0);
        EXPECT_EQ(g_talk.line, c.line);
        EXPECT_EQ(g_game.talk_frame, 0);
        EXPECT_FALSE(g_talk.talk_active);
        for (uint8_t flag : g_tutorial.step_flags) EXPECT_EQ(flag, 0);
        // Compares two bools, so it also fails when the walking step takes the enemies away.
        EXPECT_EQ(count_groups_in_use() == 0, c.clears_enemies);
        if (c.clears_enemies) {
            // Step 8 was finished with the count at 1, so 0 here means it was put back for the
            // next attack step.
            EXPECT_EQ(g_stage_stats.kills, 0);
        }

        // The stamp's frames: the step is not checked again and the talk waits.
        for (int f = 1; f < STAMP_FRAMES; ++f) {
            g_tutorial.stamp_frames = f;
            update_tutorial_step();
            ASSERT_TRUE(g_tutorial.step_cleared) << f;
            ASSERT_FALSE(g_talk.talk_active) << f;
        }
        // Reaching STAMP_FRAMES exactly is what ends the stamp. The talk line was already moved
        // when the step was cleared, so it must be the same as before.
        g_tutorial.stamp_frames = STAMP_FRAMES;
        update_tutorial_step();
        EXPECT_FALSE(g_tutorial.step_cleared);
        EXPECT_TRUE(g_talk.talk_active);
        EXPECT_EQ(g_talk.line, c.line);
    }
}

TEST_F(Tutorial, HealsAPointAFrameButTheFallenStayDown) {
    start_step(1);
    g_player.hp = 40;
    update_tutorial_step();
    EXPECT_EQ(g_player.hp, 41);
    // 100 is the ceiling: one more call must not make it 101.
    g_player.hp = 100;
    update_tutorial_step();
    EXPECT_EQ(g_player.hp, 100);

    g_player.hp = 0;
    g_player.life_state = LIFE_DEAD;
    // At a point a frame, 200 calls would be enough to fill her health twice over. The life state
    // is updated after each one, so a rise caused by healing would show.
    for (int i = 0; i < 200; ++i) {
        update_tutorial_step();
        update_life_state();
    }
    EXPECT_EQ(g_player.life_state, LIFE_DEAD) << "healing does not raise her";
}

TEST_F(Tutorial, StartsWithItsOwnValues) {
    // SetUp has already run setup_tutorial, so these values are changed first; otherwise the
    // checks would pass even if the second call did nothing.
    g_game.score = 4321;
    g_items.cheese_stock = 0;
    g_tutorial.tutorial_step = 8;
    g_talk.line = 44;
    setup_tutorial();
    EXPECT_EQ(g_game.score, 0);
    EXPECT_EQ(g_items.cheese_stock, 3);
    EXPECT_EQ(g_player.life_frames, 200);
    EXPECT_TRUE(g_player.aim_auto);
    EXPECT_EQ(g_game.scene_frame, TUTORIAL_START_FRAME);
    EXPECT_EQ(g_tutorial.tutorial_step, 0);
    EXPECT_FALSE(g_tutorial.step_cleared);
    EXPECT_EQ(g_talk.line, 0);
    EXPECT_FALSE(g_talk.talk_active);
    // A boss entry exists even here but is inactive. The assertion comes first because the next
    // lines read through the pointer.
    ASSERT_NE(current_boss(), nullptr);
    EXPECT_FALSE(current_boss()->active);
    EXPECT_LT(current_boss()->appear_frame, 0) << "no boss, so no warning banner either";
}

TEST_F(Tutorial, EnemySupplyKeepsGroupZeroFilledForTheAttackSteps) {
    // One supply call: the step, whether a stamp is running and whether group 0 is taken, then the
    // group expected there. In the step 9 rows just the height of centre is compared, since x and
    // z are checked against a range.
    struct Case {
        const char* name;
        int step;
        bool cleared;
        bool slot0_busy;
        int pattern;   // 0: nothing placed
        int count;
        Vec3 centre;
    };
    const std::vector<Case> cases = {
        {"manual aim target", 7, false, false, 6, 1, Vec3(12800, 2000, 12800)},
        {"attack target", 8, false, false, 1, 1, Vec3(12800, 600, 12800)},
        {"free play group", 9, false, false, 1, 8, Vec3(0, 600, 0)},
        {"free play goes on even while a stamp runs", 9, true, false, 1, 8, Vec3(0, 600, 0)},
        {"no new target during the stamp (7)", 7, true, false, 0, 0, {}},
        {"no new target during the stamp (8)", 8, true, false, 0, 0, {}},
        {"group 0 still fighting", 8, false, true, 0, 0, {}},
        {"group 0 still fighting (9)", 9, false, true, 0, 0, {}},
        {"movement steps have no enemies", 1, false, false, 0, 0, {}},
        {"dash step has no enemies", 5, false, false, 0, 0, {}},
        {"opening talk has no enemies", 0, false, false, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_all_enemy_groups();
        g_enemy_groups[1].in_use = 1;   // a busy later slot does not matter
        // 99 here and 42 below are markers: a group 0 that still shows 42 was left alone.
        g_enemy_groups[1].pattern = 99;
        if (c.slot0_busy) {
            g_enemy_groups[0].in_use = 1;
            g_enemy_groups[0].pattern = 42;
        }
        start_step(c.step);
        // Has to follow start_step, which replaces the whole tutorial state.
        g_tutorial.step_cleared = c.cleared;
        supply_tutorial_enemies();
        const EnemyGroup& g = g_enemy_groups[0];
        if (c.pattern == 0) {
            EXPECT_EQ(g.pattern, c.slot0_busy ? 42 : 0);
            // Group 1 is in use in every row, so the count is 1 when nothing was placed and 2 when
            // group 0 was busy from the start.
            EXPECT_EQ(count_groups_in_use(), c.slot0_busy ? 2 : 1);
            continue;
        }
        ASSERT_TRUE(g.in_use);
        EXPECT_EQ(g.pattern, c.pattern);
        EXPECT_EQ(g.count, c.count);
        EXPECT_EQ(g.timer, 0);
        EXPECT_EQ(g.centre.y, c.centre.y);
        // The free play group may appear anywhere from 6400 to 19200, which is 12800 plus or minus
        // 6400, around the fixed centre of the other two steps.
        if (c.step == 9) {
            for (float v : {g.centre.x, g.centre.z}) {
                EXPECT_GE(v, 6400);
                EXPECT_LE(v, 19200);
            }
        } else {
            EXPECT_EQ(g.centre.x, c.centre.x);
            EXPECT_EQ(g.centre.z, c.centre.z);
        }
    }
}

TEST_F(Tutorial, TutorialMasterTrophyOnceTheScorePassesNineThousandNineHundredNinetyNine) {
    struct Case {
        int score;
        bool others_won;
        bool master, all_complete;
    };
    const std::vector<Case> cases = {
        {9999, false, false, false},
        {10000, false, true, false},
        {9999, true, false, false},
        {25000, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        g_save = SaveData{};
        // The folder is shared by the rows, so the file of an earlier win is removed; otherwise
        // the last check could find that one. It does not matter if there is no file yet.
        std::remove(user_->file("save.dat").c_str());
        if (c.others_won)
            for (int i = 0; i < 8; ++i) {
                // Sets trophies 0 to 7 without unlocking them, which leaves 8 as the last one
                // missing. Winning it at 25000 must then bring the all-complete trophy too, while
                // 9999 brings neither.
                g_save.trophy_flags[i] = 1;
            }
        g_game.score = c.score;
        check_tutorial_trophies();
        EXPECT_EQ(g_save.trophy_flags[8] != 0, c.master);
        EXPECT_EQ(g_save.trophy_flags[TROPHY_ALL_COMPLETE] != 0, c.all_complete);
        EXPECT_EQ(file_exists(user_->file("save.dat")), c.master) << "the win is written at once";
    }
}

// ---- The whole tutorial scene, headless with its assets ----

constexpr int PAUSE_BUTTON = 7;   // the default binding of the pause input

constexpr int STICK = 2000;        // STICK + axis * 2 + (1 for the positive end): the pad's left stick
// The subtraction in apply_taps undoes this: STICK_FORWARD is 2002, so 2 / 2 gives axis 1 and the
// remainder 0 gives the negative end. STICK_BACK, 2003, is the positive end of the same axis.
constexpr int STICK_LEFT = STICK, STICK_RIGHT = STICK + 1, STICK_FORWARD = STICK + 2, STICK_BACK = STICK + 3;

// One input at one frame, counted from the start of play. Keys, the pause button and the stick
// share one number, so a scan code must stay below STICK and differ from PAUSE_BUTTON + 1000.
struct Tap {
    int frame;
    int key;   // a scan code, PAUSE_BUTTON + 1000 for the pad's pause button, or a STICK direction
};
// Global because the frame hook receives nothing but the frame number.
std::vector<Tap> g_taps;
// Negative means play has not begun; apply_taps fills it in, so it must be set back to -1 before
// each run.
int g_first_frame = 0;

// Frames count from the first one the tutorial plays (after its loading screen).
bool apply_taps(int frame) {
    if (g_first_frame < 0) {
        // Keeps the run going through the loading screen without applying any taps, so the tap
        // times do not depend on how long loading takes.
        if (g_game.scene_frame < TUTORIAL_START_FRAME) return true;
        g_first_frame = frame;
    }
    int f = frame - g_first_frame;
    for (const Tap& t : g_taps) {
        bool pad = t.key == PAUSE_BUTTON + 1000;
        // A tap lasts one frame: {40, KEY_Z} presses at 40 and lets go at 41. A stick tap goes
        // back to 0 in the same way.
        if (t.frame == f || t.frame + 1 == f) {
            bool down = t.frame == f;
            if (pad) kit_inject_pad_button(0, PAUSE_BUTTON, down);
            else if (t.key >= STICK) kit_inject_pad_axis(0, (t.key - STICK) / 2, down ? ((t.key - STICK) % 2 ? 1000 : -1000) : 0);
            else kit_inject_key(t.key, down);
        }
    }
    return f < 2000;   // a run that never leaves ends as a quit
}

// Fixture for tests that run the real scene through the frame hook. Unlike the suite above, each
// test gets its own kit and folder.
class TutorialScene : public testing::Test {
protected:
    TempDir user;
    void SetUp() override {
        start_headless_kit(user.path);
        // PAUSE_BUTTON holds for the default binding, so the keys are set to it here. The pad is
        // connected next because the pause taps come from a pad.
        g_key_config = DEFAULT_KEY_CONFIG;
        kit_inject_pad_connect(0, true);
        g_game = GameState{};
        g_config = ConfigData{};
        g_save = SaveData{};
    }
    void TearDown() override {
        // The hook uses the globals above, so it is taken away before the kit stops.
        kit_set_frame_hook(nullptr);
        stop_kit();
    }
    // Runs the tutorial once with the given taps and returns its result. Held input is released
    // and g_first_frame set back before the hook goes in, since one test plays twice on the same
    // kit.
    static int play(std::vector<Tap> taps) {
        kit_release_all_input();
        g_taps = std::move(taps);
        g_first_frame = -1;
        kit_set_frame_hook(apply_taps);
        g_game.pause_cooldown = 100;
        return run_tutorial();
    }
};

TEST_F(TutorialScene, LeavingThroughThePauseMenuTurnsTheOptionOffAndWritesTheSettings) {
    struct Case {
        const char* name;
        int menu_key;   // the key that moves the cursor from "back to tutorial"
        int result;
    };
    const std::vector<Case> cases = {
        {"skip tutorial", KEY_DOWN, RESULT_NEXT},
        {"back to title", KEY_UP, RESULT_TITLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The option is turned on again and the file removed for each row, so that both the change
        // and the write must come from this run.
        g_config.tutorial_on = 1;
        std::remove(user.file("config.dat").c_str());
        // The pause opens during the opening talk; the menu takes moves after 10 frames.
        int result = play({{40, PAUSE_BUTTON + 1000}, {60, c.menu_key}, {80, KEY_Z}});
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(g_config.tutorial_on, 0);
        std::vector<unsigned char> stored = read_file(user.file("config.dat"));
        // Guards the read of the second byte, which holds the tutorial option.
        ASSERT_GE(stored.size(), 2u);
        EXPECT_EQ(stored[1], 0) << "the tutorial option is stored off";
    }
}

TEST_F(TutorialScene, BackToTheTutorialKeepsItGoing) {
    g_config.tutorial_on = 1;
    // Back to the tutorial at once; the window is closed later.
    int result = play({{40, PAUSE_BUTTON + 1000}, {60, KEY_Z}});
    EXPECT_EQ(result, RESULT_QUIT);
    // Shows that the run lasted until the hook's own limit, so the quit came from there and not
    // from the menu.
    EXPECT_GE(kit_frame_number() - g_first_frame, 2000);
    EXPECT_EQ(g_config.tutorial_on, 1);
    EXPECT_FALSE(file_exists(user.file("config.dat")));
}

// The opening talk, moved on with Z, hands over the first step; walking in all four directions
// stamps it and the talk resumes at its next group.
TEST_F(TutorialScene, TheOpeningTalkHandsOverTheFirstStepAndWalkingCompletesIt) {
    std::vector<Tap> taps;
    // Taps Z 18 times, at 40, 60 and so on up to 380.
    for (int f = 40; f < 400; f += 20) taps.push_back({f, KEY_Z});
    // The script's pause line runs on by itself; then walk.
    int walk = 500;
    // The directions come at 500, 510, 520 and 530, which leaves walk at 540.
    for (int key : {STICK_FORWARD, STICK_BACK, STICK_LEFT, STICK_RIGHT}) {
        taps.push_back({walk, key});
        walk += 10;
    }
    // Leave once the stamp has run and the talk has come back.
    taps.push_back({walk + 200, PAUSE_BUTTON + 1000});
    taps.push_back({walk + 220, KEY_DOWN});
    taps.push_back({walk + 240, KEY_Z});
    int result = play(taps);
    EXPECT_EQ(result, RESULT_NEXT);
    // Still 1, because no Z was tapped after the walk to carry the talk on to the line that hands
    // over step 2.
    EXPECT_EQ(g_tutorial.tutorial_step, 1);
    EXPECT_GE(g_talk.line, 10) << "the talk resumed at the step's next group";
}

// Sounds asked for during play (a shot, a hit) are played within the next frame.
struct SoundProbe {
    // Frame on which the sound was requested, or -1 while it is still to come.
    int asked_at = -1;
    bool played = false;
};
SoundProbe g_probe;

bool probe_play_sound(int frame) {
    // True once the opening talk has ended and a step has been handed over. g_first_frame is set
    // by apply_taps at the end of this hook, so the test can first hold one frame after play
    // starts.
    bool playing = g_first_frame >= 0 && !g_talk.talk_active && g_tutorial.tutorial_step > 0;
    // Stands before the request is made, so the answer is taken on the following frame. By then
    // the request must be back at 0, which means it was picked up.
    if (g_probe.asked_at >= 0 && frame == g_probe.asked_at + 1) g_probe.played = g_game.sound_request == 0;
    if (playing && g_probe.asked_at < 0) {
        g_probe.asked_at = frame;
        g_game.sound_request = SOUND_FANFARE;
    }
    // The taps still have to be played, and their return value still limits the length of the run.
    return apply_taps(frame);
}

TEST_F(TutorialScene, PlayFramesPlayTheSoundsAskedFor) {
    std::vector<Tap> taps;
    for (int f = 40; f < 400; f += 20) taps.push_back({f, KEY_Z});
    // The last Z comes at 380, which leaves over 300 frames for a step to begin and the sound to
    // be requested before the pause.
    taps.push_back({700, PAUSE_BUTTON + 1000});
    taps.push_back({720, KEY_DOWN});
    taps.push_back({740, KEY_Z});
    g_probe = SoundProbe{};
    // The same steps as play(), written out because this run needs its own hook around apply_taps.
    kit_release_all_input();
    g_taps = taps;
    g_first_frame = -1;
    kit_set_frame_hook(probe_play_sound);
    g_game.pause_cooldown = 100;
    EXPECT_EQ(run_tutorial(), RESULT_NEXT);
    // If the talk had never given way to play, no sound would have been requested, and this says
    // so before the result is checked.
    ASSERT_GE(g_probe.asked_at, 0) << "play began";
    EXPECT_TRUE(g_probe.played);
}

// The title options' tutorial entry: the tutorial runs, and leaving it by "skip" returns to the
// options in their title form (no stage selected, the title's music) with the option turned off.
struct OptionsDrive {
    int options_frames = 0;    // frames until the tutorial's play began
    int tutorial_from = -1;    // frame the tutorial's play began
    int back_from = -1;        // frame the options came back
    // Starts at 99 because -1 is the expected answer, so a value that was not filled in can't
    // pass. music_slot_back starts at -1 for the same reason, with 1 expected.
    int stage_index_back = 99;
    int music_slot_back = -1;
};
OptionsDrive g_od;

// Presses the key on frame at and lets it go on the next. It must be called on both frames, so the
// callers run it on each frame of their phase.
void tap_key(int f, int at, int key) {
    if (f == at) kit_inject_key(key, true);
    if (f == at + 1) kit_inject_key(key, false);
}

// Drives one run in three phases: choosing the tutorial in the options, leaving it through its
// pause menu, and leaving the options that come back. tutorial_from and back_from tell which phase
// is on, and each phase counts its frames from its own start.
bool drive_options(int frame) {
    bool in_options = g_scene_name && std::strcmp(g_scene_name, "run_options_menu") == 0;
    if (g_od.tutorial_from < 0) {
        // Counts hook calls instead of using the frame number, so the first call is frame 0
        // whatever the kit's counter shows.
        int f = g_od.options_frames++;
        tap_key(f, 30, KEY_UP);    // 0 wraps to "return"
        tap_key(f, 45, KEY_UP);    // the tutorial
        tap_key(f, 70, KEY_Z);
        // Waits for the loading screen to pass as well as for the scene name, so the pause tap 40
        // frames later falls in play.
        if (g_scene_name && std::strcmp(g_scene_name, "run_tutorial") == 0 &&
            g_game.scene_frame >= TUTORIAL_START_FRAME)
            g_od.tutorial_from = frame;
        return true;
    }
    if (g_od.back_from < 0) {
        int f = frame - g_od.tutorial_from;
        if (f == 40) kit_inject_pad_button(0, PAUSE_BUTTON, true);
        if (f == 41) kit_inject_pad_button(0, PAUSE_BUTTON, false);
        tap_key(f, 60, KEY_DOWN);
        tap_key(f, 80, KEY_Z);
        if (in_options) {
            g_od.back_from = frame;
            // Copied on the first frame back in the options, before the remaining taps leave them.
            g_od.stage_index_back = g_game.stage_index;
            g_od.music_slot_back = g_game.music_slot;
        }
        // Ends a run that does not come back; back_from then stays at -1, which the test reports.
        return f < 3000;
    }
    int f = frame - g_od.back_from;
    tap_key(f, 30, KEY_X);   // to "return"
    tap_key(f, 60, KEY_Z);
    return f < 1000;
}

TEST_F(TutorialScene, TheTitleOptionsRunTheTutorialAndComeBackToTheirTitleForm) {
    g_config.tutorial_on = 1;
    // -1 means no stage is selected, which gives the options their title form. It must read the
    // same after the tutorial has run.
    g_game.stage_index = -1;
    g_od = OptionsDrive{};
    kit_release_all_input();
    kit_set_frame_hook(drive_options);
    EXPECT_EQ(run_options_menu(), RESULT_TITLE);
    ASSERT_GE(g_od.tutorial_from, 0) << "the tutorial entry started the tutorial";
    ASSERT_GE(g_od.back_from, 0) << "skipping the tutorial came back to the options";
    EXPECT_EQ(g_od.stage_index_back, -1) << "the title form, with its return entry";
    EXPECT_EQ(g_od.music_slot_back, 1);
    EXPECT_EQ(g_config.tutorial_on, 0);
}

}  // namespace
