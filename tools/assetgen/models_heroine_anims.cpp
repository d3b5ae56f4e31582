// The heroine's 22 animations. Every one loops (the game wraps the play position at the length);
// the game plays them at 0.75 frames per frame and restarts the attacks, rolls and dying at 0.
//
// Angles in degrees, rotations about x then y then z. She faces -z, so:
//  leg/arm x > 0 swings forward; knee x < 0 bends back; spine/chest/root x < 0 leans forward;
//  y > 0 turns toward her right; an arm posed R(a, t, 0) points a degrees up from hanging
//  (90 = straight ahead) and t degrees round to her right; rod x = 180 lays the rod along the arm.
#include <cmath>

#include "models_heroine.h"
#include "models_rig.h"

namespace bake::mdl {

namespace {

// Poses the heroine's skeleton as a function of time and samples these poses into animation clips.
// A variant number picks a row of the clip table, and heroine_animation hands its length, step and
// pose function to sample_animation. Looping motion is driven by the phase, which goes from 0 to 1
// over a clip, while one-shot motion such as swings and dying is keyed on frame numbers. Pose
// functions build on each other and rely on repeated p.r and p.t calls for a joint adding up, so a
// later call refines an earlier pose instead of replacing it.
struct Clip {
    const char* name;
    float length;
    float step;
    void (*pose)(Pose&, float frame, float phase);
};

void breathe(Pose& p, float ph, float amount = 1.0f) {
    p.r("chest", -1.5f * amount * wave(ph), 0, 0);
    // Each tail joint lags the one before by a tenth of a cycle and swings 2 degrees wider, so a
    // wave seems to run down to the tip. The amount argument scales only the chest.
    p.r("tail2", 0, 12.0f * wave(ph, 1, 0.1f), 0);
    p.r("tail3", 0, 14.0f * wave(ph, 1, 0.2f), 0);
    p.r("tail4", 0, 16.0f * wave(ph, 1, 0.3f), 0);
}

void legs_stride(Pose& p, float ph, float swing, float bend) {
    float s = wave(ph);
    p.r("legL", swing * s, 0, 0);
    p.r("legR", -swing * s, 0, 0);
    // The quarter-cycle offset puts the strongest knee bend where the thigh passes through the
    // middle of its swing, and the two knees are half a cycle apart. Keeping only the positive
    // half means a knee never gets straighter than -8 degrees; in walk it ranges from -8 to -63.
    p.r("kneeL", -8.0f - bend * std::fmax(0.0f, wave(ph, 1, 0.25f)), 0, 0);
    p.r("kneeR", -8.0f - bend * std::fmax(0.0f, wave(ph, 1, 0.75f)), 0, 0);
    p.r("footL", 0.3f * bend * std::fmax(0.0f, -s), 0, 0);
    p.r("footR", 0.3f * bend * std::fmax(0.0f, s), 0, 0);
}

void stand(Pose& p, float, float ph) {
    breathe(p, ph);
    p.t("root", {0, 0.05f * wave(ph, 2), 0});
    p.r("head", 2.5f * wave(ph, 1, 0.25f), 3.0f * wave(ph, 1, 0.6f), 0);
    p.r("armL", 0, 0, 7.0f + 2.0f * wave(ph));
    p.r("armR", 12, 0, -6.0f - 2.0f * wave(ph));
    p.r("elbowR", 18, 0, 0);
    p.r("elbowL", 10, 0, 0);
    // Only the positive half of the wave is used, so an ear flicks one way and then rests. The
    // different offsets keep the two ears out of step.
    p.r("earL", 0, 0, -5.0f * std::fmax(0.0f, wave(ph, 3, 0.1f)));
    p.r("earR", 0, 0, 5.0f * std::fmax(0.0f, wave(ph, 3, 0.6f)));
}

void walk(Pose& p, float, float ph) {
    legs_stride(p, ph, 42, 55);
    float s = wave(ph);
    // Two bobs per cycle, one for each step of the two legs.
    p.t("root", {0, 0.25f * wave(ph, 2, 0.25f), 0});
    p.r("root", -7, 0, 0);
    p.r("chest", -5, 9.0f * s, 0);
    // The left arm swings against the left leg, which gets +42 * s. The right arm moves less,
    // between -10 and 30 degrees, as it carries the rod.
    p.r("armL", -35.0f * s, 0, 10);
    p.r("elbowL", 55, 0, 0);
    p.r("armR", 10.0f + 20.0f * s, 0, -10);
    p.r("elbowR", 40, 0, 0);
    // Turns the head against the chest's 9 degrees, so that only 4 of them reach her gaze.
    p.r("head", 4, -5.0f * s, 0);
    p.r("cape", -18.0f - 6.0f * wave(ph, 2), 0, 0);
    p.r("tail2", 0, 18.0f * wave(ph, 1, 0.2f), 0);
    p.r("tail3", 0, 20.0f * wave(ph, 1, 0.35f), 0);
    p.r("earL", -8.0f * wave(ph, 2), 0, 0);
    p.r("earR", -8.0f * wave(ph, 2), 0, 0);
}

void roll(Pose& p, float, float ph) {
    // One whole forward turn per loop, so the end matches the start. With 12 frames and a step of
    // 1 each sample turns 30 degrees; a step wide enough to reach 180 would leave the direction of
    // the turn ambiguous between samples.
    p.r("root", -360.0f * ph, 0, 0);
    p.r("legL", 85, 0, 0);
    p.r("legR", 85, 0, 0);
    p.r("kneeL", -125, 0, 0);
    p.r("kneeR", -125, 0, 0);
    p.r("armL", 60, 0, 15);
    p.r("armR", 60, 0, -15);
    p.r("elbowL", 70, 0, 0);
    p.r("elbowR", 70, 0, 0);
    p.r("head", -30, 0, 0);
    p.r("chest", -20, 0, 0);
    p.r("cape", 30, 0, 0);
}

void fall(Pose& p, float, float ph) {
    p.r("root", -6, 0, 0);
    p.r("armL", 40, 0, 50.0f + 10.0f * wave(ph));
    // The half-cycle offset makes one arm rise while the other sinks.
    p.r("armR", 40, 0, -50.0f - 10.0f * wave(ph, 1, 0.5f));
    p.r("elbowL", 30, 0, 0);
    p.r("elbowR", 30, 0, 0);
    p.r("legL", 28, 0, 0);
    p.r("kneeL", -45, 0, 0);
    p.r("legR", -10, 0, 0);
    p.r("kneeR", -25.0f + 10.0f * wave(ph), 0, 0);
    p.r("cape", -35.0f + 6.0f * wave(ph, 2), 0, 0);
    p.r("earL", 0, 0, -15);
    p.r("earR", 0, 0, 15);
    p.r("head", 8, 0, 0);
    breathe(p, ph);
}

// The four swings: the rod laid along a straight right arm, swept as the combo trail runs.
void swing_common(Pose& p) {
    p.r("rod", 180, 0, 0);
    p.r("elbowR", 8, 0, 0);
}

void attack1(Pose& p, float t, float) {  // rising sweep from behind, round her right, up to the front
    swing_common(p);
    // The arm goes from nearly straight behind (170) round her right to 40 degrees on her left,
    // rising from 55 to 160. Chest and spine add a twist from +50 to -45 on top. The last key is
    // at frame 10, so the remaining frames of the clip hold the end pose.
    p.r("armR", key(t, {{0, 55}, {10, 160}}), key(t, {{0, 170}, {10, -40}}), 0);
    p.r("chest", key(t, {{0, 5}, {10, -8}}), key(t, {{0, 35}, {10, -30}}), 0);
    p.r("spine", 0, key(t, {{0, 15}, {10, -15}}), 0);
    p.r("armL", 40, 0, 30);
    p.r("legL", 22, 0, 0);
    p.r("legR", -18, 0, 0);
    p.r("kneeL", -20, 0, 0);
    p.r("kneeR", -15, 0, 0);
    p.r("cape", key(t, {{0, -10}, {10, -35}}), 0, 0);
}

void attack2(Pose& p, float t, float) {  // flat backhand from behind-left round to the front-right
    swing_common(p);
    // At a steady height of 100 degrees, the arm sweeps the other way from attack1, and the chest
    // and spine turn with it from -65 to +60.
    p.r("armR", 100, key(t, {{0, -165}, {10, 45}}), 0);
    p.r("chest", -4, key(t, {{0, -45}, {10, 40}}), 0);
    p.r("spine", 0, key(t, {{0, -20}, {10, 20}}), 0);
    p.r("armL", 30, 0, 45);
    p.r("legR", 22, 0, 0);
    p.r("legL", -18, 0, 0);
    p.r("kneeR", -20, 0, 0);
    p.r("kneeL", -15, 0, 0);
    p.r("cape", -30, key(t, {{0, 20}, {10, -20}}), 0);
}

void attack3(Pose& p, float t, float) {  // a low spinning sweep: one whole turn to her right
    swing_common(p);
    // The 360 degrees are complete at frame 11, which leaves her facing forward again, so the held
    // pose and attack3_wait need no turn of their own.
    p.r("root", -12, key(t, {{0, 0}, {11, 360}}), 0);
    p.t("root", {0, -0.9f, 0});
    p.r("armR", 62, 0, 0);
    p.r("armL", 35, 0, 60);
    p.r("legL", 40, 0, 0);
    p.r("legR", 15, 0, 0);
    p.r("kneeL", -60, 0, 0);
    p.r("kneeR", -50, 0, 0);
    p.r("footL", 25, 0, 0);
    p.r("cape", -45, 0, 0);
}

void attack4(Pose& p, float t, float) {  // leaping uppercut: from low in front, up and over her head
    swing_common(p);
    // Passing 180 carries the rod beyond straight up and 20 degrees over behind her head. The legs
    // are tucked by frame 8, ahead of the arm at 12.
    p.r("armR", key(t, {{0, 8}, {12, 200}}), 0, 0);
    p.r("armL", key(t, {{0, 30}, {12, 150}}), 0, 20);
    p.r("chest", key(t, {{0, -20}, {12, 22}}), 0, 0);
    p.r("root", key(t, {{0, -10}, {12, 12}}), 0, 0);
    p.r("legL", key(t, {{0, 10}, {8, 70}}), 0, 0);
    p.r("kneeL", key(t, {{0, -30}, {8, -100}}), 0, 0);
    p.r("legR", key(t, {{0, 20}, {8, 35}}), 0, 0);
    p.r("kneeR", key(t, {{0, -20}, {8, -60}}), 0, 0);
    p.r("head", key(t, {{0, -10}, {12, 15}}), 0, 0);
    p.r("cape", key(t, {{0, -10}, {12, 40}}), 0, 0);
}

// A wait holds the end of its swing and breathes.
void attack1_wait(Pose& p, float t, float ph) { attack1(p, 14, 0); breathe(p, ph, 2); p.r("armR", -5.0f * std::fmin(1.0f, t / 20), 0, 0); }
// Frame 14 lies past the swing's last key, which freezes it in its end pose. The arm then sinks
// from 100 to 92 degrees over the first 20 frames and stays there; at t = 10 it has dropped by 4.
void attack2_wait(Pose& p, float t, float ph) { attack2(p, 14, 0); breathe(p, ph, 2); p.r("armR", -8.0f * std::fmin(1.0f, t / 20), 0, 0); }
// The bob comes on top of the crouch of -0.9 set by attack3, so her height varies between -1.0 and
// -0.8.
void attack3_wait(Pose& p, float, float ph) { attack3(p, 14, 0); breathe(p, ph, 2); p.t("root", {0, 0.1f * wave(ph), 0}); }

// Walking forward while the rod aims round to one side (her right for y > 0) and shoots.
void walk_aiming(Pose& p, float ph, float twist, float arm_turn) {
    legs_stride(p, ph, 30, 40);
    p.t("root", {0, 0.18f * wave(ph, 2, 0.25f), 0});
    // The shares 0.45 and 0.55 add up to the full twist at the shoulders, and arm_turn comes on
    // top. The head turns a further 0.6 of the twist to look along the shot.
    p.r("spine", 0, twist * 0.45f, 0);
    p.r("chest", 0, twist * 0.55f, 0);
    p.r("head", 0, twist * 0.6f, 0);
    p.r("armR", 90.0f + 3.0f * wave(ph, 4), arm_turn, 0);
    p.r("rod", 180, 0, 0);
    p.r("armL", 25, 0, 25);
    p.r("elbowL", 40, 0, 0);
    p.r("cape", -15, 0, 0);
    breathe(p, ph);
}
// The shoulders turn 80 degrees and the arm 100 more, 180 in all, so the rod points straight
// behind her while the legs keep walking forward.
void walk_shot_back(Pose& p, float, float ph) { walk_aiming(p, ph, 80, 100); }
// 45 + 45 aims 90 degrees round to her right, and the negative pair below aims 90 to her left.
void walk_shot_l(Pose& p, float, float ph) { walk_aiming(p, ph, 45, 45); }
void walk_shot_r(Pose& p, float, float ph) { walk_aiming(p, ph, -45, -45); }

void dash(Pose& p, float, float ph) {
    legs_stride(p, ph, 58, 80);
    p.r("root", -24, 0, 0);
    p.t("root", {0, 0.2f * wave(ph, 2, 0.25f), 0});
    p.r("chest", -8, 0, 0);
    // Lifts the face again: root and chest lean her 32 degrees forward, and this leaves the head
    // at 18.
    p.r("head", 14, 0, 0);
    p.r("armL", -50, 0, 18);
    p.r("armR", -40, 0, -18);
    p.r("elbowL", 20, 0, 0);
    p.r("elbowR", 20, 0, 0);
    p.r("cape", -55.0f + 8.0f * wave(ph, 2), 0, 0);
    p.r("earL", -30, 0, 0);
    p.r("earR", -30, 0, 0);
    p.r("tail1", -20, 0, 0);
    p.r("tail3", 0, 20.0f * wave(ph, 2), 0);
}

void dash_stop(Pose& p, float, float ph) {
    p.r("root", 14, 0, 0);
    // Positive z is behind her, so the body sinks and shifts back while the left leg braces out in
    // front.
    p.t("root", {0, -0.8f, 0.3f});
    p.r("legL", 50, 0, 0);
    p.r("kneeL", -15, 0, 0);
    p.r("footL", -20, 0, 0);
    p.r("legR", -25, 0, 0);
    p.r("kneeR", -75, 0, 0);
    p.r("armL", 30, 0, 70.0f + 5.0f * wave(ph, 2));
    p.r("armR", 30, 0, -70.0f - 5.0f * wave(ph, 2));
    p.r("cape", 25, 0, 0);
    p.r("earL", 20, 0, 0);
    p.r("earR", 20, 0, 0);
}

void landing(Pose& p, float, float ph) {
    // One factor scales the drop and the leg bends together, so the feet stay nearly planted while
    // she sinks and rises by 8 percent.
    float d = 1.0f + 0.08f * wave(ph);
    p.t("root", {0, -1.85f * d, 0});
    p.r("root", -14, 0, 0);
    p.r("legL", 60 * d, 0, -4);
    p.r("legR", 60 * d, 0, 4);
    p.r("kneeL", -110 * d, 0, 0);
    p.r("kneeR", -110 * d, 0, 0);
    // Keeps the soles level: root -14, leg 60, knee -110 and foot 64 add up to 0. At the full d of
    // 1.08 they are only about 1 degree off. Change one of them and the others must follow.
    p.r("footL", 64 * d, 0, 0);
    p.r("footR", 64 * d, 0, 0);
    p.r("armL", 35, 0, 30);
    p.r("armR", 35, 0, -30);
    p.r("head", 10, 0, 0);
    p.r("cape", -20, 0, 0);
}

void shot(Pose& p, float, float ph) {
    p.r("armR", 90.0f + 4.0f * wave(ph, 4), 0, 0);
    p.r("rod", 180, 0, 0);
    p.r("chest", 0, -10, 0);
    p.r("armL", 20, 0, 25);
    p.r("elbowL", 30, 0, 0);
    p.r("legL", 15, 0, 0);
    p.r("legR", -12, 0, 0);
    p.r("kneeR", -10, 0, 0);
    breathe(p, ph);
}

// Dying: a recoil, knees buckle, a fall onto her back; lying still from frame 66.
void dying(Pose& p, float t, float) {
    // Positive x tips her backwards, ending at 90 degrees, flat on her back. The move below lowers
    // the root by 5.75 over the same keys so that the body comes down to the ground as it turns.
    p.r("root", key(t, {{0, 0}, {10, 12}, {40, 18}, {62, 90}}), 0, 0);
    p.t("root", {0, key(t, {{0, 0}, {40, -1.2f}, {62, -5.75f}}), key(t, {{0, 0}, {40, 0.3f}, {62, 1.6f}})});
    p.r("chest", key(t, {{0, 0}, {8, 25}, {40, 10}, {62, 5}}), 0, 0);
    // The sideways turn of the head has the latest key of all, at frame 75. Callers that want the
    // final pose must pass a larger frame, as dead2 and stand_up2 do with 100.
    p.r("head", key(t, {{0, 0}, {8, 25}, {40, -15}, {70, 12}}), key(t, {{50, 0}, {75, 25}}), 0);
    p.r("armL", key(t, {{0, 0}, {8, 60}, {40, 20}, {66, 20}}), 0, key(t, {{0, 5}, {8, 45}, {66, 80}}));
    p.r("armR", key(t, {{0, 0}, {8, 60}, {40, 20}, {66, 20}}), 0, -key(t, {{0, 5}, {8, 45}, {66, 75}}));
    p.r("legL", key(t, {{0, 0}, {40, 35}, {62, 10}}), 0, key(t, {{50, 0}, {66, -10}}));
    p.r("legR", key(t, {{0, 0}, {40, 30}, {62, 5}}), 0, key(t, {{50, 0}, {66, 12}}));
    p.r("kneeL", key(t, {{0, 0}, {40, -70}, {62, -20}}), 0, 0);
    p.r("kneeR", key(t, {{0, 0}, {40, -60}, {62, -8}}), 0, 0);
    p.r("rod", 0, 0, key(t, {{40, 0}, {66, 70}}));
    p.r("earL", key(t, {{0, 0}, {66, 30}}), 0, key(t, {{0, 0}, {66, -30}}));
    p.r("earR", key(t, {{0, 0}, {66, 30}}), 0, key(t, {{0, 0}, {66, 30}}));
    p.r("cape", key(t, {{0, 0}, {10, -30}, {62, 40}}), 0, 0);
    p.r("tail2", 0, key(t, {{40, 0}, {66, 40}}), 0);
}
void dieing2(Pose& p, float t, float) { dying(p, t, 0); }
void dead2(Pose& p, float, float ph) {
    // Starts from the finished fall, so this clip continues from the end of dieing2 without a
    // jump; only an ear still twitches.
    dying(p, 100, 0);
    p.r("earL", 0, 0, -3.0f * std::fmax(0.0f, wave(ph, 1)));
}

void blown_off2(Pose& p, float, float ph) {
    p.r("root", 35.0f + 10.0f * wave(ph), 0, 0);
    p.r("armL", 120, 0, 40.0f + 15.0f * wave(ph, 2));
    p.r("armR", 120, 0, -40.0f - 15.0f * wave(ph, 2, 0.5f));
    p.r("legL", 60.0f + 15.0f * wave(ph, 2), 0, 0);
    // The opposite sign makes the legs kick in turn.
    p.r("legR", 40.0f - 15.0f * wave(ph, 2), 0, 0);
    p.r("kneeL", -40, 0, 0);
    p.r("kneeR", -55, 0, 0);
    p.r("head", -15, 0, 0);
    p.r("cape", 45, 0, 0);
    p.r("earL", 30, 0, -10);
    p.r("earR", 30, 0, 10);
    p.r("tail2", 40.0f * wave(ph, 2), 0, 0);
}

// Getting up: from lying on her back, sit up, kneel, stand.
void stand_up2(Pose& p, float t, float) {
    // Weight of the lying pose, fading from 1 to 0 over the first 12 frames. The root's 90 degrees
    // are thus still whole at frame 0 and gone at 12, where the keys below have her sitting.
    float lie = key(t, {{0, 1}, {12, 0}});
    dying(p, 100, 0);
    // The scaling touches whatever is in the pose so far, so it must come after dying and before
    // the getting-up keys, which would otherwise be faded too.
    for (auto& r : p.rot) r *= lie;
    for (auto& m : p.move) m *= lie;
    p.r("root", key(t, {{0, 0}, {12, -30}, {22, -8}, {36, 0}}), 0, 0);
    // Counters the drop in stages, -4.4 sitting, -2.0 kneeling and 0 standing, in time with the
    // leg keys at frames 12, 22 and 36.
    p.t("root", {0, key(t, {{0, 0}, {12, -4.4f}, {22, -2.0f}, {36, 0}}), key(t, {{0, 0}, {12, 1.2f}, {22, 0.3f}, {36, 0}})});
    p.r("legL", key(t, {{0, 0}, {12, 80}, {22, 80}, {36, 0}}), 0, 0);
    p.r("kneeL", key(t, {{0, 0}, {12, -30}, {22, -95}, {36, 0}}), 0, 0);
    p.r("footL", key(t, {{12, 0}, {22, 15}, {36, 0}}), 0, 0);
    p.r("legR", key(t, {{0, 0}, {12, 70}, {22, -15}, {36, 0}}), 0, 0);
    p.r("kneeR", key(t, {{0, 0}, {12, -40}, {22, -120}, {36, 0}}), 0, 0);
    p.r("armL", key(t, {{0, 0}, {12, -20}, {22, 20}, {36, 0}}), 0, key(t, {{12, 20}, {22, 25}, {36, 5}}));
    p.r("armR", key(t, {{0, 0}, {12, -20}, {22, 30}, {36, 0}}), 0, -key(t, {{12, 20}, {22, 25}, {36, 5}}));
    p.r("head", key(t, {{0, 0}, {12, -10}, {30, 5}, {36, 0}}), 0, 0);
}

// The row order is the interface: row 0 is variant 1, so inserting or moving a row renumbers the
// clips after it. Each length is a whole multiple of its step, which lets evenly spaced samples
// land on the last frame.
constexpr Clip CLIPS[] = {
    {"05_00_stand", 120, 4, stand},
    {"05_01_walk", 16, 1, walk},
    {"05_02_roll", 12, 1, roll},
    {"05_03_fall", 20, 2, fall},
    {"06_01_attack1", 24, 1, attack1},
    {"06_01_attack2", 24, 1, attack2},
    {"06_01_attack3", 24, 1, attack3},
    {"06_01_attack4", 24, 1, attack4},
    {"06_01_attack1_wait", 40, 4, attack1_wait},
    {"06_01_attack2_wait", 40, 4, attack2_wait},
    {"06_01_attack3_wait", 40, 4, attack3_wait},
    {"06_01_walk_shot_Back", 20, 1, walk_shot_back},
    {"06_01_walk_shot_L", 20, 1, walk_shot_l},
    {"06_01_walk_shot_R", 20, 1, walk_shot_r},
    {"06_01_dash", 12, 1, dash},
    {"06_01_dash_stop", 20, 2, dash_stop},
    {"06_01_landing", 30, 2, landing},
    {"06_01_shot", 8, 1, shot},
    {"06_01_dieing2", 100, 2, dieing2},
    {"06_01_dead2", 60, 4, dead2},
    {"06_01_blown_off2", 24, 1, blown_off2},
    {"06_01_stand_up2", 36, 2, stand_up2},
};

}  // namespace

// No range check is made: the variant must be 1 to 22, and 0 would read before the table.
// build_heroine calls this only for variants above 0.
const char* heroine_animation_name(int variant) { return CLIPS[variant - 1].name; }

gltf::Animation heroine_animation(int variant, const std::vector<gltf::Joint>& joints) {
    const Clip& c = CLIPS[variant - 1];
    return sample_animation(joints, c.name, c.length, c.step, c.pose);
}

}  // namespace bake::mdl
