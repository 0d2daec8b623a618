#pragma once

namespace ms {

class Scene;

// The settings table's reset of progress: the save is deleted and the table rebuilt from a new
// player's state. The sound, vibration and language settings are not progress, so they outlive it.
class ProgressReset {
public:
    // False when a file operation is running and nothing was done.
    static bool Run(Scene& scene);
};

} // namespace ms
