#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace ms {

class GameObject;
class LocalizableTextMesh;
class Scene;
class TextMesh;

// Small builders the table's scene code shares.

// Text lying on the table in the title face, in a box three units wide.
TextMesh& TableText(Scene& scene, const char* name, glm::vec3 position, float size, glm::vec4 color,
                    GameObject* parent = nullptr);
// Makes the text show an identifier's text in the current language, keeping its own face.
LocalizableTextMesh& Localize(TextMesh& text, bool isUI);
// A rectangle on the 1920x1080 canvas.
GameObject& CanvasObject(Scene& scene, const char* name, glm::vec2 position, glm::vec2 size,
                         GameObject* parent = nullptr);
TextMesh& CanvasText(GameObject& obj, float size, glm::vec4 color);

} // namespace ms
