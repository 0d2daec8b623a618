/*
 * Maps rune names to the rune objects in the scene and to the points where they can be pressed.
 * Point and Names share RuneOnTable, so a rune is listed under the same condition that lets Point
 * find its object.
 */
#include "play/RuneTarget.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/runes/Rune.h"
#include "game/runes/RuneManager.h"
#include "play/TablePointer.h"

namespace ms {

namespace {
Rune* RuneOnTable(Scene& scene, Rune::Modifiers modifier) {
    auto* runes = scene.Find<RuneManager>();
    // A missing manager, a missing rune and a rune that is inactive in the hierarchy all come out
    // as null, so callers need one test.
    Rune* rune = runes ? runes->GetRune(modifier) : nullptr;
    return rune && rune->gameObject().ActiveInHierarchy() ? rune : nullptr;
}
} // namespace

bool RuneTarget::IsRuneName(const std::string& name) {
    return Rune::ModifierFromName(name).has_value();
}

std::optional<glm::vec2> RuneTarget::Point(Scene& scene, const std::string& name, std::string& why) {
    const auto modifier = Rune::ModifierFromName(name);
    if (!modifier) {
        why = "unknown rune '" + name + "'";
        return std::nullopt;
    }
    Rune* rune = RuneOnTable(scene, *modifier);
    if (!rune) {
        why = "the " + name + " rune is not on the table";
        return std::nullopt;
    }
    auto p = TablePointer(scene).ObjectPoint(rune->gameObject());
    if (!p)
        why = "the table has no camera";
    return p;
}

std::vector<std::string> RuneTarget::Names(Scene& scene) {
    std::vector<std::string> names;
    // Walks the enum by number, so this relies on the modifiers' values running from 0 to
    // kModifierCount - 1 without gaps.
    for (int32_t i = 0; i < Rune::kModifierCount; ++i) {
        const auto modifier = static_cast<Rune::Modifiers>(i);
        if (RuneOnTable(scene, modifier))
            names.push_back(std::string(kVerb) + " " + Rune::ModifierName(modifier));
    }
    return names;
}

} // namespace ms
