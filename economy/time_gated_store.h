#pragma once

#include <string_view>

#include "economy/time_gated_claims.h"

namespace economy {

/// The one `TimeGatedClaims` record of the process, kept in the preferences store under
/// "TimeGatedClaims" (apart from the save file, so a restored save does not reset cooldowns).
class TimeGatedStore {
public:
    TimeGatedStore() = delete;

    static constexpr std::string_view Key = "TimeGatedClaims";

    /// The shared record, read from the preferences store on first use.
    static TimeGatedClaims& GetData();
    /// Writes the cached record and flushes the preferences store; false if the flush failed.
    /// With nothing cached, does nothing.
    static bool SaveData();
    /// Forgets the cached record so the next `GetData` reads the store again (tests, and a
    /// preferences store that was replaced).
    static void ResetCache();
};

}  // namespace economy
