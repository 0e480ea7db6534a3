/*
 * Checks how game overs and continues become history entries, and how a blow is turned into a
 * death cause. The sequence of BeginRun, RecordGameOver and RecordContinue decides whether a game
 * over updates the last entry or adds another.
 */
#include "core/run_history.h"

#include <gtest/gtest.h>

#include "core/death_cause.h"

namespace core {
namespace {

// Score follows step and the gem count stays 1, so two arguments determine the whole record.
SessionData Counters(int step, int coins) {
    SessionData session;
    session.set_step(step);
    session.set_score(step);
    session.set_coin(coins);
    session.set_gem(1);
    return session;
}

TEST(RunHistoryTest, AContinuedRunKeepsOneEntryAndANewRunAddsOne) {
    RunHistory history;
    history.BeginRun();
    history.RecordGameOver(Counters(10, 2), DeathCause::Enemy);
    history.RecordContinue();
    // After a continue this replaces the first result instead of adding to it: step becomes 25,
    // coins 4 rather than 2 + 4, and the cause changes from enemy to troll.
    history.RecordGameOver(Counters(25, 4), DeathCause::Troll);
    history.BeginRun();
    history.RecordGameOver(Counters(3, 0), DeathCause::Fall);

    EXPECT_EQ(history.ToJson().dump(),
              R"([{"step":25,"score":25,"coins":4,"gems":1,"cause":"troll","continues":1},)"
              R"({"step":3,"score":3,"coins":0,"gems":1,"cause":"fall","continues":0}])");
}

TEST(RunHistoryTest, AContinueWithoutAGameOverCountsNothing) {
    RunHistory history;
    history.RecordContinue();
    EXPECT_TRUE(history.entries().empty());
    EXPECT_EQ(history.ToJson().dump(), "[]");
}

TEST(RunHistoryTest, BlowsAreSortedByTheirKind) {
    const struct {
        const char* source;
        const char* type;
        DeathCause cause;
    } cases[] = {
        {"troll", "melee", DeathCause::Troll},
        {"enemy", "melee", DeathCause::Enemy},
        {"enemy:collision", "melee", DeathCause::Enemy},
        {"unknown", "ranged", DeathCause::Projectile},
        {"trap", "melee", DeathCause::Trap},
        {"trap:bear", "melee", DeathCause::Trap},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CauseOf(DamageInfo::Create(1, false, false, c.source, c.type)), c.cause)
            << c.source;
    }
}

}  // namespace
}  // namespace core
