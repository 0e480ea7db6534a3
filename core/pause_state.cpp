/*
 * Sends the "Pause" screen view when the pause state is entered.
 */
#include "core/pause_state.h"

#include "core/analytics_reports.h"

namespace core {

void PauseState::Enter(GameState) {
    AnalyticsReports::onScreenView.Trigger("Pause");
}

}  // namespace core
