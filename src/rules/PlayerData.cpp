/*
 * Turns the save record into JSON text and back by running the member table over it. Reading makes
 * two passes, first filling the members found in the text, then checking ranges on the complete
 * record.
 */
#include "rules/PlayerData.h"

namespace ms {

PlayerData PlayerData::NewPlayer() {
    PlayerData d;
    d.DisplayedCards.resize(kSlotCount);
    d.TrackedChallenge = static_cast<int32_t>(CardData::Challenges::None);
    d.TrackedTarotChallenge = static_cast<int32_t>(CardData::Challenges::None);
    d.AdditionalCardIndex = -1;
    d.MusicOn = true;
    d.SFXOn = true;
    return d;
}

std::string PlayerData::ToJson() const {
    SaveJson::Written j = SaveJson::Written::object();
    for (const SaveMember& m : Members())
        m.Write(*this, j);
    // A language name read from a damaged file may not be UTF-8: write replacement characters
    // rather than fail the save.
    return j.dump(2, ' ', false, SaveJson::Written::error_handler_t::replace) + "\n";
}

std::optional<PlayerData> PlayerData::FromJson(std::string_view text, const SaveLimits& limits,
                                               SaveNotes* notes, std::string* error) {
    SaveNotes local;
    SaveNotes& n = notes ? *notes : local;
    const std::optional<SaveJson::Read> parsed = SaveJson::ParseObject(text, kMaxDepth, n, error);
    if (!parsed)
        return std::nullopt;
    const SaveJson::Read& root = *parsed;
    PlayerData d;
    for (const SaveMember& m : Members())
        if (auto it = root.find(m.Name); it != root.end())
            m.Read(*it, d, n);
    // A second loop is needed because checks look at other members: ScoredHands is judged by
    // AtCasino, which is read after it. Members absent from the text are checked too, which gives
    // a missing DisplayedCards its five empty slots.
    for (const SaveMember& m : Members())
        if (m.Reach)
            m.Reach(d, limits, n);
    return d;
}

} // namespace ms
