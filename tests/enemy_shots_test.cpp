// Enemy volleys: every bullet kind's first frames, charging and launching, homing, expiry and
// freeing, the full table, and the damage step (boss body and parts, enemy bodies, bullets).
#include <glm/geometric.hpp>

#include <cmath>
#include <limits>
#include <vector>

#include "enemies/effect_pools.h"
#include "enemy_fixture.h"

namespace {

constexpr float NO_CHECK = std::numeric_limits<float>::quiet_NaN();
const Vec3 ORIGIN(10000, 1000, 10000);
const Vec3 HEROINE(12000, 200, 10000);   // 2000 east of the origin, 800 below it

int count_in_state(const EnemyVolley& v, int state) {
    int n = 0;
    for (const EnemyBullet& b : v.bullets) n += b.state == state;
    return n;
}

float ground_distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

void put_player(Vec3 at) {
    g_player.position[0] = at.x;
    g_player.position[1] = at.y;
    g_player.position[2] = at.z;
}

Vec3 player_at() { return Vec3(g_player.position[0], g_player.position[1], g_player.position[2]); }

// An orange fizzle burst at the point, as an expiring bullet leaves.
bool fizzle_at(Vec3 p) {
    for (const BurstEffect& b : g_effects.bursts) {
        if (b.state == 0) continue;
        Vec3 at(b.position[0], b.position[1], b.position[2]);
        if (glm::length(at - p) < 1 && b.colour[0] == 1 && b.colour[1] == 0.5f) return true;
    }
    return false;
}

class EnemyShots : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        fresh();
    }

    // Empty tables and the heroine back at her spot, for each case of a table.
    static void fresh() {
        g_game = GameState{};
        g_game.stage_index = 0;
        g_player = Player{};
        g_player.life_frames = 200;
        for (Boss& b : g_bosses) b = Boss{};
        for (BossPart& p : g_boss_parts) p = BossPart{};
        clear_all_enemy_groups();
        clear_all_volleys();
        clear_enemy_effects();
        clear_effect_pools();
        put_player(HEROINE);
    }

    // An emitter enemy of the given type at the origin, as a one-shot pattern releases it.
    static Enemy emitter(int type, float yaw, float pitch) {
        Enemy e;
        e.alive = ENEMY_APPEARING;
        e.type = type;
        e.yaw = yaw;
        e.pitch = pitch;
        e.position = ORIGIN;
        return e;
    }

    // The volley steps of one play frame in their order, then the end-of-frame tick.
    static void volley_frame() {
        update_volleys();
        draw_volleys();
        player_damage_step();
        tick_volley_counters();
    }
    static void volley_frames(int n) {
        for (int i = 0; i < n; ++i) volley_frame();
    }

    // A volley of one flying bullet, set up by hand.
    static EnemyBullet& lone_bullet(int kind, Vec3 at, float heading, float speed, float radius = 50) {
        EnemyVolley& v = g_volleys[0];
        v.active = 1;
        v.kind = kind;
        v.timer = 100;   // long past placing and launching
        v.count = 1;
        v.radius = radius;
        v.origin = at;
        EnemyBullet& b = v.bullets[0];
        b = EnemyBullet{};
        b.state = 2;
        b.position = b.previous_position = at;
        b.heading = heading;
        b.speed = speed;
        return b;
    }
};

// Each emitter's volley after `frames` play frames (the volley opened before the first): how many
// bullets wait charged and how many fly, and where one of them is (NO_CHECK: its directions are
// random) and how fast it goes. Worked out from the heroine 2000 east and 800 below the origin, so
// aiming gives heading 0 and elevation atan2(-800, 2000).
struct KindCase {
    int type;           // emitter type; 0 for the slow aimed shot a creature fires
    const char* what;
    float yaw, pitch;
    int frames;
    int charged, flying;
    int bullet;
    Vec3 at;
    float speed;
};

const KindCase KINDS[] = {
    {101, "aimed shot still charging at the muzzle", 0, 0, 15, 1, 0, 0, ORIGIN, 120},
    {101, "aimed shot launched on frame 15, five moves along the aim", 0, 0, 20, 0, 1, 0, {10600, 777.17f, 10000}, 120},
    {102, "forward shot: level along the yaw from frame 30", 0.5f, 0, 32, 0, 1, 0, {10210.62f, 1000, 10115.06f}, 120},
    {103, "ring starts 500 x cos h on both axes, charged until 30", 0, 0, 30, 32, 0, 6, {10191.34f, 1000, 10191.34f}, 60},
    {103, "ring launched together, elevation aimed", 0, 0, 31, 0, 32, 6, {10214.30f, 977.72f, 10246.77f}, 60},
    {104, "flat ring flies at once", 0, 0, 1, 0, 32, 0, {10620, 1000, 10500}, 120},
    {105, "fan: heading from the yaw, elevation aimed", 0, 0.3f, 2, 0, 3, 2, {10736.30f, 910.87f, 10521.46f}, 120},
    {106, "homing bullets brake for their first 30 frames", 0, 0, 10, 0, 8, 0, {NO_CHECK, 0, 0}, 52.127f},
    {107, "scatter falls from 500 above the origin", 0, 0, 1, 0, 16, 0, {NO_CHECK, 0, 0}, 30},
    {108, "charged spread waits until 30", 0, 0, 30, 8, 0, 0, {NO_CHECK, 0, 0}, 120},
    {108, "charged spread launched together", 0, 0, 31, 0, 8, 0, {NO_CHECK, 0, 0}, 120},
    {109, "spread flies from the origin", 0, 0, 1, 0, 8, 0, {NO_CHECK, 0, 0}, 120},
    {110, "ground ring turns toward her while it runs along the ground", 0, 0, 3, 0, 16, 4, {10042.35f, 200, 10538.06f}, 180},
    {111, "wide spread flies at once", 0, 0, 1, 0, 8, 0, {NO_CHECK, 0, 0}, 120},
    {113, "stream: bullet 0 leaves on frame 15, the rest still charged", 0, 0, 16, 4, 1, 0, {10560, 977.72f, 10500}, 60},
    {114, "wide falling spread flies at once", 0, 0, 1, 0, 4, 0, {NO_CHECK, 0, 0}, 30},
    {115, "fast single from 500 ahead, elevation aimed", 0.2f, 0, 1, 0, 1, 0, {10754.65f, 899.72f, 10152.98f}, 270},
    {116, "rising single flies at once", 0, 0, 1, 0, 1, 0, {NO_CHECK, 0, 0}, 30},
    {117, "wavering single: 10 degrees off the yaw on scene frame 0", 0, 0, 1, 0, 1, 0, {10118.18f, 1000, 10020.84f}, 120},
    {118, "aimed single flies at once", 0, 0, 3, 0, 1, 0, {10360, 866.30f, 10000}, 120},
    {119, "pair from 500 ahead, elevation aimed", 0, 0, 2, 0, 2, 1, {10730.89f, 910.87f, 10115.76f}, 120},
    {120, "swirl ring turns and drifts while it flies", 0, 0, 3, 0, 32, 0, {10708.07f, 1000, 10026.29f}, 60},
    {121, "low single: level along the yaw", 1, 0, 2, 0, 1, 0, {10129.67f, 1000, 10201.95f}, 120},
    {0, "slow aimed shot launched on frame 15", 0, 0, 17, 0, 1, 0, {10060, 977.72f, 10000}, 30},
};

TEST_F(EnemyShots, EveryKindPlacesLaunchesAndMovesItsBullets) {
    for (const KindCase& c : KINDS) {
        fresh();
        g_game.scene_frame = 0;
        Enemy e = emitter(c.type, c.yaw, c.pitch);
        if (c.type == 0) {
            fire_slow_aimed_shot(e);
        } else {
            ASSERT_TRUE(fire_emitter_volley(e)) << c.what;
        }
        volley_frames(c.frames);
        const EnemyVolley& v = g_volleys[0];
        SCOPED_TRACE(c.what);
        ASSERT_EQ(v.active, 1);
        EXPECT_EQ(count_in_state(v, 1), c.charged);
        EXPECT_EQ(count_in_state(v, 2), c.flying);
        const EnemyBullet& b = v.bullets[c.bullet];
        EXPECT_NEAR(b.speed, c.speed, 0.01f);
        if (!std::isnan(c.at.x)) {
            EXPECT_NEAR(b.position.x, c.at.x, 0.05f);
            EXPECT_NEAR(b.position.y, c.at.y, 0.05f);
            EXPECT_NEAR(b.position.z, c.at.z, 0.05f);
        }
    }
}

TEST_F(EnemyShots, RandomKindsStartWhereTheirKindPutsThem) {
    struct Start {
        int type;
        float ground;   // horizontal distance from the origin after one frame
        float height;   // height the move starts from, before its own rise or fall
    };
    // The scatter falls from 500 above; the spread leaves the origin; both move a whole speed on the ground.
    for (Start s : {Start{107, 30, 1500}, Start{109, 120, 1000}}) {
        fresh();
        ASSERT_TRUE(fire_emitter_volley(emitter(s.type, 0.3f, 0.2f)));
        volley_frame();
        const EnemyVolley& v = g_volleys[0];
        for (int k = 0; k < v.count; ++k) {
            const EnemyBullet& b = v.bullets[k];
            EXPECT_NEAR(ground_distance(b.position, ORIGIN), s.ground, 0.05f) << s.type << " bullet " << k;
            EXPECT_NEAR(b.previous_position.y, s.height, 0.01f) << s.type << " bullet " << k;
        }
    }
}

TEST_F(EnemyShots, ChargedBulletsAreHarmlessUntilLaunchedAndAStreamLeavesEveryFiveFrames) {
    // The stream's bullets wait at 500 x (cos 0, cos 0) from the origin: she stands right there,
    // 707 away, level with the origin.
    put_player(Vec3(10500, 1000, 10500));
    ASSERT_TRUE(fire_emitter_volley(emitter(113, 0, 0)));
    std::vector<int> launches;
    int previous_flying = 0;
    for (int frame = 0; frame < 40; ++frame) {
        float hp = g_player.hp;
        volley_frame();
        int flying = count_in_state(g_volleys[0], 2) + (g_player.hp < hp ? 1 : 0);
        if (flying > previous_flying) launches.push_back(frame);
        if (frame < 15) {
            EXPECT_EQ(g_player.hp, 100) << "hurt by a charged bullet on frame " << frame;
        } else if (frame == 15) {
            EXPECT_EQ(g_player.hp, 70) << "the first bullet leaves through her";
        }
        previous_flying = count_in_state(g_volleys[0], 2);
    }
    EXPECT_EQ(launches, (std::vector<int>{15, 20, 25, 30, 35}));
}

TEST_F(EnemyShots, HomingBulletsTurnTowardHerOnlyInTheirWindow) {
    struct Homing {
        int kind;
        float step;     // turn per frame
        int from, to;   // ages that turn
    };
    for (Homing h : {Homing{6, PI_F / 40, 181, 239}, Homing{10, PI_F / 80, 0, 59}}) {
        fresh();
        // Flying straight away from her, 3000 west of her.
        put_player(Vec3(15000, 200, 10000));
        EnemyBullet& b = lone_bullet(h.kind, Vec3(12000, 200, 10000), PI_F, h.kind == 6 ? 10 : 180);
        for (int age = 0; age <= h.to + 5; ++age) {
            float before = b.heading;
            Vec3 at = b.position;
            b.age = age;
            update_volleys();
            float want = std::atan2(g_player.position[2] - at.z, g_player.position[0] - at.x);
            float gap_before = std::fabs(std::remainder(want - before, 2 * PI_F));
            float gap_after = std::fabs(std::remainder(want - b.heading, 2 * PI_F));
            // Keep her dead ahead or behind of it along x, so only the heading changes the gap.
            b.position = Vec3(12000, 200, 10000);
            if (age >= h.from && age <= h.to && gap_before > h.step) {
                EXPECT_NEAR(gap_before - gap_after, h.step, 1e-4f) << "kind " << h.kind << " age " << age;
            } else if (age < h.from || age > h.to) {
                EXPECT_EQ(b.heading, before) << "kind " << h.kind << " age " << age;
            }
        }
        EXPECT_LT(std::fabs(std::remainder(b.heading, 2 * PI_F)), PI_F / 2) << "kind " << h.kind << " ends facing her";
    }
}

TEST_F(EnemyShots, HomingBrakesThenSpeedsUpWhileItTurns) {
    // 3000 short of her and 800 above her.
    EnemyBullet& b = lone_bullet(6, Vec3(9000, 1000, 10000), 0, 120);
    float speed = 120;
    for (int age = 0; age < 250; ++age) {
        b.age = age;
        b.position = Vec3(9000, 1000, 10000);
        update_volleys();
        if (age < 30) speed *= 0.92f;
        if (age >= 181 && age <= 239) speed += 1;
        ASSERT_NEAR(b.speed, speed, 1e-3f) << "age " << age;
        if (age >= 181 && age <= 239) {
            float aim = std::atan2(-800.0f, 3000.0f);
            ASSERT_NEAR(b.elevation, aim, 1e-5f) << "age " << age;
        }
    }
}

// How a lone bullet ends and when its volley is freed.
struct ExpiryCase {
    const char* what;
    int kind;
    Vec3 at;
    float heading, elevation, speed;
    int age;            // its age when the test starts
    int last_frame;     // the frame on which the volley is freed
    bool fizzles;
};

const ExpiryCase EXPIRIES[] = {
    {"slow aimed shot fades out after 200 frames", 22, {12000, 1000, 12000}, 0, 0, 0, 195, 6, true},
    {"a bullet past age 900 is gone", 9, {12000, 1000, 12000}, 0, 0, 0, 890, 11, true},
    {"a bullet below the ground is gone", 9, {12000, 100, 12000}, 0, -PI_F / 2, 30, 0, 3, true},
    {"a bullet 20000 away from her is gone", 9, {12000 + 19900, 1000, 10000}, 0, 0, 120, 0, 1, true},
    {"a rising bullet ends quietly after 100 frames", 16, {12000, 1000, 12000}, 0, 0, 0, 95, 6, false},
    {"a scatter drop lies on the ground and goes after 300", 7, {12000, 130, 12000}, 0, -PI_F / 2, 30, 290, 11, false},
};

TEST_F(EnemyShots, SpentBulletsExpireAndTheirVolleyIsFreed) {
    for (const ExpiryCase& c : EXPIRIES) {
        fresh();
        SCOPED_TRACE(c.what);
        put_player(Vec3(12000, 200, 10000));
        EnemyBullet& b = lone_bullet(c.kind, c.at, c.heading, c.speed);
        b.elevation = c.elevation;
        b.age = c.age;
        int freed_on = -1;
        Vec3 last{};
        for (int frame = 0; frame < 20 && freed_on < 0; ++frame) {
            volley_frame();
            if (b.state == 2) last = b.position;
            if (!g_volleys[0].active) freed_on = frame;
        }
        EXPECT_EQ(freed_on, c.last_frame);
        EXPECT_EQ(b.state, 0);
        EXPECT_EQ(b.age, 0);
        EXPECT_EQ(fizzle_at(b.position), c.fizzles);
        if (c.kind == 7) {
            EXPECT_EQ(last.y, 100) << "it lay on the ground";
        }
    }
}

TEST_F(EnemyShots, AShotAtHerFeetPlacesNothingButIsStillHeard) {
    put_player(ORIGIN + Vec3(300, 0, 0));
    fire_aimed_shot(emitter(101, 0, 0));
    update_volleys();
    EXPECT_EQ(g_game.sound_request, 29);
    EXPECT_EQ(count_in_state(g_volleys[0], 1) + count_in_state(g_volleys[0], 2), 0);
    draw_volleys();
    EXPECT_EQ(g_volleys[0].active, 0) << "freed on its first frame";
}

TEST_F(EnemyShots, FullTableDropsTheShotAndAFreedSlotIsTakenFirst) {
    for (EnemyVolley& v : g_volleys) {
        v.active = 1;
        v.kind = 9;
        v.timer = 5;
        v.count = 8;
    }
    fire_ring_burst(emitter(103, 0, 0));
    for (const EnemyVolley& v : g_volleys) {
        ASSERT_EQ(v.kind, 9);
        ASSERT_EQ(v.timer, 5);
    }
    g_volleys[300].active = 0;
    g_volleys[400].active = 0;
    fire_ring_burst(emitter(103, 0, 0));
    EXPECT_EQ(g_volleys[300].kind, 3);
    EXPECT_EQ(g_volleys[300].count, 32);
    EXPECT_EQ(g_volleys[300].timer, 0);
    EXPECT_EQ(g_volleys[400].active, 0);
}

TEST_F(EnemyShots, SweptBulletsHitOnceAndOnlyTheFirstInTableOrder) {
    // 120 a frame: from 60 before her to 60 past her, never within its radius at either end.
    put_player(Vec3(12000, 200, 10000));
    EnemyBullet& first = lone_bullet(9, Vec3(11940, 200, 10000 + 30), 0, 120);
    EnemyVolley& second = g_volleys[1];
    second = g_volleys[0];
    update_volleys();
    draw_volleys();
    EXPECT_GT(glm::length(first.position - player_at()), 50);
    EXPECT_GT(glm::length(first.previous_position - player_at()), 50);
    player_damage_step();
    EXPECT_EQ(g_player.hp, 70);
    EXPECT_EQ(g_player.life_state, LIFE_HIT);
    EXPECT_EQ(first.state, 0) << "spent on her";
    EXPECT_EQ(second.bullets[0].state, 2) << "one bullet a frame";
}

// The damage step's bodies: where she is pushed and what she loses.
struct ContactCase {
    const char* what;
    bool boss, impact, part, enemy, harmful;
    float push_x;        // how far east she is moved (everything sits west of her)
    float hp;
    int life_state;
};

const ContactCase CONTACTS[] = {
    {"the boss body pushes her out by a 25th of its radius", true, false, false, false, false, 40, 100, LIFE_NORMAL},
    {"a boss landing also blows her off", true, true, false, false, false, 40, 70, LIFE_BLOWN_OFF},
    {"a boss part pushes her out and does no harm", false, false, true, false, false, 20, 100, LIFE_NORMAL},
    {"a harmful enemy body hurts without pushing", false, false, false, true, true, 0, 80, LIFE_HIT},
    {"a harmless enemy body does nothing", false, false, false, true, false, 0, 100, LIFE_NORMAL},
};

TEST_F(EnemyShots, BodiesPushHerOutAndHurtOnlyWhenHarmful) {
    const Vec3 she(12000, 200, 10000);
    for (const ContactCase& c : CONTACTS) {
        fresh();
        SCOPED_TRACE(c.what);
        put_player(she);
        Boss& boss = g_bosses[0];
        if (c.boss || c.part) {
            boss.active = 1;
            boss.hit_radius = c.boss ? 1000 : 10;
            boss.pos[0] = 5000;   // far away unless it is the body under test
            boss.player_distance = 7000;
        }
        if (c.boss) {
            boss.pos[0] = she.x - 500;
            boss.pos[1] = she.y;
            boss.pos[2] = she.z;
            boss.player_distance = 500;
            boss.impact = c.impact;
        }
        if (c.part) {
            BossPart& p = g_boss_parts[3];
            p.alive = 1;
            p.hit_radius = 500;
            p.pos[0] = she.x - 300;
            p.pos[1] = she.y + 100;
            p.pos[2] = she.z;
        }
        if (c.enemy) {
            Enemy& e = put_active(0, 0, 32, she - Vec3(100, 0, 0));
            e.harmful = c.harmful;
        }
        player_damage_step();
        EXPECT_NEAR(g_player.position[0] - she.x, c.push_x, 1e-3f);
        EXPECT_NEAR(g_player.position[2], she.z, 1e-3f);
        EXPECT_EQ(g_player.hp, c.hp);
        EXPECT_EQ(g_player.life_state, c.life_state);
    }
}

TEST_F(EnemyShots, NothingTouchesHerWhileSheCannotBeHurt) {
    struct Guard {
        const char* why;
        int life_frames, evade_state, life_state;
    };
    const Guard GUARDS[] = {
        {"just started", 120, EVADE_NONE, LIFE_NORMAL},
        {"rolling", 500, EVADE_ROLL, LIFE_NORMAL},
        {"dying", 500, EVADE_NONE, LIFE_DYING},
    };
    const Vec3 she(12000, 200, 10000);
    for (const Guard& g : GUARDS) {
        fresh();
        SCOPED_TRACE(g.why);
        put_player(she);
        g_player.life_frames = g.life_frames;
        g_player.evade_state = g.evade_state;
        g_player.life_state = g.life_state;
        Boss& boss = g_bosses[0];
        boss.active = 1;
        boss.impact = 1;
        boss.hit_radius = 1000;
        boss.pos[0] = she.x - 500;
        boss.pos[1] = she.y;
        boss.pos[2] = she.z;
        boss.player_distance = 500;
        put_active(0, 0, 32, she).harmful = 1;
        EnemyBullet& b = lone_bullet(9, she, 0, 0);
        b.player_distance = 0;
        player_damage_step();
        EXPECT_EQ(g_player.hp, 100);
        EXPECT_EQ(g_player.position[0], she.x);
        EXPECT_EQ(g_player.life_state, g.life_state);
        EXPECT_EQ(b.state, 2) << "the bullet flies on";
    }
}

}  // namespace
