#include "play/TablePointer.h"

#include "play/TapTargets.h"

namespace ms {

std::optional<glm::vec2> TablePointer::Point(const std::string& target, std::string& why) const {
    if (auto t = TapTargets(m_scene).Find(target, why))
        return t->point;
    return std::nullopt;
}

std::optional<glm::vec2> TablePointer::CardPoint(int slot) const {
    std::string why;
    return Point("card " + std::to_string(slot), why);
}

std::optional<glm::vec2> TablePointer::DealPoint() const {
    std::string why;
    return Point("deal", why);
}

std::optional<glm::vec2> TablePointer::RowPoint(const std::string& name, std::string& why) const {
    return Point("row " + name, why);
}

} // namespace ms
