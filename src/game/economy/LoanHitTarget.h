#pragma once
#include "engine/Component.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace ms {

// A hidden favour of the barkeep's that a curious player may find: chips, all the runes, or the fight.
class LoanHitTarget : public Component {
public:
    enum class LoanType : int32_t { Cash = 0, Runes = 1, Combat = 2 };
    static constexpr int32_t kCashLoan = 500;

    LoanType m_loanType = LoanType::Cash;

    // From the pointer dispatch.
    void Tap();

    static const char* LoanTypeName(LoanType type);
    static std::optional<LoanType> LoanTypeFromName(std::string_view name);
};

} // namespace ms
