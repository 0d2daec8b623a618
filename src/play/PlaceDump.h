#pragma once
#include <nlohmann/json.hpp>

namespace ms {

class Scene;

// The saloon's part of the state line: "locationChanging", "slot" (the casino's slot machine: spinning,
// and its wheels' symbols), "settings" (MusicOn, SFXOn, VibrationOn, language), "credits" (shown) and
// "toast" (the achievement being announced, or null).
void DumpPlaces(Scene& scene, nlohmann::ordered_json& j);

} // namespace ms
