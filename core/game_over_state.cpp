/*
 * Sends the "GameOver" screen view on entry, whichever state came before.
 */
#include "core/game_over_state.h"

#include "core/analytics_reports.h"

namespace core {

void GameOverState::Enter(GameState) {
    AnalyticsReports::onScreenView.Trigger("GameOver");
}

}  // namespace core
