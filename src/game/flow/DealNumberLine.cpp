/*
 * Works out the text key and arguments for the current deal on every update, but sets the text
 * only when they differ from what it holds.
 */
#include "game/flow/DealNumberLine.h"

#include "engine/Scene.h"
#include "game/cards/DealNumbers.h"
#include "game/localisation/LocalizableTextMesh.h"

namespace ms {

void DealNumberLine::Update(float) {
    if (!m_text)
        return;
    auto* deals = scene().Find<DealNumbers>();
    std::string key;
    std::vector<std::string> args;
    if (deals && DealNumber::IsDeal(deals->Current())) {
        key = deals->IsDaily() ? kDailyKey : kDealKey;
        args = {DealNumber::Grouped(deals->Current()), deals->DailyDate()};
    }
    // Absent arguments compare as an empty list, so a line with no deal is not set again each
    // frame.
    if (m_text->GetStringID() == key && m_text->m_formatterArgs.value_or(std::vector<std::string>{}) == args)
        return;
    m_text->SetText(key, args.empty() ? LocalizableTextMesh::FormatterArgs{} : args);
}

} // namespace ms
