// Blocks and hazards: how patterns lay their blocks out, standing on and being carried by blocks,
// walls, dangerous blocks, shots and bullets swallowed by shield blocks, and the boss's warning row
// and stars.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/enemy_groups.h"
#include "enemies/enemy_shots.h"
#include "enemies/hazard_groups.h"
#include "services/key_config.h"
#include "stage/player.h"
#include "stage/shots.h"
#include "stage/stage_counters.h"
#include "stage_fixture.h"

namespace {

// An eighth of a turn in radians, for the roof tile that lies on the diagonal from the centre.
constexpr float PI_4 = 3.1415926353f / 4;

// Each test places a group through place(), then either runs whole frames with frame() or calls
// single steps by hand when it needs to look between them.
class Hazards : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        g_player.life_frames = 200;   // past the invulnerable start
    }

    // The parts of a play frame that touch blocks, in frame order, then the end-of-frame tick.
    static void frame(uint32_t held = 0) {
        g_game.input_held = held;
        update_player();
        // Spawning comes before the update, so a group placed in the previous frame has its blocks
        // laid out before anything moves them or tests against them.
        spawn_hazard_groups();
        update_hazards();
        // Collision runs after both the heroine and the blocks have moved, so it sees this frame's
        // positions together with the previous ones.
        block_collision_step();
        update_life_state();
        // The tick comes last, so a counter that the collision step sets to 10 reads 11 when
        // frame() returns.
        tick_stage_counters();
    }

    // A group placed during a frame is laid out on the next one.
    static int place(int pattern, int count, Vec3 at) {
        int g = place_hazard_group(pattern, count, at);
        // Without this tick the group would still belong to the frame that placed it, and the
        // spawn step below would not lay it out yet.
        tick_hazard_counters();
        spawn_hazard_groups();
        return g;
    }

    // Writes the previous position as well, so the next step does not take the move for a long
    // walk, and a wall that sends her back sends her here.
    static void put_player(Vec3 p) {
        for (int k = 0; k < 3; ++k) g_player.position[k] = g_player.previous_position[k] = p[k];
    }
    static Vec3 player_at() { return Vec3(g_player.position[0], g_player.position[1], g_player.position[2]); }

    // Returns the slot numbers in rising order. A gap in a pattern shows as a missing number, so a
    // result can be compared directly with a written list.
    static std::vector<int> active_blocks(int g) {
        std::vector<int> out;
        for (int i = 0; i < GROUP_BLOCKS; ++i)
            if (g_hazard_groups[g].blocks[i].active) out.push_back(i);
        return out;
    }
};

// One pattern and what it should lay out. An empty block list means the pattern lays nothing for
// that count, and the fields after it are then not looked at.
struct LayoutCase {
    const char* name;
    int pattern, count;
    std::vector<int> blocks;
    Vec3 block_at_last;   // the last listed block's centre, from a group placed at (1000, 300, 2000)
    Vec3 size;
    bool solid, harmful, stops_shots;
};

TEST_F(Hazards, PatternsLayTheirBlocksOut) {
    const LayoutCase cases[] = {
        {"row of turning blocks", 2, 3, {0, 1, 2}, {1000 + 3200, 300, 2000}, {1000, 400, 1000}, true, false, true},
        {"row with gaps", 12, 7, {0, 2, 3, 5, 6}, {1000 + 6 * 2100, 300, 2000}, {1500, 200, 1500}, true, false, true},
        {"posts", 105, 1, {0}, {1000, 300, 2000}, {280, 1450, 280}, true, false, true},
        {"bomb blast", 112, 1, {0}, {1000, 300, 2000}, {1600, 1600, 1600}, false, true, false},
        {"pillar ring", 114, 4, {0, 1, 2, 3}, {1000, 300, 2000 - 9600}, {1500, 500, 1500}, true, false, true},
        {"boss pillars need three", 113, 2, {}, {}, {}, false, false, false},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        clear_all_hazard_groups();
        int g = place(c.pattern, c.count, Vec3(1000, 300, 2000));
        // A mismatch stops the test here, because the checks below read the last listed slot and
        // mean something only if that block is active.
        ASSERT_EQ(active_blocks(g), c.blocks);
        if (c.blocks.empty()) {
            EXPECT_EQ(g_hazard_groups[g].active, 0) << "an empty group is freed at once";
            continue;
        }
        // The last block shows a wrong spacing most clearly. In the row with gaps, slot 6 keeps
        // its own place at 1000 + 6 * 2100 = 13600, although slots 1 and 4 are empty.
        const Block& b = g_hazard_groups[g].blocks[c.blocks.back()];
        EXPECT_NEAR(b.position.x, c.block_at_last.x, 0.5f);
        EXPECT_NEAR(b.position.y, c.block_at_last.y, 0.5f);
        EXPECT_NEAR(b.position.z, c.block_at_last.z, 0.5f);
        EXPECT_EQ(b.size, c.size);
        EXPECT_EQ(b.solid != 0, c.solid);
        EXPECT_EQ(b.harmful != 0, c.harmful);
        EXPECT_EQ(b.stops_shots != 0, c.stops_shots);
    }
    // Only the punch pillar keeps the placer's argument (its yaw).
    clear_all_hazard_groups();
    // The argument is an angle in ten-thousandths of a radian: 15708 becomes a yaw of 1.5708, a
    // quarter turn.
    int pillar = place_hazard_group(121, 1, Vec3(0), 15708);
    // The row is given 99 on purpose, so that a param of 0 afterwards shows the argument was
    // dropped and not merely absent.
    int row = place_hazard_group(11, 1, Vec3(0), 99);
    tick_hazard_counters();
    spawn_hazard_groups();
    EXPECT_NEAR(g_hazard_groups[pillar].blocks[0].yaw, 1.5708f, 1e-4f);
    EXPECT_EQ(g_hazard_groups[row].param, 0);
}

// A block that rises along a sine at 20 per frame at its peak (kind 3, the second of its row).
int rising_block(Vec3 at) {
    // Two blocks are asked for because slot 1 is the one used. The kind is changed only after the
    // spawn step, when the block exists.
    int g = place_hazard_group(11, 2, at);
    tick_hazard_counters();
    spawn_hazard_groups();
    Block& b = g_hazard_groups[g].blocks[1];
    b.kind = 3;
    return g;
}

TEST_F(Hazards, StandingOnARisingBlockLiftsHerAndSheJumpsAtOnce) {
    int g = rising_block(Vec3(10000, 1000, 10000));
    const Block& b = g_hazard_groups[g].blocks[1];
    // She drops onto the top (block 1 of the row sits 2100 along x).
    put_player(Vec3(b.position.x, 1500, b.position.z));
    // Twenty frames leave time for the fall from 1500 and for some frames of riding, so the checks
    // below see her settled on the block.
    for (int i = 0; i < 20; ++i) frame();
    // Her position is kept 200 above whatever she stands on, so the resting height is the block's
    // centre plus half its height plus 200.
    float top = b.position.y + b.size.y / 2 + 200;
    EXPECT_FLOAT_EQ(g_player.position[1], top) << "she stands on the top and rises with it";
    float rise = b.position.y - b.previous_position.y;
    // The block must be on its way up at this moment, or the lift would not be positive and the
    // jump check below would prove nothing.
    ASSERT_GT(rise, 0);
    EXPECT_FLOAT_EQ(g_player.platform_lift, rise / 2);
    EXPECT_EQ(g_player.jump_state, 0);
    EXPECT_EQ(g_player.air_frames, 11) << "10 from the block, 1 from the tick: a jump may start";

    // Saved before the next frame, since that frame may write the lift again. At the peak rise of
    // 20 the lift is 10, and the jump would start at 10 + 50 = 60.
    float lift = g_player.platform_lift;
    frame(1u << IN_JUMP);
    EXPECT_EQ(g_player.jump_state, 1);
    EXPECT_FLOAT_EQ(g_player.vertical_speed, lift + 50) << "the block's rise adds to the jump";
    EXPECT_GT(g_player.position[1], b.position.y + b.size.y / 2 + 200) << "she leaves the top";
}

TEST_F(Hazards, HoldingJumpOnABlockDoesNotJumpAgain) {
    int g = place(11, 1, Vec3(10000, 1000, 10000));
    const Block& b = g_hazard_groups[g].blocks[0];
    put_player(Vec3(b.position.x, 1400, b.position.z));
    // The button is already down when she lands and never comes up, so there is no fresh press.
    // She must end standing on the block, not bouncing.
    for (int i = 0; i < 15; ++i) frame(1u << IN_JUMP);
    EXPECT_EQ(g_player.jump_state, 0);
    EXPECT_FLOAT_EQ(g_player.position[1], b.position.y + b.size.y / 2 + 200);
}

TEST_F(Hazards, MovingBlocksCarryHerAndAnEnemyOnTop) {
    // A block riding on a boss hand: the part moves 30 along x a frame.
    BossPart& hand = g_boss_parts[1];
    hand = BossPart{};
    hand.pos[0] = 8000, hand.pos[1] = 500, hand.pos[2] = 8000;
    int g = place(101, 1, Vec3(0, 0, 8000));
    Block& b = g_hazard_groups[g].blocks[0];
    // The block was placed at x 0 and reaches the hand only in this update. It has to run first,
    // because the heroine and the enemy are placed from the block's position.
    update_hazards();   // onto the hand
    put_player(Vec3(b.position.x, b.position.y + 250, b.position.z));
    EnemyGroup& eg = g_enemy_groups[0];
    eg.in_use = 1;
    eg.count = 1;
    Enemy& e = eg.members[0];
    e.alive = ENEMY_ACTIVE;
    e.type = 1;
    e.position = e.previous_position = b.position + Vec3(300, 150, 0);   // resting on the top
    // Starts above zero so that the reset is visible: counting on from 5 through ten frames would
    // give 15, not 1.
    e.reaction_timer = 5;
    for (int i = 0; i < 10; ++i) {
        hand.pos[0] += 30;
        // frame() does not run the enemies' own update, so the test keeps the enemy's previous
        // position current by hand.
        e.previous_position = e.position;
        frame();
    }
    // The hand has moved 10 * 30 = 300 by now, so a heroine who was not carried would be 300
    // behind the block.
    EXPECT_NEAR(g_player.position[0] - b.position.x, 0, 0.5f) << "carried along x";
    EXPECT_FLOAT_EQ(g_player.position[1], b.position.y + b.size.y / 2 + 200);
    EXPECT_NEAR(e.position.x - b.position.x, 300, 0.5f);
    EXPECT_EQ(e.reaction_timer, 1) << "its fall ends on the block every frame, before the tick";
}

TEST_F(Hazards, WallsStopHerWhereSheWas) {
    int g = place(15, 1, Vec3(10000, 700, 10000));   // a tall post
    const Block& b = g_hazard_groups[g].blocks[0];
    put_player(Vec3(b.position.x - 330, 200, b.position.z));
    g_player.facing = 0;
    // One free step would take her from 330 to 287.5 short of the post's centre. The unchanged x
    // shows that the whole step is undone, and the unchanged y that she is not lifted onto the
    // top.
    g_player.speed = 42.5f;   // walking into it along +x
    frame();
    EXPECT_FLOAT_EQ(g_player.position[0], b.position.x - 330) << "held at the previous position";
    EXPECT_FLOAT_EQ(g_player.position[1], 200);
}

TEST_F(Hazards, DangerousBlocksBlowHerOffForTwentyOnce) {
    put_player(Vec3(12000, 200, 12000));
    // The blast is 1600 wide and its centre is 300 away along +x, so she starts well inside it and
    // should be thrown towards -x.
    int g = place(112, 1, Vec3(12300, 200, 12000));
    int blown = 0;
    // Forty frames outlast the 30 of the explosion, so a second hit would be counted, and the
    // group has time to be freed.
    for (int i = 0; i < 40; ++i) {
        float hp = g_player.hp;
        frame();
        if (g_player.hp < hp) {
            ++blown;
            EXPECT_FLOAT_EQ(hp - g_player.hp, 20);
        }
        if (i == 0) {
            EXPECT_EQ(g_player.life_state, LIFE_BLOWN_OFF_FALLING);
            EXPECT_NEAR(std::cos(g_player.facing), -1, 1e-6) << "thrown away from the blast";
        }
    }
    EXPECT_EQ(blown, 1) << "the invulnerable frames that follow protect her";
    EXPECT_EQ(g_hazard_groups[g].active, 0) << "the explosion is over after 30 frames";
}

TEST_F(Hazards, BlocksSwallowShotsAndBullets) {
    int g = place(114, 4, Vec3(12800, 200, 12800));
    const Block& wall = g_hazard_groups[g].blocks[0];   // at x = 22400
    put_player(Vec3(16000, 200, 12800));
    Shot& inside = g_shots[0][0];
    Shot& beside = g_shots[0][1];
    Shot& struck = g_shots[1][0];
    // All three start 700 from the wall's centre along x, just inside its half width of 750.
    // Moving one by 800 along z then puts it outside.
    for (Shot* s : {&inside, &beside, &struck}) {
        *s = Shot{};
        s->active = 1;
        s->position[0] = wall.position.x - 700;
        s->position[1] = wall.position.y;
        s->position[2] = wall.position.z;
    }
    beside.position[2] += 800;
    struck.spent = SHOT_STRUCK;   // already struck something: its flash is not the wall's business
    EnemyVolley& v = g_volleys[0];
    v.active = 1;
    v.bullets[0].state = 2;
    // Inside the box on both axes: 700 is under the half depth of 750, and 100 is under the half
    // height of 250. The second bullet, 400 up, is over it.
    v.bullets[0].position = wall.position + Vec3(0, 100, 700);
    v.bullets[1].state = 2;
    v.bullets[1].position = wall.position + Vec3(0, 400, 0);   // above the 500-high box
    block_collision_step();
    EXPECT_TRUE(shot_slot_free(inside)) << "gone, and its slot free at once";
    EXPECT_EQ(beside.active, 1);
    EXPECT_EQ(struck.spent, SHOT_STRUCK);
    EXPECT_EQ(v.bullets[0].state, 0);
    EXPECT_EQ(v.bullets[1].state, 2);

    // Far from the heroine a wall leaves her shots alone.
    put_player(Vec3(2000, 200, 12800));
    // The shot is switched on again, and the only other change is her distance from this wall:
    // 20400 along x, where it was 6400.
    inside.active = 1;
    block_collision_step();
    EXPECT_EQ(inside.active, 1);
}

TEST_F(Hazards, WarningRowRunsAlongTheChargeAndGoesMarkByMark) {
    // Charging towards -x from near the right wall: the row leaves the field after 11 marks.
    float direction = 3.1415926353f;
    int g = place_warning_row(Vec3(24000, 10, 12800), 32, direction);
    // A negative result would mean no group was placed, and the number is used as an index just
    // below.
    ASSERT_GE(g, 0);
    tick_hazard_counters();
    spawn_hazard_groups();
    const HazardGroup& row = g_hazard_groups[g];
    ASSERT_EQ(active_blocks(g).size(), 32u);
    for (int i : {0, 5, 31}) {
        const Block& b = row.blocks[i];
        EXPECT_NEAR(b.position.x, 24000 - 2400.0f * static_cast<float>(i), 0.5f);
        EXPECT_NEAR(b.position.z, 12800, 0.5f);
        EXPECT_EQ(b.size, Vec3(1500, 0, 1500));
        EXPECT_EQ(b.solid | b.harmful | b.stops_shots, 0);
    }
    update_hazards();
    // The marks are 2400 apart, so mark 10 lies at 24000 - 24000 = 0 and stays, while mark 11
    // would lie at -2400 and goes. That leaves 0 to 10.
    EXPECT_EQ(active_blocks(g).size(), 11u) << "marks off the field go at once";
    // Mark i lights 2 frames after mark i - 1 and lasts 70 frames from then.
    for (int t = 0; t < 70 + 2 * 10; ++t) {
        tick_hazard_counters();
        update_hazards();
    }
    // Mark 10 lights 20 frames in and so ends at 90, two frames after mark 9. It is alone at this
    // point, and one more tick ends it.
    EXPECT_EQ(active_blocks(g), std::vector<int>{10});
    tick_hazard_counters();
    update_hazards();
    spawn_hazard_groups();
    EXPECT_EQ(row.active, 0) << "the emptied group is freed";
}

TEST_F(Hazards, BossStarsStayUntilClearedOrTheirTimeIsUp) {
    Boss& boss = g_bosses[0];
    boss.active = 1;
    boss.pos[0] = 12800, boss.pos[1] = 210, boss.pos[2] = 12800;
    // The size is given by the placer here, and the single 250 becomes the edge length on all
    // three axes.
    int g = place_sized_hazard_group(123, 1, Vec3(12800, 210, 12800), 250);
    tick_hazard_counters();
    spawn_hazard_groups();
    const Block& stars = g_hazard_groups[g].blocks[0];
    ASSERT_EQ(stars.active, 1);
    EXPECT_EQ(stars.size, Vec3(250));
    // The limit is inclusive: after 700 ticks the stars are still there, and tick 701 removes
    // them.
    for (int t = 0; t < 700; ++t) {
        tick_hazard_counters();
        update_hazards();
    }
    EXPECT_EQ(stars.active, 1);
    tick_hazard_counters();
    update_hazards();
    EXPECT_EQ(stars.active, 0) << "gone after 700 frames";

    g = place_sized_hazard_group(123, 1, Vec3(0), 250);
    int other = place_hazard_group(11, 1, Vec3(0));
    tick_hazard_counters();
    spawn_hazard_groups();
    // Removal goes by pattern number, not by group index, and takes effect at once, with no update
    // or spawn step in between.
    remove_hazard_groups(123);
    EXPECT_EQ(g_hazard_groups[g].active, 0);
    EXPECT_TRUE(active_blocks(g).empty());
    EXPECT_EQ(g_hazard_groups[other].active, 1) << "other groups stay";
}

TEST_F(Hazards, RoofTilesRiseAsSheNearsTheCentre) {
    struct Case {
        float player_x;
        float height;
        bool stops_shots;
    } cases[] = {{12800 - 6000, 0, true}, {12800 - 3000, 1000, false}, {12800, 5200, false}};
    for (const Case& c : cases) {
        clear_all_hazard_groups();
        int g = place(116, 9, Vec3(12800, 8800, 12800));
        // She is moved after the tiles are laid out, so the height checked below comes from the
        // update and her distance at that time.
        put_player(Vec3(c.player_x, 200, 12800));
        update_hazards();
        // Slot 8, the last of the nine, is the middle tile. Its rise is added to the placed height
        // of 8800: 0 at a distance of 6000, 1000 at 3000 and 5200 right below it.
        const Block& centre = g_hazard_groups[g].blocks[8];
        EXPECT_FLOAT_EQ(centre.position.y, 8800 + c.height) << c.player_x;
        EXPECT_EQ(centre.stops_shots != 0, c.stops_shots) << c.player_x;
        // Tile 1 lies an eighth of a turn round the centre: 4666.9 * 0.7071 is about 3300, so its
        // x is about 16100.
        EXPECT_NEAR(g_hazard_groups[g].blocks[1].position.x, 12800 + std::cos(PI_4) * 4666.9048f, 0.5f);
    }
}

}  // namespace
