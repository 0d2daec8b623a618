#pragma once
#include <glm/vec2.hpp>
#include <vector>

namespace ms {

class Scene;

// A player's pointer as a backend drives it, each call followed by one frame. The headless runner and
// the window's script driver both implement it, so a script taps the same way in either.
class ScriptPointer {
public:
    virtual ~ScriptPointer() = default;
    virtual void Press(glm::vec2 p) = 0;
    virtual void Move(glm::vec2 p) = 0;
    virtual void Release(glm::vec2 p) = 0;
    virtual void Step() = 0;
    virtual void Advance(double seconds) = 0;
    virtual Scene& GetScene() = 0;

    // Press, one frame held, release: a touch that ends in the frame after its press paints nothing.
    void Click(glm::vec2 p) {
        Press(p);
        Step();
        Release(p);
    }
    // Press on the first point, hold a frame, move across the others frame by frame, release.
    void Drag(const std::vector<glm::vec2>& points) {
        if (points.empty())
            return;
        Press(points.front());
        Step();
        for (size_t i = 1; i < points.size(); ++i)
            Move(points[i]);
        Release(points.back());
    }
};

} // namespace ms
