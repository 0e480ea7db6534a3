#pragma once

#include "platform/objects.h"
#include "platform/ui_canvas.h"
#include "player/btn_defense_toggle.h"
#include "player/hold_button.h"
#include "ui/ui_game.h"

namespace scenes {

/// The run's interface as built.
struct RunHud {
    platform::Handle<ui::UIGame> game;
    /// The HUD panel: hearts, counters, progress, title, pause and the on-screen buttons.
    platform::Handle<platform::CanvasGroup> hud;
    platform::Handle<platform::GameObject> buttons;
    platform::Handle<player::HoldButton> jump;
    platform::Handle<player::BtnDefenseToggle> guard;
};

/// Builds the run's canvas with `UIGame` and its panels: the HUD (hearts with the bubble
/// gauge, coin and gem counters, score and step, the biome's progress dots, the biome title,
/// the pause button and the jump, attack and guard buttons) and the reward panel, hidden. The
/// pause and game-over panels are the run end's (`run_end::RunEndPanels`). Also the floating-text
/// manager and its "FloatingText" template.
RunHud BuildRunHud();

}  // namespace scenes
