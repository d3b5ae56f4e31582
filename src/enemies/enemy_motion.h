// Motions several enemy types share: facing, turning, moving forward, falling, following a leader.
#pragma once

#include "core/game_state.h"
#include "enemies/enemy_groups.h"

constexpr float DEG = PI_F / 180;
constexpr float TURN_STEP = PI_F / 200;   // the limited turn, per frame
constexpr float BEE_TURN = PI_F / 100;

Vec3 player_position();
// Yaw that makes forward motion close on the target (the negated direction to it).
float yaw_toward(Vec3 from, Vec3 target);
float yaw_toward_player(Vec3 from);
void face_player(Enemy& e);
void move_forward(Enemy& e, float distance);
// One limited step (TURN_STEP) of `yaw` toward the wanted yaw.
void turn_limited(Enemy& e, float wanted_yaw);
// Steers so that pi - yaw points at the player: BEE_TURN per frame outside a TURN_STEP dead zone.
void turn_like_bee(Enemy& e);
// Falls by k x reaction_timer above g and rests on g; true on the frame it was found below g.
bool ground_gravity(Enemy& e, float g, float k = 1);
// The nearest present member below `slot`, or -1 when the member heads its chain.
int chain_leader(const EnemyGroup& g, int slot);
// Turns toward the leader and closes 1/divisor of the gap to the point `spacing` behind it.
void follow_leader(Enemy& e, const Enemy& leader, float spacing, float divisor);
// The head of a flying chain bobs up and down, pitched with the bob.
void bob_chain_head(Enemy& e);
// A follower in a flying chain: follows at `spacing` (closing a fifth of the gap) and takes its
// leader's height, pitched to look at it.
void fly_after_leader(Enemy& e, const Enemy& leader, float spacing);
