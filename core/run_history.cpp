/*
 * Keeps one entry per run: each game over overwrites the counters of the open entry or starts a
 * new one, and continues are counted on that same entry.
 */
#include "core/run_history.h"

#include <string>

namespace core {

void RunHistory::RecordGameOver(const SessionData& session, DeathCause cause) {
    // open_ stays true until BeginRun, so a game over at step 10, a continue and a game over at
    // step 25 leave one entry with step 25 and continues 1.
    if (!open_ || runs_.empty()) {
        runs_.emplace_back();
        open_ = true;
    }
    EndedRun& run = runs_.back();
    run.step = session.step();
    run.score = session.score();
    run.coins = session.coin();
    run.gems = session.gem();
    run.cause = cause;
}

void RunHistory::RecordContinue() {
    if (open_ && !runs_.empty()) {
        ++runs_.back().continues;
    }
}

nlohmann::ordered_json RunHistory::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const EndedRun& run : runs_) {
        list.push_back({{"step", run.step},
                        {"score", run.score},
                        {"coins", run.coins},
                        {"gems", run.gems},
                        {"cause", std::string(ToString(run.cause))},
                        {"continues", run.continues}});
    }
    return list;
}

}  // namespace core
