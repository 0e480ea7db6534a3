#pragma once

#include <string>

#include "onboarding/onboard_manager.h"
#include "onboarding/onboard_ui_handler.h"
#include "platform/objects.h"
#include "ui/menu_page.h"

namespace scenes {

/// The menu's pages that the guided steps lead through.
struct GuidedOnboardingConfig {
    platform::Handle<ui::Page> home;
    platform::Handle<ui::Page> shop;
    platform::Handle<ui::Page> gear;
    platform::Handle<ui::Page> journey;
    /// Where popups are created (the popup layer's canvas).
    platform::Handle<platform::RectTransform> popupLayer;
    /// The blade the purchase phase buys and equips.
    std::string bladeId = "bronzeblade";
};

/// The guide's own canvas, above the pages and below the popups: the darkening with its hole,
/// the pointing hand and the tooltip with its button.
onboarding::OnboardUIHandler& BuildOnboardingLayer();

/// The menu's guided onboarding: the layer and the manager with the authored steps of
/// "phase-purchase" (to the shop, buy the blade, equip it, back home) and "phase-journey" (to
/// the journey and its shards). The phase hooks are left for the caller to connect.
onboarding::OnboardManager& BuildGuidedOnboarding(const GuidedOnboardingConfig& config);

}  // namespace scenes
