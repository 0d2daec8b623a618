/*
 * Reads properties with find, not operator[], so asking for a name that was never set yields a
 * default and leaves the maps unchanged.
 */
#include "engine/Material.h"

namespace ms {

std::string Material::GetTexture(const std::string& prop) const {
    auto it = m_textures.find(prop);
    return it == m_textures.end() ? std::string() : it->second;
}

float Material::GetFloat(const std::string& prop, float fallback) const {
    auto it = m_floats.find(prop);
    return it == m_floats.end() ? fallback : it->second;
}

glm::vec2 Material::GetTextureOffset(const std::string& prop) const {
    auto it = m_offsets.find(prop);
    return it == m_offsets.end() ? glm::vec2(0.f) : it->second;
}

} // namespace ms
