// Talk scenes: how the player moves a talk on, how each script runs to its end, and that every
// line fits the text box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/save_data.h"
#include "platform/kit.h"
#include "services/frame.h"
#include "services/key_names.h"
#include "stage/player.h"
#include "stage/stage_counters.h"
#include "stage/tutorial_state.h"
#include "story/talk_engine.h"
#include "story/talk_scripts.h"
#include "story/talk_state.h"
#include "test_support.h"

namespace {

using ScriptFn = bool (*)();

// The kit starts once for the whole suite, while the keys, save, player and talk state are set
// afresh for each test. Tests that loop over a table also call SetUp themselves, so one case's
// cursor, trophies or held keys do not reach the next.
class Talk : public testing::Test {
protected:
    static void SetUpTestSuite() {
        user_ = new TempDir;
        start_headless_kit(user_->path);
        // The font must be set before the width test can measure the lines.
        set_default_font_face("メイリオ", true);
    }
    static void TearDownTestSuite() {
        // The kit was started on this directory's path, so it stops before the directory object is
        // deleted.
        stop_kit();
        delete user_;
        user_ = nullptr;
    }
    void SetUp() override {
        std::memset(g_keys, 0, sizeof g_keys);
        g_save = SaveData{};
        g_game.stage_index = 0;
        // Slot 5 is only a marker: a talk that leaves the music alone must still show 5 at its
        // end, while the pre-boss talks change it to 6.
        g_game.music_slot = 5;
        g_game.music_fading = false;
        g_player = Player{};
        g_tutorial = TutorialState{};
        reset_talk(TALK_PARTNER_Y_STAGE);
    }
    // A talk scene from its first frame (scene frame `from`, line cursor `line`).
    static void begin_at(int from, int line) {
        // The talk itself is not marked as running here. A test that starts in the middle of a
        // talk sets talk_active as well; one that starts at the scene's first frame lets the
        // script open the talk.
        g_game.scene_frame = from;
        g_game.talk_frame = 0;
        g_talk.line = line;
    }
    static inline TempDir* user_ = nullptr;
};

void hold(const std::vector<int>& keys) {
    // Clearing first makes the list the complete set of held keys. Nothing in the run loop
    // releases them, so they stay down for the whole trace.
    std::memset(g_keys, 0, sizeof g_keys);
    for (int k : keys) g_keys[k] = 1;
}

struct Trace {
    std::vector<int> changes;   // scene frames on which the line cursor moved
    int ended_at = -1;          // scene frame on which the script returned false
};

// Runs a script frame by frame, as a talk phase does, for at most `frames` frames.
Trace run(ScriptFn script, int frames) {
    Trace t;
    int line = g_talk.line;
    for (int i = 0; i < frames; ++i) {
        bool going = script();
        // The move is logged before the tick, so it carries the number of the frame in which the
        // script made it.
        if (g_talk.line != line) t.changes.push_back(g_game.scene_frame);
        line = g_talk.line;
        // An ending script returns before the tick, so a last advance that also ends the talk
        // shows the same frame in both places, such as 200 for the first case of the Z and Q test.
        // When the frames run out, ended_at stays -1.
        if (!going) {
            t.ended_at = g_game.scene_frame;
            return t;
        }
        tick_talk_counters();
    }
    return t;
}

// The two checks on the text itself go through this list, so a new script is covered by them only
// once it is added here.
std::vector<const TalkScript*> all_scripts() {
    return {&SCRIPT_PROLOGUE, &SCRIPT_STAGE_1, &SCRIPT_STAGE_2, &SCRIPT_STAGE_3, &SCRIPT_STAGE_4,
            &SCRIPT_STAGE_5,  &SCRIPT_STAGE_6, &SCRIPT_EPILOGUE, &SCRIPT_TUTORIAL};
}

}  // namespace

TEST_F(Talk, HoldingZAdvancesEverySixteenFramesQEveryFrameAndNothingEarly) {
    // The expected frames come from the counter. Starting from -60 at frame 60 it reaches 0 at
    // 120, and 16 quiet frames later, at 136, Z makes its first advance. Each further line takes
    // another 16, so the fifth comes at 200.
    struct Case {
        const char* what;
        int from, line;
        std::vector<int> keys;
        std::vector<int> changes;
        int ended_at;
    };
    const Case cases[] = {
        // The talk starts at 60 with its counter at -60: Z needs 16 quiet frames after that.
        {"intro, Z", 0, 0, {KEY_Z}, {136, 152, 168, 184, 200}, 200},
        // Q works from the 91st frame on, one line a frame.
        {"intro, Q", 0, 0, {KEY_Q}, {91, 92, 93, 94, 95}, 95},
        {"intro, nothing held", 0, 0, {}, {}, -1},
        // After the boss falls nothing moves for 90 frames.
        {"outro, Q", OUTRO_SCENE_FRAME, OUTRO_FIRST_LINE, {KEY_Q}, {100090, 100091, 100092, 100093}, 100093},
        {"outro, Z", OUTRO_SCENE_FRAME, OUTRO_FIRST_LINE, {KEY_Z}, {100136, 100152, 100168, 100184}, 100184},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        begin_at(c.from, c.line);
        hold(c.keys);
        // A limit of 1000 frames is far beyond the last expected advance, so the case with nothing
        // held shows that the talk really waits for a key.
        Trace t = run(talk_stage_1, 1000);
        EXPECT_EQ(t.changes, c.changes);
        EXPECT_EQ(t.ended_at, c.ended_at);
    }
}

TEST_F(Talk, EachAdvanceRequestsTheAdvanceSound) {
    begin_at(0, 0);
    hold({KEY_Q});
    g_game.sound_request = 0;
    // These calls cover scene frames 0 to 90, in which Q does nothing yet. The call after the loop
    // is frame 91, the first on which Q advances.
    for (int i = 0; i < 91; ++i) {
        talk_stage_1();
        EXPECT_EQ(g_game.sound_request, 0) << "frame " << g_game.scene_frame;
        tick_talk_counters();
    }
    talk_stage_1();
    EXPECT_EQ(g_game.sound_request, 8);
}

TEST_F(Talk, APauseMovesOnByItself) {
    struct Case {
        const char* what;
        ScriptFn script;
        int stage_index, line;
        int frames_to_next;   // frames until the line after it
        bool fades;
    };
    const Case cases[] = {
        {"stage 1 intro pause", talk_stage_1, 0, 4, 31, false},
        {"stage 1 last outro line fades the music", talk_stage_1, 0, 103, 181, true},
        {"stage 4 pre-boss fade", talk_stage_4, 3, 55, 181, true},
        {"prologue closing pause", talk_prologue, 0, 19, 181, false},
        {"epilogue closing pause", talk_epilogue, 6, 6, 61, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        g_game.stage_index = c.stage_index;
        // Lines from OUTRO_FIRST_LINE on belong to the talk after the boss, so they start within
        // its range of scene frames. The extra 200 frames put the start beyond the opening wait.
        const int start = c.line >= OUTRO_FIRST_LINE ? OUTRO_SCENE_FRAME + 200 : 200;
        begin_at(start, c.line);
        // The scene's opening frames are skipped, so the talk has to be marked as running by hand.
        g_talk.talk_active = true;
        // One frame more than the wait, because the first call is already the start frame. The
        // intro pause of 31 starts at 200 and moves on at 231, which is the 32nd call. No key is
        // held, so the move comes from the pause alone.
        Trace t = run(c.script, c.frames_to_next + 1);
        ASSERT_FALSE(t.changes.empty()) << "never moved on";
        EXPECT_EQ(t.changes.front(), start + c.frames_to_next);
        EXPECT_EQ(g_talk.line, c.line + 1);
        EXPECT_EQ(g_game.music_fading, c.fades);
    }
}

TEST_F(Talk, EveryScriptEndsOnItsEndLineAndHandsControlBack) {
    // Each row names a starting point in one script and the state it must leave behind. The
    // tutorial rows hold Z because that talk ignores Q; the others use Q to get through quickly.
    struct Case {
        const char* what;
        ScriptFn script;
        int stage_index, from, line;
        int key;
        int end_line;
        int tutorial_step;    // handed over by a tutorial group, 0 otherwise
        int music_slot;       // after the talk (5 = untouched)
    };
    const Case cases[] = {
        {"prologue", talk_prologue, 0, 0, 0, KEY_Q, 20, 0, 5},
        {"stage 1 intro", talk_stage_1, 0, 0, 0, KEY_Q, 5, 0, 5},
        {"stage 1 outro", talk_stage_1, 0, OUTRO_SCENE_FRAME, 100, KEY_Q, 104, 0, 5},
        {"stage 2 intro", talk_stage_2, 1, 0, 0, KEY_Q, 6, 0, 5},
        {"stage 2 outro", talk_stage_2, 1, OUTRO_SCENE_FRAME, 100, KEY_Q, 104, 0, 5},
        {"stage 3 intro", talk_stage_3, 2, 0, 0, KEY_Q, 7, 0, 5},
        {"stage 3 outro, past its empty line", talk_stage_3, 2, OUTRO_SCENE_FRAME, 100, KEY_Q, 104, 0, 5},
        {"stage 4 intro", talk_stage_4, 3, 0, 0, KEY_Q, 5, 0, 5},
        {"stage 4 pre-boss", talk_stage_4, 3, 0, 50, KEY_Q, 58, 0, 6},
        {"stage 4 outro", talk_stage_4, 3, OUTRO_SCENE_FRAME, 100, KEY_Q, 103, 0, 5},
        {"stage 5 intro", talk_stage_5, 4, 0, 0, KEY_Q, 5, 0, 5},
        {"stage 5 outro", talk_stage_5, 4, OUTRO_SCENE_FRAME, 100, KEY_Q, 104, 0, 5},
        {"stage 6 intro", talk_stage_6, 5, 0, 0, KEY_Q, 2, 0, 5},
        {"stage 6 pre-boss", talk_stage_6, 5, 0, 50, KEY_Q, 69, 0, 6},
        {"epilogue", talk_epilogue, 6, 0, 0, KEY_Q, 7, 0, 5},
        {"tutorial opening", talk_tutorial, 0, 300, 0, KEY_Z, 6, 1, 5},
        {"tutorial camera", talk_tutorial, 0, 1000, 10, KEY_Z, 13, 2, 5},
        {"tutorial jump", talk_tutorial, 0, 1000, 20, KEY_Z, 24, 3, 5},
        {"tutorial dash", talk_tutorial, 0, 1000, 30, KEY_Z, 35, 5, 5},
        {"tutorial attack", talk_tutorial, 0, 1000, 40, KEY_Z, 46, 8, 5},
        {"tutorial manual aim", talk_tutorial, 0, 1000, 50, KEY_Z, 54, 7, 5},
        {"tutorial farewell", talk_tutorial, 0, 1000, 60, KEY_Z, 66, 9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        g_game.stage_index = c.stage_index;
        begin_at(c.from, c.line);
        // A tutorial group resumes with the talk already running.
        if (c.script == talk_tutorial && c.line > 0) g_talk.talk_active = true;
        hold({c.key});
        // The limit only stops a script that never ends. Such a run leaves ended_at at -1, which
        // the next check reports.
        Trace t = run(c.script, 5000);
        EXPECT_NE(t.ended_at, -1) << "never ended";
        EXPECT_EQ(g_talk.line, c.end_line);
        EXPECT_FALSE(g_talk.talk_active);
        EXPECT_EQ(g_tutorial.tutorial_step, c.tutorial_step);
        EXPECT_EQ(g_game.music_slot, c.music_slot);
        if (c.end_line == 58 || c.end_line == 69) {
            for (const TalkProp& p : g_talk.props) EXPECT_FALSE(p.active) << "props stay after the pre-boss talk";
        }
    }
}

TEST_F(Talk, TheTutorialTalkIgnoresFastForward) {
    begin_at(1000, 10);
    g_talk.talk_active = true;
    hold({KEY_Q});
    Trace t = run(talk_tutorial, 300);
    EXPECT_TRUE(t.changes.empty());
}

TEST_F(Talk, FastForwardingThePrologueOrEpilogueEarnsTheTrophy) {
    struct Case {
        ScriptFn script;
        int stage_index;
        int key;
        bool earned;
    };
    const Case cases[] = {
        {talk_prologue, 0, KEY_Q, true},
        {talk_epilogue, 6, KEY_Q, true},
        {talk_prologue, 0, KEY_Z, false},
        {talk_stage_1, 0, KEY_Q, false},
    };
    for (const Case& c : cases) {
        // The save is reset with everything else, so a trophy earned in one row cannot make a
        // later row look earned.
        SetUp();
        g_game.stage_index = c.stage_index;
        begin_at(0, 0);
        hold({c.key});
        run(c.script, 3000);
        // The trophy depends on both the key and the script: Z in the prologue does not earn it,
        // and neither does Q in a stage's talk.
        EXPECT_EQ(g_save.trophy_flags[7] != 0, c.earned) << "stage index " << c.stage_index << " key " << c.key;
    }
}

TEST_F(Talk, TheFinaleFollowsTheHeroinesSwing) {
    const int line_for_step[8] = {100, 100, 100, 101, 101, 102, 102, 103};
    g_game.stage_index = 5;
    for (int step = 0; step <= 7; ++step) {
        // The cursor goes back to 100 for each step, so a single call has to jump straight to the
        // right line, from 100 to 103 at step 7, and not move there one line at a time.
        begin_at(OUTRO_SCENE_FRAME + 10, 100);
        g_talk.talk_active = true;
        g_player.combo_step = step;
        // Even on the last step the script reports that it is still going.
        EXPECT_TRUE(talk_stage_6());
        EXPECT_EQ(g_talk.line, line_for_step[step]) << "combo step " << step;
        EXPECT_NE(std::string(g_talk.text), "") << "combo step " << step;
    }
}

TEST_F(Talk, PortraitsSlideInWhileTheBoxGrows) {
    begin_at(200, 1);
    g_talk.talk_active = true;
    g_talk.player_pose = POSE_SPEAKING;
    g_talk.partner_pose = POSE_LISTENING;
    std::vector<int> widths, player_x, partner_x;
    for (int i = 0; i < 60; ++i) {
        // The slide and the box growth advance with each draw call, not with the talk counters, so
        // no tick is needed here.
        draw_talk();
        widths.push_back(g_talk.box_width);
        player_x.push_back(g_talk.player_x);
        partner_x.push_back(g_talk.partner_x);
    }
    EXPECT_EQ(widths[0], 60);
    // The box grows by 60 a draw: the 19th draw gives 1140, the 20th reaches 1200, and there it
    // stops.
    EXPECT_EQ(widths[18], 1140);
    EXPECT_EQ(widths[19], 1200);
    EXPECT_EQ(widths[59], 1200);
    // The heroine starts at -600 and heads for -90, so the first step is a tenth of 510. The
    // partner goes from 1280 toward 910, and a tenth of 370 is 37.
    EXPECT_EQ(player_x[0], -600 + 51);   // a tenth of the way, in whole pixels
    EXPECT_EQ(partner_x[0], 1280 - 37);
    // In whole pixels a tenth of the remaining 9 is 0, so the slide comes to rest 9 pixels short
    // on both sides: -99 instead of -90, and 919 instead of 910.
    EXPECT_EQ(player_x.back(), -99);      // within a tenth's rounding of x = -90
    EXPECT_EQ(partner_x.back(), 919);     // and of x = 910
    for (size_t i = 1; i < player_x.size(); ++i) EXPECT_GE(player_x[i], player_x[i - 1]);

    // Hidden again, the heroine slides back out to the left.
    g_talk.player_pose = POSE_HIDDEN;
    for (int i = 0; i < 100; ++i) draw_talk();
    EXPECT_LT(g_talk.player_x, -740);
}

TEST_F(Talk, ALinePropAppearsOnceAndFadesAway) {
    g_game.stage_index = 3;
    begin_at(0, 52);
    talk_stage_4();   // the scene's first frame places the name plate
    EXPECT_EQ(g_talk.props[PROP_BOSS4_NAME].x, 1040);
    // No key is held, so the script plays the same line again on frame after frame. Each round
    // ticks first, which makes the last call scene frame 40.
    for (int i = 0; i < 40; ++i) {
        tick_talk_counters();
        talk_stage_4();
    }
    const TalkProp& plate = g_talk.props[PROP_BOSS4_NAME];
    EXPECT_TRUE(plate.active);
    // A timer of 10 also shows that replaying the line does not restart the prop; otherwise it
    // would stay near 0.
    EXPECT_EQ(plate.timer, 40 - 30) << "shown from the 31st frame on, when lines are first played";
    EXPECT_EQ(talk_prop_alpha(0), 0);
    // The samples fit a fade in of 9 a frame, 20 frames giving 180, held at 255 once full. On the
    // way out they fit 8 a frame after frame 180: 247 at 181, and at 212 the 32 steps take off
    // 256, which is held at 0.
    EXPECT_EQ(talk_prop_alpha(20), 180);
    EXPECT_EQ(talk_prop_alpha(100), 255);
    EXPECT_EQ(talk_prop_alpha(181), 247);
    EXPECT_EQ(talk_prop_alpha(212), 0);
}

TEST_F(Talk, EveryLineFitsTheBox) {
    // The box runs from x = 40 to 1240 and the text starts at x = 80: 40 pixels of margin each side.
    const int max_width = 1240 - 40 - 80;
    set_font_size(36, 1);
    // Without a usable font the measured widths could come out as 0 and each row would seem to
    // fit, so the test stops here instead of passing on nothing.
    ASSERT_GT(get_string_width("宝塔"), 50) << "no font to measure with";
    for (const TalkScript* s : all_scripts()) {
        for (int i = 0; i < s->count; ++i) {
            const TalkLine& l = s->lines[i];
            std::string text = l.text;
            SCOPED_TRACE(std::string(s->name) + " line " + std::to_string(l.line) + ": " + text);
            // The length in bytes must stay strictly below the buffer size, which leaves room for
            // the closing zero.
            EXPECT_LT(text.size(), static_cast<size_t>(TALK_TEXT_BYTES));
            if (l.kind == LineKind::TEXT || l.kind == LineKind::CAPTION) {
                EXPECT_FALSE(text.empty());
            }
            int rows = 0;
            size_t start = 0;
            // Splits the text at its line breaks and measures each row alone. The loop body runs
            // at least once, so text without a break counts as one row, and a single break gives
            // the two rows allowed.
            for (;;) {
                size_t nl = text.find('\n', start);
                std::string row = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
                EXPECT_LE(get_string_width(row.c_str()), max_width) << row;
                ++rows;
                if (nl == std::string::npos) break;
                start = nl + 1;
            }
            EXPECT_LE(rows, 2);
        }
    }
}

TEST_F(Talk, ScriptLineNumbersAreUniqueAndEachScriptHasAnEnd) {
    for (const TalkScript* s : all_scripts()) {
        SCOPED_TRACE(s->name);
        bool has_end = false;
        for (int i = 0; i < s->count; ++i) {
            has_end |= s->lines[i].kind == LineKind::END;
            // The line cursor holds these numbers, not positions in the table, so a number used
            // twice would leave it unclear which line is meant. Starting j after i compares each
            // pair once.
            for (int j = i + 1; j < s->count; ++j) EXPECT_NE(s->lines[i].line, s->lines[j].line);
        }
        // The stage-6 finale is ended by the fight, not by its script.
        EXPECT_TRUE(has_end);
    }
}

TEST(TalkText, ALongTextIsCutAtACharacterBoundary) {
    std::string long_text;
    // This character takes three bytes in UTF-8, so the text is 600 bytes long. A cut in the
    // middle of a character would leave a length that does not divide by 3.
    for (int i = 0; i < 200; ++i) long_text += "あ";
    set_talk_text(long_text.c_str());
    size_t n = std::strlen(g_talk.text);
    EXPECT_LT(n, static_cast<size_t>(TALK_TEXT_BYTES));
    EXPECT_EQ(n % 3, 0u);
    // Setting a short text after the long one shows that nothing of the old text is left behind
    // it.
    set_talk_text("short");
    EXPECT_STREQ(g_talk.text, "short");
}
