#pragma once
#include "engine/Platform.h"
#include "engine/Scene.h"

#include <memory>

namespace ms {

// Builds the saloon's poker table with every object and manager of the game.
std::unique_ptr<Scene> BuildTableScene(Platform& platform);

} // namespace ms
