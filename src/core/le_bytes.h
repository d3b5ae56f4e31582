// Little-endian fields of the stored records, whatever the host's byte order.
#pragma once

#include <cstdint>
#include <cstring>

// Packs numbers into bytes by shifting, lowest byte first, so 0x01020304 is stored as 04 03 02 01.
// The signed and floating-point forms all pass through put_u32 and get_u32, which alone decide the
// byte order.
inline void put_u32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline uint32_t get_u32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void put_i32(uint8_t* p, int32_t v) { put_u32(p, static_cast<uint32_t>(v)); }
inline int32_t get_i32(const uint8_t* p) { return static_cast<int32_t>(get_u32(p)); }
inline void put_f32(uint8_t* p, float v) {
    uint32_t u;
    // Copies the bit pattern; a cast would turn 1.5 into 1.
    std::memcpy(&u, &v, 4);
    put_u32(p, u);
}
inline float get_f32(const uint8_t* p) {
    uint32_t u = get_u32(p);
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}
inline void put_f64(uint8_t* p, double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    // Low half first, so all eight bytes run in little-endian order.
    put_u32(p, static_cast<uint32_t>(u));
    put_u32(p + 4, static_cast<uint32_t>(u >> 32));
}
inline double get_f64(const uint8_t* p) {
    uint64_t u = uint64_t(get_u32(p)) | (uint64_t(get_u32(p + 4)) << 32);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}
