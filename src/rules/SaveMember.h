#pragma once
#include "rules/SaveJson.h"
#include "rules/SaveLimits.h"
#include "rules/SaveNotes.h"

#include <functional>

namespace ms {

struct PlayerData;

// One member of player.json, as the member table (PlayerData::Members) declares it.
struct SaveMember {
    const char* Name;
    // Puts the record's value into the file's object.
    std::function<void(const PlayerData&, SaveJson::Written&)> Write;
    // Reads the member the file holds (a missing member is not read and keeps its empty value): a
    // value of the wrong JSON type, or one the record cannot hold, gets its safe reading and a note.
    std::function<void(const SaveJson::Read&, PlayerData&, SaveNotes&)> Read;
    // Brings the value into the range play can reach. Runs once every member is read, in table order,
    // so it may look at any member read and at the members before it already brought into range;
    // it changes only its own member. Empty: every value the reading gives is reachable.
    std::function<void(PlayerData&, const SaveLimits&, SaveNotes&)> Reach;
    // Deleting the progress gives the member its new player's value; the sound settings, the
    // language and the snapshot of the table stay as they are.
    bool ResetOnDelete = true;
};

} // namespace ms
