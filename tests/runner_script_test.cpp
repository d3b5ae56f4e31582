// The runner's script language.
#include <gtest/gtest.h>

#include "script.h"
#include "services/key_names.h"

// Feeds short script texts to parse_script and checks both outcomes. A good script gives ok and a
// list of typed actions sorted by frame; a bad one gives an error starting with its line number,
// and no actions. The parser is handed text directly, so no kit or window is started.
TEST(RunnerScript, EveryActionParses) {
    ScriptResult r = parse_script(
        "# comment\n\n"
        "10 press L SHIFT\n"
        "5 release Z   # trailing comment\n"
        "7 pad 3 connect\n"
        "7 pad 3 button 31 down\n"
        "8 pad 15 axis RY -1000\n"
        "9 pad 0 hat 2 -1\n"
        "20 quit\n");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.actions.size(), 7u);
    // The script opens with frame 10, yet the action for frame 5 comes first; the press on frame
    // 10 moves to place 5, behind frames 7, 7, 8 and 9.
    EXPECT_EQ(r.actions[0].frame, 5);  // sorted by frame
    EXPECT_EQ(r.actions[0].kind, ActionKind::RELEASE);
    EXPECT_EQ(r.actions[0].key, KEY_Z);
    EXPECT_EQ(r.actions[1].kind, ActionKind::PAD_CONNECT);
    EXPECT_EQ(r.actions[2].kind, ActionKind::PAD_BUTTON);  // same frame: file order kept
    EXPECT_EQ(r.actions[3].index, 4);
    EXPECT_EQ(r.actions[3].value, -1000);
    EXPECT_EQ(r.actions[4].value, -1);
    // The press of L SHIFT: a key name may contain a space.
    EXPECT_EQ(r.actions[5].key, 0x2A);
    EXPECT_EQ(r.actions[6].kind, ActionKind::QUIT);
}

TEST(RunnerScript, ErrorsNameTheLineAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* error_start;
    };
    // The numeric cases sit just past their limits: pad 16, button 32 and axis value 1001 fail,
    // while the test above accepts 15, 31 and -1000.
    const Case cases[] = {
        {"x press Z\n", "line 1: expected a frame number"},
        {"1 press Z\n2 press NOPE\n", "line 2: unknown key 'NOPE'"},
        {"1 jump\n", "line 1: expected press, release, pad or quit"},
        {"1 pad 16 connect\n", "line 1: expected a pad number 0-15"},
        {"1 pad 0 button 32 down\n", "line 1: expected a button number 0-31"},
        {"1 pad 0 button 3 sideways\n", "line 1: expected down or up"},
        {"1 pad 0 axis W 10\n", "line 1: expected an axis"},
        {"1 pad 0 axis X 1001\n", "line 1: expected an axis value"},
        {"1 pad 0 hat 4 0\n", "line 1: expected a hat number"},
        {"1 pad 0 hat 0 36000\n", "line 1: expected a hat angle"},
        {"1 quit now\n", "line 1: 'quit' takes nothing"},
        {"-3 quit\n", "line 1: expected a frame number"},
        {"99999999999 quit\n", "line 1: expected a frame number"},
        {"1 pad 0 connect extra\n", "line 1: 'connect' takes nothing"},
    };
    for (const Case& c : cases) {
        ScriptResult r = parse_script(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        // rfind from position 0 can match only at the start, so this is a prefix check and the
        // rest of the message may change freely.
        EXPECT_EQ(r.error.rfind(c.error_start, 0), 0u) << c.text << " -> " << r.error;
        // An error discards the actions before it too: the valid first line of the NOPE case
        // leaves nothing behind.
        EXPECT_TRUE(r.actions.empty());
    }
}

TEST(RunnerScript, TestActionsTakeNothingAfterThem) {
    const struct {
        const char* verb;
        ActionKind kind;
    } cases[] = {{"defeat-boss", ActionKind::DEFEAT_BOSS}, {"heal", ActionKind::HEAL}};
    for (const auto& c : cases) {
        ScriptResult r = parse_script(std::string("30 ") + c.verb + "\n");
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_EQ(r.actions.size(), 1u);
        EXPECT_EQ(r.actions[0].frame, 30);
        EXPECT_EQ(r.actions[0].kind, c.kind);
        ScriptResult bad = parse_script(std::string("30 ") + c.verb + " now\n");
        EXPECT_FALSE(bad.ok);
        EXPECT_EQ(bad.error.rfind(std::string("line 1: '") + c.verb + "' takes nothing", 0), 0u) << bad.error;
    }
}
