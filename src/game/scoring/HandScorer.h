#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "rules/HandRules.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace ms {

class Animator;
class AnimatedNumberText;
class AudioSource;
class Button;
class LocalizableTextMesh;
class PressArea;
class Scene;
class UIRect;

// One row of the score sheet: caption, number and button. It shows whether the hand on the table
// qualifies as its type, writes the hand into the sheet on a tap and shows the type's help on a long
// press.
//
// The row is the table's side of the rule book: the rules' names are reached through it as the game
// spells them (HandScorer::HandTypes, HandScorer::CalculateScore, HandScorer::ScoreFlush...).
class HandScorer : public Component, public HandRules {
public:
    using HandRules::CalculateScore;
    // The score of the cards on the table (the card row of `scene`) as `handType`; 0 without a card row.
    static int32_t CalculateScore(Scene& scene, HandTypes handType);

    static constexpr float kDefaultLongPress = 0.75f;
    static constexpr float kPencilHapticIntensity = 0.25f;
    static constexpr float kPencilHapticSharpness = 0.25f;
    static constexpr glm::vec4 kEnabledScoreColor{0.f, 0.f, 0.f, 1.f};
    static constexpr const char* kPencilScratchClip = "pencil_scratch";

    // Scene data.
    HandTypes m_handType = HandTypes::Varnel;
    LocalizableTextMesh* m_nameText = nullptr;
    AnimatedNumberText* m_scoreText = nullptr;
    Button* m_button = nullptr;       // defaults to the Button on the row's object
    PressArea* m_pressArea = nullptr; // defaults to the PressArea on the row's object
    glm::vec4 m_disabledScoreColor{0.f, 0.f, 0.f, 1.f};
    Animator* m_strikeThroughAnimator = nullptr; // optional: bool "CrossOff" draws the pencil line
    AudioSource* m_audioSource = nullptr;
    std::string m_pencilScratch = kPencilScratchClip;
    float m_longPress = kDefaultLongPress;

    bool m_pressed = false;
    double m_pressStart = 0;
    bool m_updateScoreValue = false; // a dynamic row: its number is the live score
    bool m_hasBeenScored = false;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void SetUpHandScorer(HandTypes handType);
    void Score();
    bool CanScore() const;
    HandTypes GetHandType() const { return m_handType; }
    // The row's rectangle on the canvas (where a press lands on it).
    UIRect* RowRect() const;
    bool HasBeenScored() const { return m_hasBeenScored; }
    void UpdateScore(bool playSfx);
    void Reset();
    void ShowHandHelpText();

    // Pointer press and release on the row, from its press area.
    void OnPointerDown();
    void OnPointerUp();
    // The button's click: the cursor's confirm, or a pointer release already handled above.
    void OnClick();

    // What the row's number shows for `handType` when it is not a live score.
    static int32_t StaticRowScore(HandTypes handType) { return DeclaredScore(handType); }

private:
    void Subscribe();
    void OnHandScored();
    void OnGameOver();
    void SetScoreColor(const glm::vec4& color);
    void SetInteractable(bool interactable);

    Subscription m_cardsDealtSub;
    Subscription m_newGameSub;
    Subscription m_updateScoresSub;
    Subscription m_handScoredSub;
    Subscription m_gameOverSub;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0); // the widgets' actions hold it weakly
    uint64_t m_releaseFrame = ~uint64_t{0}; // the frame whose pointer release already answered the press
};

} // namespace ms
