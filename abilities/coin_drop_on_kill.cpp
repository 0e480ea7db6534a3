#include "abilities/coin_drop_on_kill.h"

#include "core/events.h"
#include "hazards/enemy_health.h"
#include "platform/animation.h"
#include "platform/random.h"

namespace abilities {

std::unique_ptr<Ability> CoinDropOnKill::Clone() const {
    auto copy = std::make_unique<CoinDropOnKill>();
    copy->CopyNamesFrom(*this);
    copy->dropAmount = dropAmount;
    copy->dropChance = dropChance;
    copy->coinTemplate = coinTemplate;
    return copy;
}

void CoinDropOnKill::OnActivate() {
    onEnemyDeath_ = core::Events::onEnemyDeath.Subscribe(*this, &CoinDropOnKill::HandleEnemyDeath);
}

void CoinDropOnKill::OnDeactivate() {
    onEnemyDeath_.Reset();
}

void CoinDropOnKill::HandleEnemyDeath(hazards::EnemyHealth* enemy) {
    if (enemy == nullptr || platform::Random::Range(0.0f, 1.0f) > dropChance) {
        return;
    }
    // The tile the enemy stood on keeps the coins, so they scroll and go with it; an enemy
    // that stood on no tile drops them where it was.
    platform::Transform* parent = enemy->transform().parent();
    const platform::Vec2 base =
        parent != nullptr ? parent->position() : enemy->transform().position();
    const platform::Vec2 at = base + platform::Vec2{0.0f, kDropLift};
    for (std::int32_t i = 0; i < dropAmount; ++i) {
        platform::GameObject* coin = platform::Templates::Instantiate(coinTemplate, at, parent);
        if (coin == nullptr) {
            return;
        }
        if (platform::Animator* animator = coin->GetComponent<platform::Animator>()) {
            animator->SetEnabled(false);
        }
    }
}

}  // namespace abilities
