/*
 * Lets the player type a deal number and start that deal. Named keys arrive through PressKey and
 * keyboard keys through Update, and both end in the same Type, Erase and Deal methods, which do
 * nothing while the pad is closed. The digits in m_typed are the only input state; Refresh derives
 * the texts and the deal key's state from them, the current deal and the game.
 */
#include "game/progress/DealPad.h"

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "game/cards/DealNumbers.h"
#include "game/flow/GameManager.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "rules/DealNumber.h"

namespace ms {

bool DealPad::IsKeyName(const std::string& name) {
    return (name.size() == 1 && name[0] >= '0' && name[0] <= '9') || name == kBack || name == kDeal ||
           name == kClose;
}

void DealPad::PressKey(const std::string& name) {
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        Type(name[0] - '0');
    else if (name == kBack)
        Erase();
    else if (name == kDeal)
        Deal();
    else if (name == kClose)
        Close();
}

// Each opening starts with no digits; Close leaves the old ones in place.
void DealPad::Open() {
    m_open = true;
    m_typed.clear();
    if (m_panel)
        m_panel->SetActive(true);
    Refresh();
}

void DealPad::Close() {
    m_open = false;
    if (m_panel)
        m_panel->SetActive(false);
}

void DealPad::Type(int digit) {
    // These checks keep m_typed to digits alone, kMaxDigits at most, which Refresh relies on when
    // it hands the string to std::stoll.
    if (!m_open || digit < 0 || digit > 9 || m_typed.size() >= static_cast<size_t>(DealNumber::kMaxDigits))
        return;
    // No number starts with a nought.
    if (m_typed.empty() && digit == 0)
        return;
    m_typed.push_back(static_cast<char>('0' + digit));
    Refresh();
}

void DealPad::Erase() {
    if (!m_open || m_typed.empty())
        return;
    m_typed.pop_back();
    Refresh();
}

void DealPad::Deal() {
    const auto number = DealNumber::Parse(m_typed);
    if (!m_open || !number)
        return;
    // The number was parsed beforehand, so closing the pad first does not affect the deal that
    // starts.
    Close();
    if (auto* deals = scene().Find<DealNumbers>())
        deals->StartDealNow(*number, false, "");
}

void DealPad::Update(float) {
    if (!m_open)
        return;
    const InputState& input = scene().Input();
    // Enter can close the pad partway through this loop. Keys after it in the same frame then have
    // no effect, as each action checks m_open itself.
    for (Key k : input.keysDown) {
        if (const int d = DigitOf(k); d >= 0)
            Type(d);
        else if (k == Key::Backspace)
            Erase();
        else if (k == Key::Enter)
            Deal();
    }
    // Refreshed even without a key press, because the current deal and the game-over state can
    // change while the pad is open.
    Refresh();
}

void DealPad::Refresh() {
    const auto number = DealNumber::Parse(m_typed);
    if (m_typedText) {
        // Emptiness is tested first because std::stoll throws on an empty string. With digits
        // typed, the text is set only when its key or its grouped number differs from what is
        // shown.
        if (m_typed.empty())
            m_typedText->SetText("DEAL_PAD_EMPTY");
        else if (m_typedText->GetStringID() != "DEAL_PAD_TYPED" || !m_typedText->m_formatterArgs ||
                 m_typedText->m_formatterArgs->front() != DealNumber::Grouped(std::stoll(m_typed)))
            m_typedText->SetText("DEAL_PAD_TYPED",
                                 std::vector<std::string>{DealNumber::Grouped(std::stoll(m_typed))});
    }
    auto* deals = scene().Find<DealNumbers>();
    if (m_currentText) {
        const bool numbered = deals && DealNumber::IsDeal(deals->Current());
        const std::string key = numbered ? "DEAL_PAD_CURRENT" : "DEAL_PAD_CURRENT_NONE";
        std::vector<std::string> args;
        if (numbered)
            args.push_back(DealNumber::Grouped(deals->Current()));
        // A text without arguments compares as an empty list, so the "none" caption is not set
        // again on every refresh.
        if (m_currentText->GetStringID() != key ||
            m_currentText->m_formatterArgs.value_or(std::vector<std::string>{}) != args)
            m_currentText->SetText(key, numbered ? LocalizableTextMesh::FormatterArgs(args) : std::nullopt);
    }
    auto* gm = scene().Find<GameManager>();
    const char* label = gm && !gm->IsGameOver() ? "DEAL_PAD_DEAL_ENDS_GAME" : "DEAL_PAD_DEAL";
    if (m_dealLabel && m_dealLabel->GetStringID() != label)
        m_dealLabel->SetText(label);
    // The deal key follows the same Parse result that Deal checks, so it can be pressed only when
    // the typed number is accepted.
    if (auto it = m_keys.find(kDeal); it != m_keys.end() && it->second)
        it->second->interactable = number.has_value();
}

} // namespace ms
