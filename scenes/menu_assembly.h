#pragma once

#include <optional>
#include <string>

#include "onboarding/onboard_manager.h"
#include "platform/objects.h"
#include "ui/menu_manager.h"
#include "ui/menu_page.h"

namespace scenes {

/// What `AssembleMenu` builds with. The defaults are the Menu scene's values.
struct MenuAssemblyConfig {
    /// Folder holding characters/ and biomes/; empty: `platform::Sprites::Root()`.
    std::string assetRoot;
    /// Adds the bot that presses Play; none: as `player::SetAutoplay` last said.
    std::optional<bool> autoplay;
    /// Plays the landscape's intro before the home page shows (off: the home page shows at once).
    bool intro = true;
};

/// The objects of an assembled menu, for tests and tools.
struct MenuObjects {
    platform::Handle<ui::MenuManager> menu;
    platform::Handle<ui::Page> home;
    platform::Handle<ui::Page> journey;
    platform::Handle<ui::Page> shop;
    platform::Handle<ui::Page> gear;
    platform::Handle<ui::Page> settings;
    /// The guided onboarding of the menu.
    platform::Handle<onboarding::OnboardManager> guide;
};

/// Builds the Menu scene: the home page (balances, high score, version, the character picker,
/// Play and the buttons to the other pages) over its landscape, the journey page, the shop and
/// gear pages, the popup layer and the state report's "menu" entry.
MenuObjects AssembleMenu(const MenuAssemblyConfig& config = {});

/// Registers the templates the menu instantiates (the journey's objective row).
void RegisterMenuTemplates();

}  // namespace scenes
