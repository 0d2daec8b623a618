/*
 * Keeps a shader name and three separate maps from property name to value, one for each kind. The
 * same name can therefore carry a texture, a float and an offset at once, and setting it again
 * overwrites.
 */
#pragma once
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace ms {

// Named shader properties: a texture reference, a float or a texture offset. Textures are names the
// renderer resolves ("cards/front/12", "cards/back/casino").
class Material {
public:
    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    std::string shader;

    void SetTexture(const std::string& prop, const std::string& texture) { m_textures[prop] = texture; }
    std::string GetTexture(const std::string& prop) const;
    // Also true for a texture set to an empty string, which GetTexture alone cannot tell from an
    // unset one.
    bool HasTexture(const std::string& prop) const { return m_textures.count(prop) != 0; }
    void SetFloat(const std::string& prop, float v) { m_floats[prop] = v; }
    float GetFloat(const std::string& prop, float fallback = 0.f) const;
    void SetTextureOffset(const std::string& prop, glm::vec2 v) { m_offsets[prop] = v; }
    glm::vec2 GetTextureOffset(const std::string& prop) const;

    // The copy has maps of its own, so changing it leaves other holders of the original untouched.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::map<std::string, std::string> m_textures;
    std::map<std::string, float> m_floats;
    std::map<std::string, glm::vec2> m_offsets;
};

} // namespace ms
