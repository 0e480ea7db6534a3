/*
 * Supplies its text formatter base with the session's coin count, read directly by Current and
 * pushed by each onCoin event.
 */
#pragma once

#include <cstdint>

#include "core/events.h"
#include "core/game_manager.h"
#include "ui/text_formatter.h"

namespace ui {

/// The run's coins.
class CoinCounter final : public TextFormatter<std::int32_t> {
protected:
    std::int32_t Current() const override { return core::GameManager::Session().coin(); }
    platform::Subscription Subscribe() override {
        // The callback captures this, so the subscription must not outlive the counter.
        return core::Events::onCoin.Subscribe([this](std::int32_t value) { UpdateText(value); });
    }
};

}  // namespace ui
