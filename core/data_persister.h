#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/store_data.h"

namespace core {

/// Loads, migrates, stamps and saves the save record, the file "game.dat" in the data folder.
/// Nothing here throws: an unreadable file is moved aside and replaced by a new record, and a
/// failed save is logged and leaves the previous file as it was.
class DataPersister {
public:
    DataPersister() = delete;

    static constexpr std::string_view FileName = "game.dat";
    static constexpr std::int32_t currentSchemaVersion = 1;

    /// The data folder joined with "game.dat".
    static std::string filePath();

    /// Loads the record, or creates it on a first start (or when the file is unreadable: the
    /// file is then moved aside as "game.dat.corrupt-<stamp>"). Migrates a schema-0 record,
    /// stamps the launch, saves and returns it.
    static StoreData LoadData();

    /// Writes the whole record atomically. Returns false (with an error logged) when the file
    /// could not be written; the previous file is then unchanged.
    static bool SaveData(const StoreData& data);

    /// Brings a schema-0 record to the current schema: takes the legacy prologue and tutorial
    /// flags from the preferences store and completes the onboarding phases the player's
    /// progress makes pointless. The migrated record is saved before the legacy keys are
    /// deleted, so a failed save keeps them for the next attempt.
    static void MigrateData(StoreData& data);

    /// Where the app version comes from (the build's version unless replaced; for tests).
    static void SetAppVersionSource(std::function<std::string()> source);
    /// The version the next stamp will record.
    static std::string AppVersion();

private:
    static StoreData CreateNewStoreData();
    static void UpdateLaunchTracking(LaunchTracking& tracking);
};

}  // namespace core
