#pragma once

#include <memory>
#include <string>
#include <vector>

#include "abilities/ability_manager.h"
#include "hazards/hazard_test_env.h"
#include "platform/log.h"

namespace abilities::testing {

/// The hazards' test run (a flat strip, no troll, no evasion) with the run's own abilities
/// switched off, so that each test activates only what it means to, and the log captured.
class AbilityEnv {
public:
    AbilityEnv() {
        previousSink_ =
            platform::Logger::SetSink([this](platform::LogLevel level, std::string_view text) {
                log.push_back({level, std::string(text)});
            });
        if (AbilityManager* abilities = manager()) {
            abilities->RemoveAll();
        }
        log.clear();
    }
    ~AbilityEnv() { platform::Logger::SetSink(previousSink_); }
    AbilityEnv(const AbilityEnv&) = delete;
    AbilityEnv& operator=(const AbilityEnv&) = delete;

    struct Line {
        platform::LogLevel level;
        std::string text;
    };

    static AbilityManager* manager() {
        player::Player* player = player::Player::Instance();
        return player != nullptr ? player->GetComponent<AbilityManager>() : nullptr;
    }
    player::Player& player() const { return hazards.player(); }
    player::PlayerHealth& health() const { return hazards.health(); }
    std::int32_t hearts() const { return hazards.hearts(); }
    /// A hit of `amount` that the guard, the hurt window and the evasion could stop.
    void Hit(std::int32_t amount) const {
        health().TakeDamage(core::DamageInfo::Create(amount, false, false, "test", "melee"));
    }
    /// Waits out the hurt window of the last hit.
    void PastHurtWindow() {
        hazards.env.FramesUntil([this] { return !health().IsHurt(); }, 200);
    }
    void Frames(int count) { hazards.env.Frames(count); }

    hazards::testing::HazardEnv hazards;
    std::vector<Line> log;

private:
    platform::Logger::Sink previousSink_;
};

}  // namespace abilities::testing
