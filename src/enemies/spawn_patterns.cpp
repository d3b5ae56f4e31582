/*
 * Fills the slots of an enemy group from a table of patterns, one row per pattern number. A call
 * looks up the group's row and lets the group's timer decide whether anything is released: timed
 * rows let out one member every fourth frame, the rest act on frame 1 alone. Releasing a member
 * copies the row's plain values into a free slot, works out position, yaw and pitch from the
 * group, the boss or the heroine, and clears what the slot's last user left. The timer must
 * advance by one between calls for the releases to add up.
 */
#include "enemies/spawn_patterns.h"

#include <array>
#include <cmath>

#include "bosses/boss.h"
#include "core/game_state.h"
#include "enemies/enemy_motion.h"
#include "stage/player.h"

namespace {

// Timed patterns release one member per call; the others run once, on the group's frame 1.
enum class Release : uint8_t { TIMED, ONE, EVERY_FREE, PART_SLOTS };
// The point a member's offsets are added to. CENTRE is the group's own centre, and BOSS_PART takes
// the boss part whose index equals the member's slot.
enum class Origin : uint8_t { CENTRE, BOSS, PLAYER, BOSS_PART };
// Where a member sits relative to the origin: a line (per-slot step), a ring of whole degrees,
// a ring offset by half a slot, or a ring turning the other way.
enum class Formation : uint8_t { NONE, LINE, RING, RING_HALF, RING_REVERSED };
// Angles are in radians. RAND_QUARTER picks one of four right-angle headings, and SLOT_TURN shares
// a full turn out evenly among the slots. The yaw_value field counts only for FIXED and
// BOSS_HEADING.
enum class YawRule : uint8_t {
    FIXED, TOWARD_PLAYER, RAND_QUARTER, PLAYER_TO_CENTRE, SLOT_TURN, SIN_RANDOM, GROUP_YAW, BOSS_HEADING,
    NEG_BOSS_HEADING,
};
// BOSS copies the boss's pitch and GROUP the group's; both are read once, at release.
enum class PitchRule : uint8_t { ZERO, SIN_RANDOM, GROUP, BOSS };
// With BOSS or BOSS_PART the row's own hp is replaced by the current and maximum hp of the boss or
// of the part matching the slot.
enum class HpSource : uint8_t { ROW, BOSS, BOSS_PART };

// One coordinate: origin + base + random(n) * step (a negative step counts down from base).
struct AxisRule {
    // With n at 0 the coordinate is just the base and no random number is drawn.
    float base = 0;
    int16_t n = 0;
    float step = 0;
};

// The table names only the fields that differ from these defaults. Designated initialisers must
// keep the order of declaration, so moving a field here means moving it in the rows as well.
struct PatternRow {
    int16_t pattern = 0;
    Release release = Release::TIMED;
    int8_t model = MODEL_CUBE;
    int8_t entry = 0;
    int16_t type = 0;
    float size = 0;
    // Rows that leave the radius out, as most one-shot rows do, get 40 and not zero.
    float radius = 40;
    float hp = 0;
    float speed = 0;
    // Top of a random whole number added to the speed at release; 0 means a fixed speed.
    int16_t speed_random = 0;
    YawRule yaw = YawRule::FIXED;
    float yaw_value = 0;
    PitchRule pitch = PitchRule::ZERO;
    Origin origin = Origin::CENTRE;
    AxisRule x{}, y{}, z{};
    Formation formation = Formation::NONE;
    float fx = 0;   // LINE: x step per slot; rings: the radius
    float fz = 0;   // LINE: z step per slot
    // Lets a member begin partway along its own clock: patterns 41 to 43 and 61 start at 100.
    int16_t start_timer = 0;
    int8_t harmful = 0;
    HpSource hp_source = HpSource::ROW;
};

// spread(1280) becomes base -1280, n 2560 and step 1, so it lands on whole units on both sides of
// zero. Twice r has to fit in an int16, which limits r to 16383.
constexpr AxisRule spread(float r) { return {-r, static_cast<int16_t>(2 * r), 1}; }   // +-r
// steps(8, 150) gives one of 0, 150, 300 up to 1050. With a negative step, steps(9, -100, 400)
// runs from 400 down to -400.
constexpr AxisRule steps(int n, float step, float base = 0) { return {base, static_cast<int16_t>(n), step}; }
constexpr AxisRule fixed(float base) { return {base, 0, 0}; }

constexpr float HALF_PI = PI_F / 2;

// Rows are found by number, so their order is free and gaps are fine. Each number must be unique
// and lie between 0 and 255.
constexpr PatternRow PATTERNS[] = {
    // Timed patterns.
    {.pattern = 1, .model = MODEL_OCTAHEDRON, .type = 1, .size = 4, .radius = 40, .hp = 20, .speed = 2,
     .yaw = YawRule::TOWARD_PLAYER, .x = spread(1280), .y = steps(8, 150), .z = spread(1280)},
    {.pattern = 2, .model = MODEL_OCTAHEDRON, .type = 1, .size = 4, .radius = 40, .hp = 20,
     .yaw = YawRule::TOWARD_PLAYER, .formation = Formation::LINE, .fx = 500},
    {.pattern = 3, .model = MODEL_CUBE, .type = 11, .size = 4, .radius = 40, .hp = 40, .speed = 30,
     .yaw = YawRule::RAND_QUARTER, .x = spread(2560), .y = steps(8, 100), .z = spread(2560)},
    {.pattern = 4, .model = MODEL_SPHERE, .type = 21, .size = 2, .radius = 20, .hp = 6, .speed = 5,
     .yaw = YawRule::RAND_QUARTER, .x = spread(2560), .y = steps(8, 100), .z = spread(2560)},
    {.pattern = 5, .model = MODEL_WHEEL, .type = 31, .size = 4, .radius = 15, .hp = 4,
     .yaw = YawRule::TOWARD_PLAYER, .x = steps(5120, 1), .y = steps(8, 100), .z = steps(5120, 1)},
    {.pattern = 6, .model = MODEL_OCTAHEDRON, .type = 5, .size = 15, .radius = 500, .hp = 50, .speed = 0.005f,
     .yaw = YawRule::TOWARD_PLAYER},
    {.pattern = 11, .model = MODEL_SPIDER, .type = 32, .size = 2, .radius = 10, .hp = 5, .speed = 10,
     .speed_random = 10, .yaw = YawRule::TOWARD_PLAYER, .x = spread(2560), .y = steps(8, 150), .z = spread(2560),
     .harmful = 1},
    {.pattern = 12, .model = MODEL_SPHERE, .entry = 1, .type = 22, .size = 1, .radius = 10, .hp = 8, .speed = 10,
     .speed_random = 5, .yaw = YawRule::TOWARD_PLAYER, .x = spread(1600), .y = steps(4, 100), .z = spread(1600)},
    {.pattern = 13, .model = MODEL_SPIDER, .type = 32, .size = 2, .radius = 10, .hp = 5, .speed = 10,
     .speed_random = 10, .yaw = YawRule::TOWARD_PLAYER, .x = spread(100), .y = fixed(-500), .z = spread(100),
     .harmful = 1},
    {.pattern = 14, .model = MODEL_SPHERE, .entry = 1, .type = 22, .size = 1, .radius = 10, .hp = 10, .speed = 10,
     .speed_random = 5, .yaw = YawRule::TOWARD_PLAYER, .x = spread(1600), .y = steps(8, 50), .z = spread(1600)},
    {.pattern = 15, .model = MODEL_GRAVE, .type = 12, .size = 4, .radius = 30, .hp = 40, .speed = 80,
     .yaw = YawRule::RAND_QUARTER, .x = spread(2560), .y = steps(4, 100, 1000), .z = spread(2560)},
    {.pattern = 16, .model = MODEL_OCTAHEDRON, .entry = 1, .type = 23, .size = 1, .radius = 10, .hp = 15,
     .speed = 10, .speed_random = 5, .yaw = YawRule::TOWARD_PLAYER, .x = spread(1600), .y = steps(4, 100),
     .z = spread(1600)},
    {.pattern = 21, .model = MODEL_CUBE, .type = 24, .size = 2, .radius = 20, .hp = 10, .speed = 5,
     .yaw = YawRule::RAND_QUARTER, .x = spread(2560), .y = steps(8, 100), .z = spread(2560)},
    {.pattern = 22, .model = MODEL_SPHERE, .type = 33, .size = 2, .radius = 20, .hp = 20, .speed = 5,
     .yaw = YawRule::RAND_QUARTER, .x = spread(2560), .y = steps(8, 100), .z = spread(2560)},
    {.pattern = 23, .model = MODEL_OCTAHEDRON, .type = 13, .size = 10, .radius = 100, .hp = 100,
     .yaw = YawRule::RAND_QUARTER},
    {.pattern = 24, .model = MODEL_SPHERE, .type = 33, .size = 2, .radius = 20, .hp = 10, .speed = 5,
     .yaw = YawRule::RAND_QUARTER, .formation = Formation::RING, .fx = 9600},
    {.pattern = 25, .model = MODEL_CUBE, .type = 24, .size = 2, .radius = 20, .hp = 8, .speed = 5,
     .yaw = YawRule::RAND_QUARTER, .formation = Formation::RING_HALF, .fx = 9600},
    {.pattern = 26, .model = MODEL_OCTAHEDRON, .type = 4, .size = 15, .radius = 300, .hp = 500, .speed = 5},
    {.pattern = 27, .model = MODEL_SPHERE, .type = 33, .size = 1, .radius = 20, .hp = 5, .speed = 5,
     .yaw = YawRule::RAND_QUARTER, .x = spread(256), .z = spread(256)},
    {.pattern = 31, .model = MODEL_FISH, .type = 41, .size = 2, .radius = 20, .hp = 30, .speed = 5,
     .yaw = YawRule::RAND_QUARTER, .x = spread(6400), .z = spread(6400)},
    {.pattern = 32, .model = MODEL_BEE, .type = 42, .size = 1, .radius = 20, .hp = 10, .speed = 50,
     .yaw = YawRule::PLAYER_TO_CENTRE, .x = spread(2560), .y = spread(600), .z = spread(2560)},
    {.pattern = 33, .model = MODEL_SPHERE, .entry = 1, .type = 43, .size = 2, .radius = 20, .hp = 3, .speed = 20,
     .yaw = YawRule::SLOT_TURN},
    {.pattern = 34, .model = MODEL_SPIDER, .entry = 1, .type = 44, .size = 2, .radius = 20, .hp = 8, .speed = 25,
     .yaw = YawRule::RAND_QUARTER},
    {.pattern = 41, .model = MODEL_SPHERE, .entry = 1, .type = 51, .size = 2, .radius = 15, .hp = 1, .speed = 20,
     .speed_random = 5, .yaw = YawRule::SIN_RANDOM, .pitch = PitchRule::SIN_RANDOM, .start_timer = 100},
    {.pattern = 42, .model = MODEL_BOMB, .entry = 1, .type = 52, .size = 1, .radius = 15, .hp = 1, .speed = 20,
     .speed_random = 5, .yaw = YawRule::SIN_RANDOM, .start_timer = 100},
    {.pattern = 43, .model = MODEL_SPHERE, .entry = 1, .type = 53, .size = 3, .radius = 15, .hp = 5, .speed = 20,
     .speed_random = 5, .yaw = YawRule::SIN_RANDOM, .pitch = PitchRule::SIN_RANDOM, .start_timer = 100},
    {.pattern = 44, .model = MODEL_FLY, .type = 54, .size = 1, .radius = 20, .hp = 6, .speed = 50,
     .yaw = YawRule::RAND_QUARTER},
    {.pattern = 45, .model = MODEL_WHEEL_B, .type = 55, .size = 10, .radius = 400, .hp = 50, .speed = 50,
     .yaw = YawRule::RAND_QUARTER},
    {.pattern = 46, .model = MODEL_CUBE, .type = 56, .size = 5, .radius = 200, .hp = 100,
     .yaw = YawRule::RAND_QUARTER},
    {.pattern = 61, .model = MODEL_CUBE, .entry = 1, .type = 61, .size = 2, .radius = 15, .hp = 10000, .speed = 20,
     .yaw = YawRule::GROUP_YAW, .start_timer = 100},
    {.pattern = 62, .model = MODEL_OCTAHEDRON, .type = 62, .size = 4, .radius = 40, .hp = 3, .speed = 100,
     .yaw = YawRule::TOWARD_PLAYER, .formation = Formation::LINE, .fx = 512},
    {.pattern = 63, .model = MODEL_FLY, .type = 63, .size = 4, .radius = 40, .hp = 2, .speed = 50,
     .yaw = YawRule::TOWARD_PLAYER, .formation = Formation::LINE, .fz = -400},
    {.pattern = 64, .model = MODEL_OCTAHEDRON, .type = 64, .size = 4, .radius = 40, .hp = 2, .speed = 100,
     .yaw = YawRule::RAND_QUARTER, .origin = Origin::PLAYER, .y = fixed(500),
     .formation = Formation::RING_REVERSED, .fx = 6400},

    // One-shot patterns: emitters and markers, drawn with the cube at size 0.
    {.pattern = 100, .release = Release::ONE, .type = 100, .radius = -1000, .yaw = YawRule::FIXED,
     .yaw_value = HALF_PI, .origin = Origin::BOSS, .hp_source = HpSource::BOSS},
    {.pattern = 101, .release = Release::ONE, .type = 101, .yaw = YawRule::BOSS_HEADING, .origin = Origin::BOSS,
     .x = steps(9, -100, 400), .y = steps(9, -100), .z = steps(9, -100, 400)},
    {.pattern = 102, .release = Release::ONE, .type = 102, .yaw = YawRule::BOSS_HEADING, .yaw_value = HALF_PI,
     .origin = Origin::BOSS, .x = steps(5, -100, 800), .y = steps(5, -100, 800), .z = steps(5, -100, 800)},
    {.pattern = 103, .release = Release::ONE, .type = 103, .yaw = YawRule::RAND_QUARTER, .origin = Origin::BOSS},
    {.pattern = 104, .release = Release::ONE, .type = 104, .yaw = YawRule::RAND_QUARTER},
    {.pattern = 105, .release = Release::ONE, .type = 105, .yaw = YawRule::NEG_BOSS_HEADING,
     .pitch = PitchRule::GROUP},
    {.pattern = 106, .release = Release::ONE, .type = 106, .yaw = YawRule::NEG_BOSS_HEADING,
     .pitch = PitchRule::GROUP, .x = steps(8, -200, 800), .z = steps(8, -200, 800)},
    {.pattern = 107, .release = Release::ONE, .type = 107, .yaw = YawRule::NEG_BOSS_HEADING,
     .pitch = PitchRule::BOSS},
    {.pattern = 108, .release = Release::ONE, .type = 108, .yaw = YawRule::NEG_BOSS_HEADING,
     .pitch = PitchRule::GROUP},
    {.pattern = 109, .release = Release::ONE, .type = 109, .yaw = YawRule::NEG_BOSS_HEADING,
     .pitch = PitchRule::BOSS},
    {.pattern = 110, .release = Release::ONE, .type = 110, .yaw = YawRule::NEG_BOSS_HEADING,
     .pitch = PitchRule::BOSS},
    {.pattern = 111, .release = Release::ONE, .type = 111, .yaw = YawRule::NEG_BOSS_HEADING,
     .pitch = PitchRule::BOSS},
    {.pattern = 113, .release = Release::EVERY_FREE, .type = 113},
    {.pattern = 114, .release = Release::ONE, .type = 114, .yaw = YawRule::NEG_BOSS_HEADING,
     .pitch = PitchRule::BOSS},
    {.pattern = 115, .release = Release::ONE, .type = 115, .yaw = YawRule::GROUP_YAW, .pitch = PitchRule::BOSS},
    {.pattern = 116, .release = Release::ONE, .type = 116, .yaw = YawRule::GROUP_YAW},
    {.pattern = 117, .release = Release::ONE, .type = 117, .yaw = YawRule::GROUP_YAW, .pitch = PitchRule::GROUP},
    {.pattern = 118, .release = Release::ONE, .type = 118, .yaw = YawRule::GROUP_YAW, .pitch = PitchRule::GROUP},
    {.pattern = 119, .release = Release::ONE, .type = 119, .yaw = YawRule::GROUP_YAW, .pitch = PitchRule::GROUP},
    {.pattern = 120, .release = Release::ONE, .type = 120, .yaw = YawRule::GROUP_YAW},
    {.pattern = 121, .release = Release::ONE, .type = 121, .yaw = YawRule::GROUP_YAW},
    {.pattern = 200, .release = Release::PART_SLOTS, .type = 200, .radius = -100000, .yaw = YawRule::RAND_QUARTER,
     .origin = Origin::BOSS_PART, .hp_source = HpSource::BOSS_PART},
};

// One more than the highest pattern number a row may use; it sizes the lookup below.
constexpr int PATTERN_NUMBERS = 256;

// Pattern number -> row index + 1 (0 = no such pattern).
constexpr std::array<uint8_t, PATTERN_NUMBERS> make_pattern_index() {
    std::array<uint8_t, PATTERN_NUMBERS> index{};
    // The stored value is one above the row index so that the zero fill can mean an absent
    // pattern. It is a byte, so the table can hold at most 255 rows. If two rows shared a number,
    // the later one would win.
    for (size_t i = 0; i < std::size(PATTERNS); ++i) index[PATTERNS[i].pattern] = static_cast<uint8_t>(i + 1);
    return index;
}
// Built while compiling, so a row numbered past the end of the array stops the build instead of
// writing out of bounds.
constexpr std::array<uint8_t, PATTERN_NUMBERS> PATTERN_INDEX = make_pattern_index();

// The range test comes first because the number indexes the array directly. A number inside the
// range but without a row, such as 7, also gives null.
const PatternRow* find_pattern(int pattern) {
    if (pattern < 0 || pattern >= PATTERN_NUMBERS || PATTERN_INDEX[pattern] == 0) return nullptr;
    return &PATTERNS[PATTERN_INDEX[pattern] - 1];
}

// Lets the callers read boss fields without a null test. The stand-by boss is static, so the
// reference stays valid after the return, and with no boss present they get a default-built Boss's
// values.
const Boss& boss_or_none() {
    static const Boss NO_BOSS{};
    const Boss* b = current_boss();
    return b ? *b : NO_BOSS;
}

// A draw from n values is scaled by the step: for steps(4, 100, 1000) a draw of 2 gives 1200.
float axis_value(const AxisRule& a) {
    return a.n > 0 ? a.base + static_cast<float>(random_int(a.n)) * a.step : a.base;
}

// Divides by the count, which cannot be zero here because callers only pass slots below the count.
float ring_angle(Formation f, int slot, int count) {
    switch (f) {
        // The integer division drops the fraction: with a count of 7, slot 1 stands at 51 degrees.
        case Formation::RING: return static_cast<float>(slot * 360 / count) * DEG;
        // Computed in floats, so nothing is cut off: with a count of 8, slot 0 stands at 22.5
        // degrees, midway between the first two places of a plain ring of 8.
        case Formation::RING_HALF: return (static_cast<float>(slot) + 0.5f) * 360.0f / static_cast<float>(count) * DEG;
        case Formation::RING_REVERSED: return static_cast<float>(-slot * 360 / count) * DEG;
        default: return 0;
    }
}

// Adds up three parts in turn: the origin, the random offset on each axis, and the slot's place in
// the formation. A row can therefore combine a scatter with a line or a ring.
Vec3 release_position(const PatternRow& row, const EnemyGroup& g, int slot) {
    Vec3 p = g.centre;
    const Boss& b = boss_or_none();
    switch (row.origin) {
        case Origin::CENTRE: break;
        case Origin::BOSS: p = Vec3(b.pos[0], b.pos[1], b.pos[2]); break;
        case Origin::PLAYER: p = Vec3(g_player.position[0], g_player.position[1], g_player.position[2]); break;
        case Origin::BOSS_PART: {
            // The slot number is used as the part number, so the group's count must not exceed the
            // number of boss parts.
            const BossPart& part = g_boss_parts[slot];
            p = Vec3(part.pos[0], part.pos[1], part.pos[2]);
            break;
        }
    }
    p += Vec3(axis_value(row.x), axis_value(row.y), axis_value(row.z));
    if (row.formation == Formation::LINE) {
        // Slot 0 stays at the origin and the others step away from it: in pattern 62, slot 3 is 3
        // * 512 = 1536 along x.
        p.x += static_cast<float>(slot) * row.fx;
        p.z += static_cast<float>(slot) * row.fz;
    } else if (row.formation != Formation::NONE) {
        float a = ring_angle(row.formation, slot, g.count);
        // Sine goes to x and cosine to z, so angle 0 is the positive z side. Rings read their
        // radius from fx, and fz is not used for them.
        p.x += std::sin(a) * row.fx;
        p.z += std::cos(a) * row.fx;
    }
    return p;
}

// Takes the finished position because aiming at the heroine must start from where the member
// really stands, after its scatter and formation offset.
float release_yaw(const PatternRow& row, const EnemyGroup& g, int slot, Vec3 p) {
    const Boss& b = boss_or_none();
    switch (row.yaw) {
        case YawRule::FIXED: return row.yaw_value;
        case YawRule::TOWARD_PLAYER: return yaw_toward_player(p);
        case YawRule::RAND_QUARTER: return static_cast<float>(random_int(4)) * HALF_PI;
        case YawRule::PLAYER_TO_CENTRE:
            // The direction runs from the heroine to the group's centre and ignores the member's
            // own position, so members released while she stands still share one heading. The
            // angle is measured from the x axis.
            return std::atan2(g.centre.z - g_player.position[2], g.centre.x - g_player.position[0]);
        // With a count of 8, slot 2 gets a quarter turn.
        case YawRule::SLOT_TURN: return static_cast<float>(slot) / static_cast<float>(g.count) * 2 * PI_F;
        // The result lies between -PI and PI, but not evenly: a sine lingers near its extremes, so
        // yaws close to a half turn come up more often than yaws near zero.
        case YawRule::SIN_RANDOM: return std::sin(static_cast<float>(random_int(360)) * DEG) * PI_F;
        case YawRule::GROUP_YAW: return g.yaw;
        // The row's value is added as an offset, which turns pattern 102 a quarter away from the
        // boss's heading. The negated rule below adds none.
        case YawRule::BOSS_HEADING: return static_cast<float>(b.heading) + row.yaw_value;
        case YawRule::NEG_BOSS_HEADING: return -static_cast<float>(b.heading);
    }
    // The cases cover the whole enum and each returns, so this only gives the function a value on
    // its last path.
    return 0;
}

float release_pitch(const PatternRow& row, const EnemyGroup& g) {
    switch (row.pitch) {
        case PitchRule::ZERO: return 0;
        // The angle is drawn from -60 degrees up to 119, so the sine runs from about -0.87 to 1
        // and the pitch leans toward positive values.
        case PitchRule::SIN_RANDOM: return std::sin(static_cast<float>(random_int(180) - 60) * DEG) * PI_F;
        case PitchRule::GROUP: return g.pitch;
        case PitchRule::BOSS: return boss_or_none().pitch;
    }
    return 0;
}

// Overwrites the whole working state of the slot. The order matters: position before yaw, both
// before the spawn copies, and the general reset before the row's timer, harmful flag and pitch.
void release_member(EnemyGroup& g, int slot, const PatternRow& row) {
    // Model and entry mode belong to the group, not the member, so they are written again with
    // each release and hold for the members already out.
    g.model = row.model;
    g.entry_mode = row.entry;
    Enemy& e = g.members[slot];
    e.type = row.type;
    e.size = row.size;
    e.radius = row.radius;
    e.hp = row.hp;
    e.hp_max = row.hp;
    // Replaces the row's hp set just above. With no boss present the values come from the default
    // boss.
    if (row.hp_source == HpSource::BOSS) {
        e.hp = boss_or_none().hp;
        e.hp_max = boss_or_none().hp_max;
    } else if (row.hp_source == HpSource::BOSS_PART) {
        e.hp = g_boss_parts[slot].hp;
        e.hp_max = g_boss_parts[slot].hp_max;
    }
    e.position = release_position(row, g, slot);
    // The random part is a whole number on top of the base, so pattern 11, with 10 and 10, starts
    // at 10 or faster. Rows without it draw no random number.
    e.speed = row.speed + (row.speed_random > 0 ? static_cast<float>(random_int(row.speed_random)) : 0.0f);
    e.yaw = release_yaw(row, g, slot, e.position);

    // From here the slot counts as taken, and the next search for a free one passes over it.
    e.alive = ENEMY_APPEARING;
    e.timer = 0;
    e.dying = 0;
    e.lock_state = 0;
    e.hit_kind = HIT_NONE;
    e.reaction_timer = 0;
    e.step_timer = 0;
    e.harmful = 0;
    e.pitch = 0;
    e.anim_time = 0;
    e.screen = Vec3(0, 0, 0);
    e.player_distance = 0;
    // These copies need the final yaw, position and hp. With the previous position equal to the
    // new one, the member does not seem to have jumped from where the slot's last user was.
    e.spawn_yaw = e.yaw;
    e.spawn_position = e.position;
    e.previous_position = e.position;
    e.hp_seen = e.hp;

    // Comes after the reset to zero, which would otherwise wipe out the row's values.
    e.timer = row.start_timer;
    e.harmful = row.harmful;
    e.pitch = release_pitch(row, g);
}

// Both tests are needed: a slot marked empty whose dying value is not yet zero must not be reused.
bool slot_free(const Enemy& e) { return e.alive == ENEMY_EMPTY && e.dying == 0; }

// Takes the lowest free slot, so a slot freed early may be filled again before higher ones. When
// none is free, nothing is released and that turn is lost.
void release_first_free(EnemyGroup& g, const PatternRow& row) {
    for (int slot = 0; slot < g.count; ++slot) {
        if (slot_free(g.members[slot])) {
            release_member(g, slot, row);
            return;
        }
    }
}

// Fills the free slots from first up to the group's count and leaves the taken ones untouched.
void release_every_free(EnemyGroup& g, const PatternRow& row, int first) {
    for (int slot = first; slot < g.count; ++slot)
        if (slot_free(g.members[slot])) release_member(g, slot, row);
}

}  // namespace

// A pattern number without a row leaves the group alone.
void run_spawn_pattern(EnemyGroup& g) {
    const PatternRow* row = find_pattern(g.pattern);
    if (!row) return;
    if (row->release == Release::TIMED) {
        // Fires on timers 1, 5, 9 and so on below four times the count, which makes exactly as
        // many turns as the count: with 5 members they are 1, 5, 9, 13 and 17.
        if (g.timer < 4 * g.count && g.timer % 4 == 1) release_first_free(g, *row);
        return;
    }
    // One-shot rows act on this single frame; if the group is not run with its timer at 1, they
    // release nothing.
    if (g.timer != 1) return;
    switch (row->release) {
        case Release::ONE: release_first_free(g, *row); break;
        case Release::EVERY_FREE: release_every_free(g, *row, 0); break;
        // Starts at slot 1, so slot 0, and with it boss part 0, gets no member from this pattern.
        case Release::PART_SLOTS: release_every_free(g, *row, 1); break;
        // Already handled by the early return above; it is listed so that the switch names each
        // release kind.
        case Release::TIMED: break;
    }
}
