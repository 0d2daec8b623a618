#pragma once
#include <string>
#include <vector>

namespace ms::sound {

// The game's sound effects, each made from noise, resonances and plucked strings by its own small
// recipe, the same samples on every build.
struct Effect {
    std::string name; // the clip name the game plays
    std::vector<float> samples;
    bool loops = false; // made to repeat without a seam
};

inline constexpr int kEffectRate = 44100;

// Every effect.
std::vector<std::string> EffectNames();
// The effect of that name, or an empty one when there is none.
Effect MakeEffect(const std::string& name);

} // namespace ms::sound
