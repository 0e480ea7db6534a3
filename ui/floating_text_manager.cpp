/*
 * Creates floating texts from the template and, while enabled, answers the player's
 * `showFloatingText` hook by passing each call to `ShowFloatingText`.
 */
#include "ui/floating_text_manager.h"

#include "platform/objects.h"
#include "player/player_hooks.h"
#include "ui/floating_text.h"

namespace ui {

FloatingText* FloatingTextManager::ShowFloatingText(std::string_view message,
                                                    platform::Vec2 position, bool isCritical) {
    platform::GameObject* object = platform::Templates::Instantiate(floatingTextTemplate, position);
    if (object == nullptr) {
        return nullptr;
    }
    FloatingText* text = object->GetComponent<FloatingText>();
    if (text != nullptr) {
        text->SetText(std::string(message), isCritical);
    }
    return text;
}

void FloatingTextManager::OnEnable() {
    // The stored function captures a bare `this`, so `OnDisable` has to clear the hook before the
    // manager goes away; a call after that would use a dead object.
    player::PlayerHooks::showFloatingText = [this](std::string_view message,
                                                   platform::Vec2 position, bool isCritical) {
        ShowFloatingText(message, position, isCritical);
    };
}

void FloatingTextManager::OnDisable() {
    player::PlayerHooks::showFloatingText = nullptr;
}

}  // namespace ui
