/*
 * Stores each counter before firing its channel, so a listener that reads the record back sees the
 * new value. AddCoin and AddGem go through the setters and then report the pickup, so the channel
 * fires first.
 */
#include "core/session_data.h"

#include "core/analytics_reports.h"
#include "core/events.h"

namespace core {

void SessionData::set_step(std::int32_t value) {
    step_ = value;
    Events::onStep.Trigger(value);
}

void SessionData::set_score(std::int32_t value) {
    score_ = value;
    Events::onScore.Trigger(value);
}

void SessionData::set_coin(std::int32_t value) {
    coin_ = value;
    Events::onCoin.Trigger(value);
}

void SessionData::set_gem(std::int32_t value) {
    gem_ = value;
    Events::onGem.Trigger(value);
}

void SessionData::AddCoin(std::int32_t amount) {
    set_coin(MathHelper::SaturatingAdd(coin_, amount));
    // The report carries `amount` as passed in, not the change it made to coin_.
    AnalyticsReports::onResourceCollected.Trigger({"pickup", amount, "pickup"});
}

void SessionData::AddGem(std::int32_t amount) {
    set_gem(MathHelper::SaturatingAdd(gem_, amount));
    AnalyticsReports::onResourceCollected.Trigger({"gem", amount, "pickup"});
}

}  // namespace core
