#pragma once
#include <nlohmann/json.hpp>

namespace ms {

class Scene;

// What the player hears: "sfx" (the effects started since the previous dump, by clip name) and
// "music" ({"track", "playing", "volume", "pitch"}).
void DumpAudio(Scene& scene, nlohmann::ordered_json& j);

} // namespace ms
