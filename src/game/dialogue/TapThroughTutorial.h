#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "game/dialogue/DialogueSCROB.h"

#include <optional>
#include <string>
#include <vector>

namespace ms {

class Animator;

// The opening of every run, on the opening's own object (the saloon's sign over the empty table).
// A first-time player hears the barkeep's introduction and is then dealt the guided first hand; a
// returning player is greeted with one welcome line and gets the saved table back.
class TapThroughTutorial : public Manager<TapThroughTutorial> {
public:
    // The conversations.json entry this reads besides the tutorial's own.
    static constexpr const char* kIntroField = "m_introTutorial";

    Animator* m_animator = nullptr; // the table's interface: "ShowScoreSheet", "IntroIdle"
    // Scene data, from data/conversations.json when the opening awakes.
    std::vector<std::string> m_welcomeMessages;
    DialogueSCROB m_introTutorial = DialogueSCROB::Named("Intro");

    // Whether conversations.json's entry `field` is the opening's to read and report on.
    static bool OwnsEntry(const std::string& field);
    // Takes the introduction and the welcome lines from the text of conversations.json; every
    // problem with them is one log line.
    void LoadOpening(const std::optional<std::string>& text);

    void Start() override;
    // Holds the table's taps and starts the introduction or the welcome.
    void StartTutorial();
    // Waits for the player's save, shows the introduction or a welcome line and waits for the player
    // to read it, then opens the table.
    Routine ShowIntroText();
    void TutorialEnd();
    // The opening is over and the table is the player's.
    bool Ended() const { return m_ended; }

protected:
    void OnAwake() override;

private:
    bool m_started = false;
    bool m_ended = false;
};

} // namespace ms
