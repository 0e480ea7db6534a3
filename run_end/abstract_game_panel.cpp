/*
 * Performs the two exits from a run that the panels share: ask for the next scene, cut the music
 * with no fade, then trigger a status event. The panel overrides do their own bookkeeping first
 * and end by calling these base versions, which bank nothing themselves.
 */
#include "run_end/abstract_game_panel.h"

#include "audio/sound_manager.h"
#include "core/analytics_reports.h"
#include "core/scene_loader.h"
#include "core/scene_name.h"
#include "core/transition_manager.h"
#include "ui/ui_game.h"

namespace run_end {
namespace {

void StopMusicAtOnce() {
    if (audio::SoundManager* sound = audio::SoundManager::Existing())
        sound->StopMusic(0.0f);
}

}  // namespace

void AbstractGamePanel::RestartGame() {
    core::SceneLoader::Load(core::SceneName::Game);
    StopMusicAtOnce();
    core::AnalyticsReports::onGameStatus.Trigger("restart");
}

void AbstractGamePanel::QuitGame() {
    if (ui::UIGame* game = ui::UIGame::Instance())
        game->ToggleInteractions(false);
    // Without a transition manager the menu is loaded directly, so quitting works either way.
    if (core::TransitionManager* transitions = core::TransitionManager::Instance()) {
        transitions->TransitionToScene(core::SceneName::Menu);
    } else {
        core::SceneLoader::Load(core::SceneName::Menu);
    }
    StopMusicAtOnce();
    core::AnalyticsReports::onGameStatus.Trigger("quit");
}

}  // namespace run_end
