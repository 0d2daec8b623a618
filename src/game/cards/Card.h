#pragma once
#include "engine/Component.h"
#include "engine/Scene.h"
#include "rules/CardData.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace ms {

class Animator;
class AudioSource;
class LocalizableTextMesh;
class Material;
class MeshRenderer;
class TextMesh;

// A card on the table: shows one shared record with its face, back and gold texts, carries the
// player's selection, flips when revealed, and changes its record when a rune transforms it.
class Card : public Component {
public:
    int32_t DisplayIndex = -1; // slot in the row; a split-off half carries its card's slot

    // Scene values (set by the card template).
    bool m_isTappable = true;
    float m_speed = 1.f; // rune finish scroll, texture widths per second
    glm::vec3 m_splitOffset{0.f};
    TextMesh* m_dealTextMesh = nullptr;
    TextMesh* m_scoreTextMesh = nullptr;
    // A tarot card's name on its face (the cards of the reader's deck carry one; others none).
    LocalizableTextMesh* m_nameText = nullptr;
    Animator* m_animator = nullptr;
    AudioSource* m_audioSource = nullptr;
    std::vector<std::string> m_placeSounds;
    std::vector<std::string> m_selectSounds;
    MeshRenderer* m_meshRenderer = nullptr;
    MeshRenderer* m_backMeshRenderer = nullptr;
    MeshRenderer* m_revealedMeshRenderer = nullptr;
    std::shared_ptr<Material> m_baseCardMaterial;
    std::shared_ptr<Material> m_baseCardBackMaterial;
    std::shared_ptr<Material> m_revealedMaterial;
    std::shared_ptr<Material> m_tarotBacker;
    std::vector<std::string> m_cardFronts;      // suit * 13 + value - 2
    std::vector<std::string> m_challengeFronts; // base challenges 0-4
    std::vector<std::string> m_tarotFronts;     // 0-15 readings, 16-21 tarot challenges (challenge + 11)
    std::string m_goldBacker;
    std::string m_casinoCardMask;
    std::string m_casinoCardTexture;
    std::string m_casinoCardBacker;
    // Builds a copy of this card without its tap parts: the split-off half is made from it.
    Template m_cloneTemplate;

    void Update(float dt) override;
    void OnDestroy() override;

    // Queries.
    const CardRef& GetCardData() const { return m_cardData; }
    bool IsSelected() const { return m_isSelected; }
    bool IsTappable() const { return m_isTappable; }
    bool IsRevealed() const { return m_revealed; }
    bool IsRuneAffected() const { return m_runeAffected; }
    void SetSelection(bool selection) { m_isSelected = selection; }

    // Showing.
    void SetCardData(CardRef cardData);
    void Reveal();
    void Disappear();
    void DestroyCard();
    void AffectByRune();
    void SetXRayCard();
    void PlayCardPlaceSFX();
    void PlayCardMovementSFX(bool allowGoldFX, bool isSelected);

    // Selecting.
    // Whether a tap may change the selection now: a standard card keeps it once the game is over,
    // unless it is offered as the gold prize.
    bool SelectionCanChange() const;
    void TapHandler(bool isSelecting, bool autoDeselect, bool forceSelection);
    void SelectCard(bool isSelecting, bool autoDeselect);

    // Transformations by the runes; each returns the record now shown, the splits the new half.
    CardRef IncrementCard(bool skipAdditionalCheck);
    CardRef DecrementCard(bool skipAdditionalCheck);
    CardRef ChangeSuit(Card& sourceCard, bool skipAdditionalCheck);
    CardRef JoinCard(Card& sourceCard, bool skipAdditionalCheck);
    Card* SplitCard();
    Card* SplitCardWithCardData(CardRef cd);
    CardRef DrawLuckCard(int32_t index);
    CardRef RedrawCard();

    // The value arithmetic, shared with the tools and tests.
    static int32_t RaisedValue(int32_t value);
    static int32_t LoweredValue(int32_t value);
    static int32_t AceAsOne(int32_t value) { return value == CardData::MaxValue ? 1 : value; }
    static int32_t JoinedValue(int64_t targetValue, int64_t sourceValue);
    struct SplitValues {
        int32_t keeps;
        int32_t newCard;
    };
    static SplitValues SplitValue(int32_t value);

private:
    void ShowFace();
    void ShowName();
    void EndTransformation();
    Card* AdditionalCardInMySlot() const;
    bool AtCasino() const;

    CardRef m_cardData;
    bool m_isSelected = false;
    bool m_revealed = false;
    bool m_runeAffected = false;
};

} // namespace ms
