#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>
#include "core/death_cause.h"
#include "core/session_data.h"

namespace core {

/// One run that reached game over: its counters at the last game over, what ended it, and the
/// continues it used.
struct EndedRun {
    std::int32_t step = 0;
    std::int32_t score = 0;
    std::int32_t coins = 0;
    std::int32_t gems = 0;
    DeathCause cause = DeathCause::Enemy;
    std::int32_t continues = 0;
};

/// The runs of this process that ended, oldest first, for the state report and tools. A run
/// gets its entry at its first game over; a continue keeps the run going, so its next game
/// over updates the same entry instead of adding one. Owned by the game manager.
class RunHistory {
public:
    /// A new run starts (the game manager renews the run counters): the next game over adds
    /// a new entry.
    void BeginRun() { open_ = false; }
    /// The current run reached game over by `cause`, with these counters.
    void RecordGameOver(const SessionData& session, DeathCause cause);
    /// The run that reached game over last was continued (revived on the spot).
    void RecordContinue();

    std::span<const EndedRun> entries() const { return runs_; }
    /// [{"step", "score", "coins", "gems", "cause", "continues"}, ...]
    nlohmann::ordered_json ToJson() const;

private:
    std::vector<EndedRun> runs_;
    // The last entry belongs to the run still being played (it was continued).
    bool open_ = false;
};

}  // namespace core
