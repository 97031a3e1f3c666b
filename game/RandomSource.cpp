/*
 * Supplies the game's random draws. A draw comes from the scripted list while that lasts, then
 * from the generator if one is set, and otherwise from the clock, whose reading is mixed into a
 * real in [0, 1).
 */
#include "game/RandomSource.h"

#include <chrono>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace {

// In nanoseconds whatever the clock's own period, so that draws a few nanoseconds apart differ.
std::uint32_t ClockSeed() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::uint32_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

double Checked(double draw) {
    // Negating the whole range test makes NaN fail as well.
    if (!(draw >= 0.0 && draw < 1.0)) {
        std::ostringstream message;
        message << "scripted draw " << std::setprecision(17) << draw << " lies outside [0, 1)";
        throw std::out_of_range(message.str());
    }
    return draw;
}

} // namespace

double UniformFromSeed(std::uint32_t seed) {
    // SplitMix64's finaliser: seeds a few nanoseconds apart still give unrelated draws.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fill a double's precision exactly, so the largest result is 1 - 2^-53, never
    // 1.
    return double(z >> 11) * 0x1.0p-53;
}

std::int32_t DrawnIndex(double u, std::int32_t modulus) {
    // For u = 0.125, 12.5 rounds to 12, and 12 % 8 gives 4.
    return std::int32_t(std::nearbyint(100.0 * u)) % modulus;
}

double TRandomSource::Draw() {
    if (scriptPos < script.size())
        return script[scriptPos++];
    if (generator)
        return Checked(generator());
    return UniformFromSeed(ClockSeed());
}

void TRandomSource::Script(std::vector<double> draws) {
    // Checked before the move, so a bad draw throws with the former script intact.
    for (double draw : draws)
        Checked(draw);
    script = std::move(draws);
    scriptPos = 0;
}

void TRandomSource::Script(std::function<double()> next) {
    generator = std::move(next);
}
