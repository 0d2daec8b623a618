/*
 * Keeps the saloon's places as animator bools, which SaloonCamera reads back; without an animator
 * writes are dropped and reads give false.
 */
#include "game/flow/Table.h"

#include "engine/Animator.h"

namespace ms {

void Table::Set(const char* name, bool value) {
    if (m_animator)
        m_animator->SetBool(name, value);
}

bool Table::IsSet(const char* name) const {
    return m_animator && m_animator->GetBool(name);
}

void Table::LoadIntoCasino() {
    Set(kCasino, true);
    Set(kShop, true);
    if (m_animator)
        m_animator->SetTrigger(kLoadCasino);
}

} // namespace ms
