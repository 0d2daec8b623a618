#pragma once
#include "backend/sdl/CardArt.h"
#include "backend/sdl/CardPose.h"
#include "backend/sdl/OnceLog.h"
#include "backend/sdl/RenderFrame.h"
#include "backend/sdl/TextPainter.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ms {

class Animator;
class GameObject;
class MeshRenderer;
class TableView;
class TextMesh;

// Draws the cards on the table: faces, backs, the draw pile's stack and the top-card lens's
// see-through face. Motion that is purely for the eye (dealt cards flying in from the pile, flips,
// lifted selections, fades, burns, the pile's riffle) is worked out here from the card animators'
// triggers and bools and the scene's clock.
class CardPass {
public:
    static constexpr float kFlipSeconds = 0.25f;
    static constexpr float kFlightSeconds = 0.2f;
    static constexpr float kSelectSeconds = 0.15f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kBurnSeconds = 0.9f;
    static constexpr float kShuffleSeconds = 1.1f;
    static constexpr float kDiscardSeconds = 0.32f;
    static constexpr float kCornerRadius = 0.075f; // of the card's width

    // A card on the table: its face, its back, its animator and the texts printed on it.
    struct Unit {
        MeshRenderer* front = nullptr;
        MeshRenderer* back = nullptr;
        Animator* animator = nullptr;
        std::vector<TextMesh*> texts;
        GameObject* object = nullptr; // the face's object (or the back's, for a lone back)
    };

    CardPass(RenderFrame& frame, TextPainter& text, FontLibrary& fonts, OnceLog& log);
    CardPass(const CardPass&) = delete;
    CardPass& operator=(const CardPass&) = delete;

    // Finds this frame's cards among the table's meshes: each face with the back beside it; a back
    // with no face beside it is a card of a stack, such as the draw pile's.
    void Gather(const std::vector<MeshRenderer*>& renderers);
    // Takes the text if it is printed on one of the cards.
    bool Carry(TextMesh& text);
    const std::vector<Unit>& Cards() const { return m_cards; }
    const std::vector<Unit>& StackCards() const { return m_stackCards; }
    // How far above its neighbours a card is drawn: selected and flying cards pass over them.
    float Raise(const Unit& card) const;

    void DrawCard(const TableView& view, const Unit& card, const GameObject* drawPile);
    void DrawStackCard(const TableView& view, const Unit& card);
    void DrawXRay(const TableView& view, const MeshRenderer& mr);
    // A card's picture lying flat on the table.
    void DrawPicture(const CardLook& look, glm::vec2 centre, int w, int h, float angle, glm::vec4 tint);

    // Lets go of the cards this frame did not draw.
    void ForgetUnseen();
    // The cards that left the table since the last frame (discarded, destroyed or put away), sliding
    // off as they fade; drawn under those still there.
    void DrawDiscarded(const TableView& view);
    bool HasDiscarded() const { return !m_discarded.empty(); }
    // Textures of the standard faces have keys starting so.
    static constexpr const char* kFaceKeyPrefix = "card:s";
    // Reads the card deck now, ahead of the first face.
    void ReadFacesAhead() { m_art.ReadDeckAhead(); }
    // With an art cache: a face painted from the deck brings the other 51 of its look and size after
    // it, painted at rest into the art cache, so later starts and later deals find them there and
    // need not read the deck; once they are painted the deck is let go (it holds about 24 MB).
    void PaintFacesAhead(bool on) { m_paintAhead = on; }
    bool HasRestWork() const { return !m_ahead.empty() || (m_paintAhead && m_art.DeckUsed()); }
    // One piece of that work, for a frame that draws nothing: one face, or letting the deck go.
    void Rest(TextureCache& cache);
    // The card deck is in memory or being read.
    bool DeckHeld() const { return m_art.DeckHeld(); }

    // The scene was rebuilt: nothing cosmetic carries over.
    void Forget() {
        m_memory.clear();
        m_discarded.clear();
    }

private:
    // How far above its face a card's holder may be and still be the card under the mouse.
    static constexpr int kHoverHolderDepth = 3;
    bool Hovered(const GameObject& face) const;
    // What the pass remembers of a card between frames.
    struct Memory {
        double born = 0.0;
        glm::vec3 from{0.f};
        bool flies = false;
        bool fadesIn = false; // with reduced motion a dealt card fades in where it lies instead
        uint64_t seenFrame = 0;
        // What the card looked like when last drawn: its commands, replayed as it leaves.
        std::vector<DrawList::Command> drawn;
    };
    // A card that left the table: its last picture and when it went.
    struct Discarded {
        std::vector<DrawList::Command> drawn;
        double since = 0.0;
        float direction = 1.f; // which way it turns as it goes
    };

    int OwnFronts(const GameObject* obj);
    // Cards drawn last frame that are no longer on the table start leaving it.
    void CollectDiscarded();
    Animator* CardAnimator(const GameObject& front);
    // The card's memory, made when it is first seen: a card dealt since the last frame flies in.
    Memory& Remember(const TableView& view, const GameObject& obj, const GameObject* drawPile);
    CardPose Pose(const TableView& view, const Unit& card, const Memory& memory);
    CardPose DrawCardAt(const TableView& view, const Unit& card, const Memory& memory);
    // A soft ring of `color` round the card, `kind` naming its texture.
    void DrawGlow(const CardPose& pose, int w, int h, const char* kind, Rgba color, float strength);
    void DrawWindow(const CardPose& pose, int w, int h, const std::string& key, std::function<Canvas()> paint,
                    float u0, float v0, float uSpan, float vSpan, float strength, SDL_BlendMode blend);
    void DrawSurface(const CardPose& pose, const CardLook& look, const MeshRenderer& mr,
                     const glm::vec4& tint);
    static std::string TextureKey(const CardLook& look, int w, int h);
    // The card's texture, painted; a standard face queues the rest of its look and size.
    Canvas PaintCard(const CardLook& look, int w, int h);

    RenderFrame& m_frame;
    TextPainter& m_text;
    CardArt m_art;
    std::vector<Unit> m_cards;
    std::vector<Unit> m_stackCards;
    std::unordered_map<const GameObject*, size_t> m_cardOf; // the face's object -> its card
    std::unordered_map<uint64_t, Memory> m_memory;
    std::vector<Discarded> m_discarded;
    std::unordered_map<const GameObject*, int> m_ownFronts;
    // Faces to paint at rest, and the looks and sizes already queued.
    struct Ahead {
        CardLook look;
        int w = 0, h = 0;
    };
    bool m_paintAhead = false;
    std::vector<Ahead> m_ahead;
    std::unordered_set<std::string> m_aheadQueued;
};

} // namespace ms
