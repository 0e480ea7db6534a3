/*
 * Polls the session every frame and rewrites a label only when its number has changed.
 */
#include "ui/run_counters.h"

#include <string>

#include "core/game_manager.h"

namespace ui {

void RunCounters::Update() {
    const core::SessionData& session = core::GameManager::Session();
    // The shown values start at -1, so a first value of 0 is written too.
    if (session.step() != shownStep_) {
        shownStep_ = session.step();
        if (platform::Text* text = stepText.Get()) {
            text->SetText("STEP " + std::to_string(shownStep_));
        }
    }
    if (session.score() != shownScore_) {
        shownScore_ = session.score();
        if (platform::Text* text = scoreText.Get()) {
            text->SetText("SCORE " + std::to_string(shownScore_));
        }
    }
}

}  // namespace ui
