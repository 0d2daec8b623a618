/*
 * Runs conversations through one box, each as a coroutine known by a ticket. Begin hands out the
 * ticket and starts DisplayAsync, which waits out its delay, queues, takes m_holder when the box
 * is free, opens, shows its lines and closes. Taps and confirms reach the coroutine only through
 * the m_advance flag, which AdvanceDialogue sets and the coroutine waits on. Update runs
 * separately and only times the help prompt. m_holder must return to 0 or pass to a new ticket, or
 * everything queued waits forever.
 */
#include "game/dialogue/DialogueManager.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/ArtNames.h"
#include "game/audio/SFX.h"
#include "game/dialogue/PortraitAnimator.h"
#include "game/input/CursorManager.h"
#include "game/localisation/LocalizableTextMesh.h"

#include <algorithm>

namespace ms {

void DialogueManager::OnAwake() {
    if (m_advanceButton) {
        if (auto* button = m_advanceButton->GetComponent<Button>())
            button->onClick = [this] { AdvanceDialogue(); };
        m_advanceButton->SetActive(false);
    }
    if (m_animator) {
        m_animator->SetBool(art::kVisibleParam, false);
        m_animator->SetBool(art::kShowHelpParam, false);
    }
}

// Reads the animator's own flag, so this turns false as soon as closing starts, while IsBusy stays
// true until the box is released. Without an animator it is false throughout.
bool DialogueManager::IsActive() const {
    return m_animator && m_animator->GetBool(art::kVisibleParam);
}

bool DialogueManager::IsBusy() const {
    // The holder and queue alone would miss a request still waiting out its delay, so running
    // routines count too.
    return m_holder != 0 || std::any_of(m_requests.begin(), m_requests.end(),
                                        [](const Request& r) { return r.routine.IsRunning(); });
}

bool DialogueManager::AdvanceInsteadOfTap(Scene& scene) {
    auto* dialogue = scene.Find<DialogueManager>();
    if (!dialogue || !dialogue->IsActive())
        return false;
    // The caller gets true even if this tap is ignored, for instance while the box opens, so its
    // button does nothing of its own under an open box.
    dialogue->AdvanceDialogue();
    return true;
}

void DialogueManager::AdvanceDialogue() {
    const InputState& input = scene().Input();
    if (input.gamepadPresent && input.ButtonHeld(GamepadButton::South))
        return;
    // While the box opens or closes there is no line to be done with; a tap then would skip a line
    // the player has not seen.
    if (m_phase != Phase::Showing)
        return;
    if (auto* sfx = scene().Find<SFX>())
        sfx->PlayTap();
    // Only a flag: DisplayAsync sees it, moves on and clears it. Two taps before it does so count
    // as one.
    m_advance = true;
}

void DialogueManager::Update(float dt) {
    if (m_timingForHelp) {
        m_timer += dt;
        // The prompt waits for the player's reading, whatever the animation speed.
        const double due = scene().ReadingSeconds(m_delayBeforeHelp);
        // With 3 seconds due and 1 elapsed, the wake-up below is set 2 seconds ahead plus half a
        // frame, to land past this strict comparison.
        if (m_timer > due) {
            m_timer = 0.f;
            m_timingForHelp = false;
            if (m_animator)
                m_animator->SetBool(art::kShowHelpParam, true);
        } else {
            // The line waits for a press; the prompt must come even if nothing else moves.
            scene().Routines().WakeBy(scene().Time() + (due - m_timer) + scene().DeltaTime() * 0.5);
        }
    }
}

std::vector<std::string> DialogueManager::TakeShown() {
    auto out = std::move(m_shown);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    m_shown.clear();
    return out;
}

WaitRoutine DialogueManager::DisplayText(std::vector<std::string> dialogues, bool instant, bool showHelp,
                                         float delay, bool isMonster) {
    return Begin(std::move(dialogues), instant, showHelp, delay, isMonster, false);
}

WaitRoutine DialogueManager::DisplayHelpText(std::vector<std::string> dialogues) {
    return Begin(std::move(dialogues), false, false, 0.f, false, true);
}

WaitRoutine DialogueManager::Begin(std::vector<std::string> dialogues, bool instant, bool showHelp,
                                   float delay, bool isMonster, bool help) {
    // Finished requests are dropped here, at the next request, rather than when they end.
    m_requests.erase(std::remove_if(m_requests.begin(), m_requests.end(),
                                    [](const Request& r) { return !r.routine.IsRunning(); }),
                     m_requests.end());
    bool takeOver = false;
    if (help) {
        // Every earlier question is answered by this one: those waiting go, and a help line that is
        // up (or opening) hands the box straight over.
        for (Request& r : m_requests) {
            if (!r.help)
                continue;
            if (r.ticket == m_holder) {
                // A closing box can't be handed over: that request finishes by itself and the new
                // one queues behind it.
                if (m_phase == Phase::Closing)
                    continue;
                takeOver = true;
            }
            // A stopped routine never reaches its own clean-up. Its ticket must leave the queue
            // here, or it would stay at the front and block those behind it.
            r.routine.Stop();
            Forget(r.ticket);
        }
    }
    // Counting starts at 1, which leaves 0 free to mean that nobody holds the box.
    const uint64_t ticket = ++m_nextTicket;
    // The new ticket inherits the box without passing through 0. If help 4 holds it, conversation
    // 5 waits and help 6 arrives, 6 takes over at once and 5 goes on waiting until 6 has closed.
    if (takeOver)
        m_holder = ticket;
    Request request;
    request.ticket = ticket;
    request.help = help;
    request.routine = StartRoutine(
        DisplayAsync(ticket, std::move(dialogues), instant, showHelp, delay, isMonster, takeOver));
    m_requests.push_back(request);
    return WaitRoutine{request.routine};
}

void DialogueManager::Forget(uint64_t ticket) {
    m_queue.erase(std::remove(m_queue.begin(), m_queue.end(), ticket), m_queue.end());
}

bool DialogueManager::IsTurnOf(uint64_t ticket) const {
    // The box must be free as well as the ticket first in line, since the holder has already left
    // the queue.
    return m_holder == 0 && !m_queue.empty() && m_queue.front() == ticket;
}

Routine DialogueManager::DisplayAsync(uint64_t ticket, std::vector<std::string> dialogues, bool instant,
                                      bool showHelp, float delay, bool isMonster, bool takeOver) {
    if (takeOver) {
        // The box is open already: the new lines go straight in.
        Dress(isMonster);
        ClearLine();
        HideHelp();
        m_advance = false;
    } else {
        // The delay runs before queueing, so turns follow the time requests fall due: one asked
        // first with a 2 second delay goes behind one asked a second later with none.
        if (delay > 0.f)
            co_await WaitSeconds{delay};
        m_queue.push_back(ticket);
        auto myTurn = [this, ticket] { return IsTurnOf(ticket); };
        co_await WaitUntilEvent{myTurn};
        // Leaving the queue and taking the box happen with no wait between them, so no other
        // ticket can see the box free in the meantime.
        m_queue.pop_front();
        m_holder = ticket;
        Open(isMonster);
        co_await WaitSeconds{kOpenCloseSeconds};
    }
    // From here on AdvanceDialogue accepts taps. An empty list falls through both branches, so the
    // box opens and closes without waiting for one.
    m_phase = Phase::Showing;
    auto advanced = [this] { return m_advance; };
    if (instant) {
        // Only the first line of an instant list is ever shown.
        if (!dialogues.empty()) {
            ShowLine(dialogues.front(), isMonster, false);
            co_await WaitUntilEvent{advanced};
        }
    } else {
        for (const std::string& line : dialogues) {
            ShowLine(line, isMonster, true);
            m_timer = 0.f;
            if (showHelp) {
                // The prompt can only ever concern the first line.
                showHelp = false;
                m_timingForHelp = true;
            }
            co_await WaitUntilEvent{advanced};
            ClearLine();
            HideHelp();
            // Cleared before the next line goes up; otherwise one tap would run through all the
            // remaining lines.
            m_advance = false;
        }
    }
    m_phase = Phase::Closing;
    m_currentLine.clear();
    if (m_animator)
        m_animator->SetBool(art::kVisibleParam, false);
    if (m_advanceButton)
        m_advanceButton->SetActive(false);
    // The box stays held while it closes, so the next conversation opens only after the animation
    // has had its time.
    co_await WaitSeconds{kOpenCloseSeconds};
    m_phase = Phase::Closed;
    m_holder = 0;
    if (auto* cursor = scene().Find<CursorManager>())
        cursor->ShowCursor();
}

void DialogueManager::Dress(bool isMonster) {
    // Disabling the animator is what puts the monster's face in the portrait.
    if (m_portraitAnimator)
        m_portraitAnimator->SetEnabled(!isMonster);
    if (!isMonster && m_text)
        m_text->UpdateLanguage(); // the current language's interface face
    if (m_box)
        m_box->localScale = glm::vec3(isMonster ? kMonsterScale : 1.f);
}

void DialogueManager::Open(bool isMonster) {
    m_phase = Phase::Opening;
    if (auto* cursor = scene().Find<CursorManager>())
        cursor->HideCursor();
    Dress(isMonster);
    // An instant line is left in the text while the box closes, so old words are wiped before the
    // box becomes visible again.
    ClearLine();
    HideHelp();
    m_advance = false;
    if (m_animator)
        m_animator->SetBool(art::kVisibleParam, true);
    if (m_advanceButton)
        m_advanceButton->SetActive(true);
}

void DialogueManager::ShowLine(const std::string& line, bool isMonster, bool formatted) {
    m_currentLine = line;
    m_shown.push_back(line);
    scene().LogLine("Dialogue: " + line);
    if (isMonster) {
        if (m_monsterText)
            m_monsterText->text = line;
    } else if (m_text) {
        m_text->SetText(line, formatted
                                  ? LocalizableTextMesh::FormatterArgs(LocalizableTextMesh::EmphasisArgs())
                                  : std::nullopt);
    }
}

void DialogueManager::ClearLine() {
    m_currentLine.clear();
    // Both texts are emptied, whichever speaker used the box last.
    if (m_text)
        m_text->SetText("");
    if (m_monsterText)
        m_monsterText->text.clear();
}

void DialogueManager::HideHelp() {
    m_timer = 0.f;
    // Also cancels a prompt that is not yet due, so advancing early keeps it from appearing over a
    // later line.
    m_timingForHelp = false;
    if (m_animator)
        m_animator->SetBool(art::kShowHelpParam, false);
}

} // namespace ms
