#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/input/ITappable.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace ms {

// A hidden favour of the barkeep's that a curious player may find: chips, all the runes, or the fight.
class LoanHitTarget : public Component, public ITappable {
public:
    enum class LoanType : int32_t { Cash = 0, Runes = 1, Combat = 2 };
    static constexpr int32_t kCashLoan = 500;

    LoanType m_loanType = LoanType::Cash;

    // From the pointer dispatch and the cursor.
    bool Tap() override;
    bool LongTap() override { return false; }
    glm::vec3 Position() const override { return gameObject().WorldPosition(); }
    bool CanFocus() const override { return true; }

    static const char* LoanTypeName(LoanType type);
    static std::optional<LoanType> LoanTypeFromName(std::string_view name);
};

} // namespace ms
