#pragma once

#include <string>
#include <string_view>

#include "core/singleton.h"
#include "platform/math.h"

namespace ui {

class FloatingText;

/// Makes the floating texts of a scene from one template. Shows the player's "Evade" while it
/// lives. A scene singleton.
class FloatingTextManager final : public core::Singleton<FloatingTextManager> {
public:
    /// Template of an object carrying a FloatingText.
    std::string floatingTextTemplate = "FloatingText";

    /// A new floating text at the world `position`; nullptr without the template.
    FloatingText* ShowFloatingText(std::string_view message, platform::Vec2 position,
                                   bool isCritical);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ui
