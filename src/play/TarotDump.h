#pragma once
#include <nlohmann/json.hpp>

namespace ms {

class Scene;

// The tarot reader's part of the state line: "tarot" with "next" (the next tarot challenge's name,
// "None" once only plain readings are left), "price" (what the next reading costs), "showingReward"
// (a rune reward lies on her cloth), "onOffer" (a reading is for sale on her card), "faceUp" and "card"
// (the name key of the card lying face up, or null).
void DumpTarot(Scene& scene, nlohmann::ordered_json& j);

} // namespace ms
