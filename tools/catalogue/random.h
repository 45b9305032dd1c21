#pragma once

#include <cstdint>

namespace duxo::tools {

// Small fixed-seed generator (splitmix64): the catalogue must come out byte for byte the same.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t m_state;
};

// Stable seed from a name, so every texture has its own but repeatable pattern.
inline std::uint64_t seedOf(const char* text, std::uint64_t salt = 0)
{
    std::uint64_t h = 1469598103934665603ull ^ salt;
    for (; *text; ++text)
        h = (h ^ std::uint8_t(*text)) * 1099511628211ull;
    return h;
}

} // namespace duxo::tools
