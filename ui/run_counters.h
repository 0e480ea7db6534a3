#pragma once

#include <cstdint>

#include "platform/objects.h"
#include "platform/ui_graphics.h"

namespace ui {

/// Shows the run's step and score as plain text, updated when they change.
class RunCounters final : public platform::Component {
public:
    platform::Handle<platform::Text> stepText;
    platform::Handle<platform::Text> scoreText;

    void Update() override;

private:
    std::int32_t shownStep_ = -1;
    std::int32_t shownScore_ = -1;
};

}  // namespace ui
