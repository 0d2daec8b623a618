/*
 * Small helpers that create or take an object, add the component it needs, fill in its settings
 * and return a reference the caller can go on adjusting. Table text starts with a face and a box
 * in world units, while canvas text is added to an existing object and is given no face here.
 */
#include "scene/SceneKit.h"

#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/ArtNames.h"
#include "game/localisation/LocalizableTextMesh.h"

namespace ms {

TextMesh& TableText(Scene& scene, const char* name, glm::vec3 position, float size, glm::vec4 color,
                    GameObject* parent) {
    auto& obj = scene.CreateObject(name, parent);
    obj.localPosition = position;
    auto& text = obj.AddComponent<TextMesh>();
    text.fontSize = size;
    text.color = color;
    text.font = art::kFontTitle;
    text.worldSize = {3.f, 0.5f};
    return text;
}

// The face is read during this call, so a font given to the text afterwards does not reach the
// override.
LocalizableTextMesh& Localize(TextMesh& text, bool isUI) {
    auto& loc = text.gameObject().AddComponent<LocalizableTextMesh>();
    loc.m_text = &text;
    loc.m_isUIText = isUI;
    // The text's own face wins over the language's, except where the language needs its own glyphs.
    loc.m_overrideFont = text.font;
    return loc;
}

GameObject& CanvasObject(Scene& scene, const char* name, glm::vec2 position, glm::vec2 size,
                         GameObject* parent) {
    auto& obj = scene.CreateObject(name, parent);
    auto& rect = obj.AddComponent<UIRect>();
    rect.position = position;
    rect.size = size;
    return obj;
}

TextMesh& CanvasText(GameObject& obj, float size, glm::vec4 color) {
    auto& text = obj.AddComponent<TextMesh>();
    text.fontSize = size;
    text.color = color;
    return text;
}

} // namespace ms
