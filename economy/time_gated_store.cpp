/*
 * Holds one lazily loaded claims record for the process. GetData hands out a reference to it, so
 * callers change the record in place and then call SaveData to make the change last. ResetCache
 * drops the record together with changes not yet saved.
 */
#include "economy/time_gated_store.h"

#include <optional>

#include "platform/log.h"
#include "platform/preferences.h"

namespace economy {
namespace {

std::optional<TimeGatedClaims>& Cached() {
    static std::optional<TimeGatedClaims> cachedData;
    return cachedData;
}

}  // namespace

TimeGatedClaims& TimeGatedStore::GetData() {
    std::optional<TimeGatedClaims>& cached = Cached();
    if (!cached) {
        cached = platform::Preferences::HasKey(Key)
                     ? TimeGatedClaims::FromJson(platform::Preferences::GetString(Key))
                     : TimeGatedClaims{};
    }
    return *cached;
}

bool TimeGatedStore::SaveData() {
    const std::optional<TimeGatedClaims>& cached = Cached();
    if (!cached) {
        // Without a cached record nothing was changed through GetData, so this counts as success.
        return true;
    }
    platform::Preferences::SetString(Key, cached->ToJson());
    if (!platform::Preferences::Save()) {
        platform::Logger::LogError("[TimeGated] The claims could not be written.");
        return false;
    }
    return true;
}

void TimeGatedStore::ResetCache() {
    // References obtained earlier from GetData are invalid after this.
    Cached().reset();
}

}  // namespace economy
