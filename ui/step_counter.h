#pragma once

#include <cstdint>

#include "core/events.h"
#include "core/game_manager.h"
#include "ui/text_formatter.h"

namespace ui {

/// The run's step: the tile the character stands on, shown as soon as the landing sets it.
class StepCounter final : public TextFormatter<std::int32_t> {
protected:
    std::int32_t Current() const override { return core::GameManager::Session().step(); }
    platform::Subscription Subscribe() override {
        return core::Events::onStep.Subscribe([this](std::int32_t value) { UpdateText(value); });
    }
};

}  // namespace ui
