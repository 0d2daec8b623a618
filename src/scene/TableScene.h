#pragma once
#include "platform/Platform.h"
#include "platform/Scene.h"

#include <memory>

namespace ms {

// Builds the saloon's poker table with every object and manager of the game.
std::unique_ptr<Scene> BuildTableScene(Platform& platform);

} // namespace ms
