#pragma once
// The random numbers of a game that is not the real one: the simulated game
// on Linux and the script checker's stand-in game draw them from a seeded
// sequence (splitmix64), the same from a seed on every machine, and pick in
// a range as the game's random natives do. A test seeds the sequence, or
// fixes it at one fraction of the range.
#include <algorithm>
#include <cstdint>
#include <optional>

namespace platform {

class RandomSequence {
public:
    static constexpr std::uint64_t kDefaultSeed = 1;

    explicit RandomSequence(std::uint64_t seed = kDefaultSeed) : state_(seed) {}

    // From here on the sequence of the seed.
    void Seed(std::uint64_t seed) {
        state_ = seed;
        fixed_.reset();
    }
    // From here on every draw is `fraction` (0 to 1) of its range.
    void Fix(double fraction) { fixed_ = fraction; }

    // A fraction from 0 up to 1, 1 left out (unless fixed at 1).
    double Next() {
        if (fixed_)
            return *fixed_;
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

    // As the game's random natives: an int from low up to high, high left
    // out (low when high is not above it; the range may be wider than an
    // int); a float from low to high.
    int Int(int low, int high) {
        if (high <= low)
            return low;
        const std::int64_t span = std::int64_t{high} - low;
        const std::int64_t pick =
            low + static_cast<std::int64_t>(Next() * static_cast<double>(span));
        return static_cast<int>(std::min(pick, std::int64_t{high} - 1));
    }
    float Float(float low, float high) { return low + static_cast<float>(Next()) * (high - low); }

private:
    std::uint64_t state_;
    std::optional<double> fixed_;
};

} // namespace platform
