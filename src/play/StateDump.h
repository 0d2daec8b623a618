#pragma once
#include <string>

namespace ms {

class Scene;

// The table's state as one line of JSON, for scripted play and the end-to-end tests. Dialogue lines
// and achievements are those reported since the previous dump.
std::string DumpState(Scene& scene);

} // namespace ms
