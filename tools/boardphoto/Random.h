// SPDX-License-Identifier: MIT
// A small seeded generator whose sequence is the same on every platform, so
// the photograph comes out byte for byte the same each time.
#pragma once

#include <cstdint>

class TRandom {
public:
    explicit TRandom(uint64_t seed) : FState(seed) {}

    uint64_t Next()
    {
        uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }
    float Range(float low, float high) { return low + (high - low) * Unit(); }
    int Below(int count) { return static_cast<int>(Next() % static_cast<uint64_t>(count)); }
    // Roughly normal with mean 0 and deviation 1 (sum of four uniforms).
    float Gauss() { return (Unit() + Unit() + Unit() + Unit() - 2.0f) * 1.7320508f; }

private:
    uint64_t FState;
};
