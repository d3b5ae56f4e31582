// The stage-2 boss, a giant skeleton risen from the graveyard: its head is the boss record and the
// only piece that takes hits; the body and the arm bones are nine parts posed by a two-bone reach.
#pragma once

enum Stage2BossState {
    SKELETON_INTRO = 1,
    SKELETON_SLAM_RIGHT = 2,
    SKELETON_SLAM_LEFT = 3,
    SKELETON_LOOSE_HEAD = 4,
    SKELETON_RETURN = 5,
    SKELETON_FAST_RIGHT = 6,
    SKELETON_FAST_LEFT = 7,
    SKELETON_LOOSE_HEAD_FAST = 8,
    SKELETON_RETURN_LAST = 9,
    SKELETON_FINAL_SLAMS = 12,
    SKELETON_DEFEATED = 20,
    SKELETON_TIME_UP = 21,
};

// The skeleton's parts in the boss-part table.
enum SkeletonPart {
    SKELETON_BODY = 0,
    RIGHT_HAND = 1,
    RIGHT_FOREARM = 2,
    RIGHT_ELBOW = 3,
    RIGHT_UPPER_ARM = 4,
    LEFT_HAND = 5,
    LEFT_FOREARM = 6,
    LEFT_ELBOW = 7,
    LEFT_UPPER_ARM = 8,
    SKELETON_PARTS = 9,
};

// What the stage's description needs of its boss.
constexpr int STAGE2_BOSS_INDEX = 1;
constexpr int STAGE2_BOSS_APPEAR_FRAME = 10500;
constexpr float STAGE2_BOSS_BASE_SCALE = 10;
constexpr float SKELETON_BONE = 4000;   // upper arm and forearm alike

// Appearance check, drawing of the head and the live parts, the TIME UP trigger, then the pending sound.
void draw_boss_stage_2();
// The state tests in their fixed order, then the player distance.
void update_boss_stage_2();

// The per-frame pose of body, head and arms: nod, turn, head on the neck, arm sockets, the two-bone
// reach of each arm with the hands drawn back toward their rest points, and the walk.
void update_skeleton();
// Where the head sits on the neck for the body as it stands.
void skeleton_neck_point(float out[3]);
