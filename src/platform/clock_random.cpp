// Local date and time, and the one seeded random generator.
#include <ctime>

#include "platform/kit.h"

namespace {

// xoshiro128**: small, fast, and the same sequence on every machine for a given seed.
uint32_t g_state[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x6A09E667u};

uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t next_u32() {
    uint32_t result = rotl(g_state[1] * 5, 7) * 9;
    uint32_t t = g_state[1] << 9;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = rotl(g_state[3], 11);
    return result;
}

uint32_t splitmix(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

void seed_random(uint32_t seed) {
    for (uint32_t& s : g_state) s = splitmix(seed);
    if ((g_state[0] | g_state[1] | g_state[2] | g_state[3]) == 0) g_state[0] = 1;
}

int random_int(int n) {
    if (n <= 0) return 0;
    // Rejection keeps every value of 0..n equally likely.
    uint32_t range = static_cast<uint32_t>(n) + 1u;
    uint32_t limit = UINT32_MAX - UINT32_MAX % range;
    uint32_t v;
    do v = next_u32(); while (v >= limit);
    return static_cast<int>(v % range);
}

DateTime local_date_time() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
