#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace ms {

class Animator;
class LocalizableTextMesh;
class PortraitAnimator;
class TextMesh;

// The one dialogue box through which the barkeep (and, once, something older) speaks to the player.
// It opens, shows its lines one at a time, waits for a tap or a confirm on each, puts up a help prompt
// when the player hesitates on the first line, and closes. While it is open the table takes no taps.
//
// One conversation holds the box at a time. One asked for while the box is busy waits its turn, in
// the order the requests became due; a help line asked for while another help line is up replaces it
// at once, so a player reading the rows one after another never waits behind their own questions.
class DialogueManager : public Manager<DialogueManager> {
public:
    // The box's open and close animations.
    static constexpr double kOpenCloseSeconds = 0.5;
    static constexpr float kMonsterScale = 1.35f;

    // Scene data.
    Animator* m_animator = nullptr; // bools "Visible" and "ShowHelp"
    PortraitAnimator* m_portraitAnimator = nullptr;
    LocalizableTextMesh* m_text = nullptr; // the barkeep's line
    TextMesh* m_textMesh = nullptr;        // the text behind m_text
    TextMesh* m_monsterText = nullptr;     // the monster's line, shown as written
    GameObject* m_box = nullptr;           // scaled up for the monster
    GameObject* m_advanceButton = nullptr; // takes the taps that carry the talk on
    float m_delayBeforeHelp = 3.f;

    bool m_advance = false;
    bool m_timingForHelp = false;
    float m_timer = 0.f;

    // Starts the display of `dialogues` (string identifiers, or verbatim lines when `isMonster`).
    // Callers that need the player to have read them co_await the result; others let it run.
    // `instant` shows only the first line, without formatting; `showHelp` lets the help prompt come
    // up on the first line; `delay` seconds pass before the box is asked for.
    WaitRoutine DisplayText(std::vector<std::string> dialogues, bool instant = false, bool showHelp = false,
                            float delay = 0.f, bool isMonster = false);
    // Lines the player asked for by holding something (a row's help, a description): shown as plain
    // barkeep lines, replacing a help line that is up or still waiting.
    WaitRoutine DisplayHelpText(std::vector<std::string> dialogues);

    // The box's tap and the cursor's confirm (Return, Space or the pad's south button, on their
    // release): the line shown now is done with. Ignored while the pad's south button is still held
    // (its release advances) and while no line is up.
    void AdvanceDialogue();
    // The box is open: taps on the table do nothing meanwhile.
    bool IsActive() const;
    // A conversation is under way: waiting out its delay or its turn, or holding the box.
    bool IsBusy() const;
    // For interface buttons that lie over the box's tap area: while the box is open their tap carries
    // the talk on instead of doing their own work. True when it did.
    static bool AdvanceInsteadOfTap(Scene& scene);

    // The line in the box now: its identifier (a monster's line: its text), or empty.
    const std::string& CurrentLine() const { return m_currentLine; }
    // Lines put in the box since the last call, in order, for scripted play.
    std::vector<std::string> TakeShown();

    void Update(float dt) override;

protected:
    void OnAwake() override;

private:
    enum class Phase { Closed, Opening, Showing, Closing };
    struct Request {
        uint64_t ticket = 0;
        bool help = false;
        RoutineHandle routine;
    };

    WaitRoutine Begin(std::vector<std::string> dialogues, bool instant, bool showHelp, float delay,
                      bool isMonster, bool help);
    Routine DisplayAsync(uint64_t ticket, std::vector<std::string> dialogues, bool instant, bool showHelp,
                         float delay, bool isMonster, bool takeOver);
    // Steps from the box's point of view.
    void Open(bool isMonster);
    void Dress(bool isMonster);
    void ShowLine(const std::string& line, bool isMonster, bool formatted);
    void ClearLine();
    void HideHelp();
    bool IsTurnOf(uint64_t ticket) const;
    void Forget(uint64_t ticket);

    std::vector<Request> m_requests;
    std::deque<uint64_t> m_queue; // due requests waiting for the box, oldest first
    uint64_t m_holder = 0;        // the request the box belongs to; 0 when it is free
    uint64_t m_nextTicket = 0;
    Phase m_phase = Phase::Closed;
    std::string m_currentLine;
    std::vector<std::string> m_shown;
};

} // namespace ms
