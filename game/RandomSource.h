#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Uniform reals in [0, 1). Each draw reseeds from the monotonic clock, unless a test has scripted
// the draws. A scripted draw outside [0, 1) is one the clock never gives, and the game's mappings
// may index past the grid with it: it throws std::out_of_range naming the value.
class TRandomSource {
public:
    double Draw();
    // A list of draws, after which the clock takes over again.
    void Script(std::vector<double> draws);
    // Every draw from now on comes from `next`, each checked as it is drawn.
    void Script(std::function<double()> next);
    std::size_t ScriptedDrawsLeft() const { return script.size() - scriptPos; }

private:
    std::vector<double> script;
    std::size_t scriptPos = 0;
    std::function<double()> generator;
};

// A uniform real in [0, 1) from a 32-bit seed.
double UniformFromSeed(std::uint32_t seed);
// k = 100·u rounded half to even, then k mod 8 (a column or a row) or k mod 4 (a direction).
std::int32_t DrawnIndex(double u, std::int32_t modulus);
