#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ms {

class Button;
class ITappable;
class Scene;

// One table object a script can tap, under the name scripts give it.
struct TapTarget {
    std::string name;     // "card 2", "deal", "row FullHouse", "end-game", ...
    glm::vec2 point{0.f}; // where a player would press it, in reference-canvas pixels
    bool live = false;    // a tap now would do something
    // What the cursor focuses when it marks the object: its tappable, or its button on the canvas.
    const ITappable* tappable = nullptr;
    const Button* button = nullptr;
};

// The table objects scripts name, asked of the table's components when it is made. Each kind of
// object is one entry of the kind table in TapTargets.cpp: the word its names start with, the
// argument that follows the word (if any), and the function that lists the objects of that kind on
// the table now. A new tappable object gets its name by adding its entry there; recording the
// object's tappable (or button) there also names it when the cursor marks it.
class TapTargets {
public:
    explicit TapTargets(Scene& scene);

    // The name of what the cursor marks (a tappable, or a button of the sheet), wherever it is, in
    // view or not; empty when the object has none.
    static std::string NameOf(Scene& scene, const ITappable* tappable);
    static std::string NameOf(Scene& scene, const Button* button);

    // Every named object in view now, in the kind table's order.
    const std::vector<TapTarget>& All() const { return m_targets; }
    // The object called `name`; nothing, with `why` set, when the name is malformed or the object is
    // not in view now (not on the table, or away from the place the camera shows).
    std::optional<TapTarget> Find(const std::string& name, std::string& why) const;
    // The names of the objects a tap would make do something now.
    std::vector<std::string> LiveNames() const;

    // Whether `name` has the form of a target name (a known word with the argument it takes), without
    // a table; `why` says what is wrong otherwise.
    static bool CheckName(const std::string& name, std::string& why);
    // The forms of all names, for usage texts: "card <slot 0-4>, deal, row <HandType>, ...".
    static std::string Forms();

private:
    // Every named object; `everywhere` also those away from the place in view.
    TapTargets(Scene& scene, bool everywhere);
    static std::string NameWhere(Scene& scene, const std::function<bool(const TapTarget&)>& is);

    std::vector<TapTarget> m_targets;
};

} // namespace ms
