/*
 * Turns the two-word names of location signs and settings entries into points on the canvas, and
 * lists the names that can be reached now. Point first resolves the second word to an enum value,
 * then searches the scene's components for that value and takes the one in view nearest the
 * centre. InView walks the same components and applies the same visibility test, InViewPoint.
 * Positions are worked out afresh on each call, so a point holds only until the camera or the
 * object moves.
 */
#include "play/PlaceTargets.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/flow/GameManager.h"
#include "game/flow/LocationCard.h"
#include "game/progress/SettingsButton.h"

#include <array>
#include <glm/geometric.hpp>

namespace ms {

namespace {

constexpr const char* kSign = "sign";
constexpr const char* kSettings = "settings";

std::optional<GameManager::Location> LocationFromName(const std::string& name) {
    // A location can be named in a script only if it stands in this list, and the error text in
    // Point repeats the same five names; keep the two in step.
    constexpr std::array<GameManager::Location, 5> kAll{
        GameManager::Location::Table, GameManager::Location::Shop, GameManager::Location::Tarot,
        GameManager::Location::Settings, GameManager::Location::Casino};
    for (GameManager::Location l : kAll)
        if (name == GameManager::LocationName(l))
            return l;
    return std::nullopt;
}

// The object's point on the canvas while it is shown and in view.
std::optional<glm::vec2> InViewPoint(Scene& scene, const GameObject& obj) {
    Camera* cam = scene.MainCamera();
    if (!cam || !obj.ActiveInHierarchy())
        return std::nullopt;
    const glm::vec3 s = cam->WorldToScreenPoint(obj.WorldPosition());
    // The canvas edges themselves count as in view: x equal to 0 or to kCanvasWidth passes,
    // anything beyond is refused.
    if (s.x < 0.f || s.y < 0.f || s.x > UIRect::kCanvasWidth || s.y > UIRect::kCanvasHeight)
        return std::nullopt;
    return glm::vec2(s.x, s.y);
}

// Of the components that pass `match`, the one in view nearest the screen's centre.
template <class T, class Match> std::optional<glm::vec2> Nearest(Scene& scene, Match match) {
    // Stays empty until a match in view is found, and the `!best` test below keeps it from being
    // dereferenced before then. The comparison is strict, so of two points equally far from the
    // centre the first one found wins.
    std::optional<glm::vec2> best;
    const glm::vec2 centre{UIRect::kCanvasWidth * 0.5f, UIRect::kCanvasHeight * 0.5f};
    for (T* t : scene.FindAll<T>())
        if (match(*t))
            if (auto p = InViewPoint(scene, t->gameObject()))
                if (!best || glm::length(*p - centre) < glm::length(*best - centre))
                    best = p;
    return best;
}

} // namespace

bool PlaceTargets::Names(const std::vector<std::string>& words) {
    return !words.empty() && (words[0] == kSign || words[0] == kSettings);
}

std::optional<glm::vec2> PlaceTargets::Point(const std::vector<std::string>& words, std::string& why) const {
    if (words.size() != 2) {
        why = "expected 'sign <Location>' or 'settings <SettingType>'";
        return std::nullopt;
    }
    if (words[0] == kSign) {
        const auto to = LocationFromName(words[1]);
        if (!to) {
            why = "unknown location '" + words[1] + "' (Table, Shop, Tarot, Settings, Casino)";
            return std::nullopt;
        }
        auto p = Nearest<LocationCard>(m_scene, [&](const LocationCard& c) { return c.m_location == *to; });
        if (!p)
            why = "no sign to " + words[1] + " in view";
        return p;
    }
    // Any first word other than "sign" ends up here and is read as a settings name, so callers
    // should ask Names() before calling Point.
    const auto type = SettingsButton::TypeFromName(words[1]);
    if (!type) {
        why = "unknown setting '" + words[1] + "'";
        return std::nullopt;
    }
    auto p =
        Nearest<SettingsButton>(m_scene, [&](const SettingsButton& b) { return b.m_settingType == *type; });
    if (!p)
        why = "no settings entry " + words[1] + " in view";
    return p;
}

// Signs come first, then settings entries. There is one name per component in view, so two signs
// to the same place give the same name twice, while Point picks the one nearer the centre.
std::vector<std::string> PlaceTargets::InView() const {
    std::vector<std::string> out;
    for (LocationCard* c : m_scene.FindAll<LocationCard>())
        if (InViewPoint(m_scene, c->gameObject()))
            out.push_back(std::string(kSign) + " " + GameManager::LocationName(c->m_location));
    for (SettingsButton* b : m_scene.FindAll<SettingsButton>())
        if (InViewPoint(m_scene, b->gameObject()))
            out.push_back(std::string(kSettings) + " " + SettingsButton::TypeName(b->m_settingType));
    return out;
}

} // namespace ms
