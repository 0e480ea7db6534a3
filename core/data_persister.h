#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/store_data.h"

namespace core {

/// Loads, migrates, stamps and saves the save record, the file "game.dat" in the data folder.
/// Nothing here throws and nothing the player had is lost: a file that was read but cannot be
/// used is moved aside before a new record replaces it, a file that loses fields in loading is
/// copied aside before it is written over, and a file that cannot be read (or kept aside) is
/// never written over at all: the game then plays with a record that is not saved, and says so
/// (SavingFails). A failed save is logged and leaves the previous file as it was.
class DataPersister {
public:
    DataPersister() = delete;

    static constexpr std::string_view FileName = "game.dat";
    static constexpr std::int32_t currentSchemaVersion = 1;

    /// The data folder joined with "game.dat".
    static std::string filePath();

    /// Loads the record, or creates it on a first start. Migrates a schema-0 record, stamps the
    /// launch, saves and returns it. A file that was read but is not a usable record (not JSON,
    /// not an object, over platform::kMaxDataFileBytes, nested too deep) is moved aside as
    /// "game.dat.corrupt-<stamp>" and a new record, which still takes the legacy preference
    /// flags, replaces it. When the file cannot be read, or cannot be moved aside, saving is
    /// held off for the rest of the process (the file is left as it is for the next launch).
    /// When loading drops or resets a field that was present, a copy of the file is kept aside
    /// first. Resets the saving state.
    static StoreData LoadData();

    /// Writes the whole record atomically. Returns false (with an error logged) when the file
    /// could not be written, or when saving is held off (see LoadData); the previous file is
    /// then unchanged, and the record stays in memory for the next save.
    static bool SaveData(const StoreData& data);

    /// True while the player's progress is not reaching the disk: saving is held off, or the
    /// latest save failed. A later successful save clears it. The game shows a notice.
    static bool SavingFails();
    /// Why, in a few words for the log ("" when saving works).
    static const std::string& SaveProblem();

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
    /// A new record in place of one that could not be used: it takes the legacy flags.
    static StoreData CreateReplacementStoreData();
    static void UpdateLaunchTracking(LaunchTracking& tracking);
};

}  // namespace core
