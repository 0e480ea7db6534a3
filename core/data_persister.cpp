#include "core/data_persister.h"

#include <algorithm>
#include <utility>

#include "core/store_data_json.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/persistence.h"
#include "platform/preferences.h"

#include "platform/application.h"

namespace core {
namespace {

constexpr std::string_view kLegacyPrologueKey = "HasSeenPrologue";
constexpr std::string_view kLegacyTutorialKey = "HasSeenTutorial";
constexpr std::string_view kPhasePurchase = "phase-purchase";
constexpr std::string_view kPhaseJourney = "phase-journey";

std::function<std::string()>& VersionSource() {
    static std::function<std::string()> source;
    return source;
}

bool Contains(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Whether progress reaches the disk, for this process. Reset by each LoadData.
struct SaveState {
    /// Set when the file on disk must not be written over (it could not be read or kept
    /// aside); every save is refused until the next LoadData.
    std::string heldOff;
    /// The reason the latest save failed, "" when it succeeded.
    std::string lastFailure;
};

SaveState& State() {
    static SaveState state;
    return state;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : ", ") + part;
    }
    return text;
}

}  // namespace

std::string DataPersister::filePath() {
    return platform::DataFolder::FilePath(FileName);
}

void DataPersister::SetAppVersionSource(std::function<std::string()> source) {
    VersionSource() = std::move(source);
}

std::string DataPersister::AppVersion() {
    if (VersionSource()) {
        return VersionSource()();
    }
    return std::string(platform::Application::version());
}

StoreData DataPersister::CreateNewStoreData() {
    StoreData data;
    data.schemaVersion = currentSchemaVersion;
    UpdateLaunchTracking(data.launchTracking);
    SaveData(data);
    return data;
}

StoreData DataPersister::CreateReplacementStoreData() {
    // The player has played before: the prologue and tutorial flags still kept in the legacy
    // preference keys belong to them. The keys go only once the record holding them is saved.
    StoreData data;
    UpdateLaunchTracking(data.launchTracking);
    MigrateData(data);
    data.schemaVersion = currentSchemaVersion;
    SaveData(data);
    return data;
}

bool DataPersister::SavingFails() {
    return !State().heldOff.empty() || !State().lastFailure.empty();
}

const std::string& DataPersister::SaveProblem() {
    return State().heldOff.empty() ? State().lastFailure : State().heldOff;
}

StoreData DataPersister::LoadData() {
    State() = SaveState{};
    const std::string path = filePath();
    const platform::ReadResult read = platform::ReadTextFile(path, platform::kMaxDataFileBytes);
    if (read.missing()) {
        platform::Logger::LogWarning("Save file not found in " + path);
        return CreateNewStoreData();
    }
    if (read.status == platform::ReadStatus::Unreadable) {
        // Only a file that was read and did not parse is corrupt. This one may read fine next
        // time (a permission fixed, a disk back), so it stays exactly as it is.
        platform::Logger::LogWarning("[Save] " + read.error +
                                     "; playing with a new record that will not be saved");
        State().heldOff = "the save file could not be read";
        return CreateReplacementStoreData();
    }

    std::string reason = read.error;
    std::vector<std::string> dropped;
    std::optional<StoreData> loaded;
    if (read.ok()) {
        loaded = ParseStoreData(read.text, &reason, &dropped);
    }
    if (!loaded) {
        // A broken save must never stop the game; keep it for inspection and start afresh.
        platform::Logger::LogWarning("[Save] " + path + " cannot be loaded (" + reason +
                                     "); starting with a new record");
        if (platform::MoveAside(path).empty()) {
            // Writing the new record now would destroy the only copy of the old one.
            State().heldOff = "the broken save file could not be kept aside";
        }
        return CreateReplacementStoreData();
    }
    if (!dropped.empty()) {
        // The next save writes the record without what was dropped: keep the file as it was.
        platform::Logger::LogWarning("[Save] " + path + ": fields reset to their defaults: " +
                                     Join(dropped) + "; keeping a copy of the original");
        if (platform::KeepCopyAside(path, read.text).empty()) {
            State().heldOff = "the save file could not be copied aside";
        }
    }

    StoreData data = std::move(*loaded);
    if (data.schemaVersion < currentSchemaVersion) {
        MigrateData(data);
        data.schemaVersion = currentSchemaVersion;
    }
    UpdateLaunchTracking(data.launchTracking);
    SaveData(data);
    return data;
}

bool DataPersister::SaveData(const StoreData& data) {
    SaveState& state = State();
    if (!state.heldOff.empty()) {
        platform::Logger::LogError("[Save] Not saving: " + state.heldOff);
        return false;
    }
    const platform::FileResult result =
        platform::WriteTextFileAtomic(filePath(), SerializeStoreData(data));
    if (!result) {
        platform::Logger::LogError("[Save] The game could not be saved: " + result.error);
        state.lastFailure = result.error;
        return false;
    }
    state.lastFailure.clear();
    return true;
}

void DataPersister::MigrateData(StoreData& data) {
    using platform::Preferences;
    bool hadLegacyKeys = false;
    if (Preferences::HasKey(kLegacyPrologueKey)) {
        data.prologueShown = Preferences::GetInt(kLegacyPrologueKey) == 1;
        hadLegacyKeys = true;
    }
    if (Preferences::HasKey(kLegacyTutorialKey)) {
        data.tutorialShown = Preferences::GetInt(kLegacyTutorialKey) == 1;
        hadLegacyKeys = true;
    }
    if (!data.purchasedItems.empty() && !Contains(data.completedPhases, kPhasePurchase)) {
        data.completedPhases.emplace_back(kPhasePurchase);
        data.menuShown = true;
        platform::Logger::Log("[Migration] Phase-Purchase skipped due to existing purchases.");
    }
    if ((data.currentBiome != "jungle" || data.currentTier > 0) &&
        !Contains(data.completedPhases, kPhaseJourney)) {
        data.completedPhases.emplace_back(kPhaseJourney);
        platform::Logger::Log("[Migration] Phase-Journey skipped due to user progression.");
    }

    if (hadLegacyKeys) {
        // The flags live in one of the two stores at every moment: the record must be on disk
        // before the keys go.
        StoreData migrated = data;
        migrated.schemaVersion = currentSchemaVersion;
        if (!SaveData(migrated)) {
            platform::Logger::LogError(
                "[Migration] The migrated record could not be saved; legacy keys kept.");
            return;
        }
        Preferences::DeleteKey(kLegacyPrologueKey);
        Preferences::DeleteKey(kLegacyTutorialKey);
    }
    Preferences::Save();
    platform::Logger::Log("[Migration] completed.");
}

void DataPersister::UpdateLaunchTracking(LaunchTracking& tracking) {
    const std::string now = platform::FormatRoundTrip(platform::UtcNow());
    const std::string version = AppVersion();
    if (tracking.firstLaunchDate.empty()) {
        tracking.firstLaunchDate = now;
    }
    if (tracking.firstAppVersion.empty()) {
        tracking.firstAppVersion = version;
    }
    tracking.lastLaunchDate = now;
    tracking.lastAppVersion = version;
}

}  // namespace core
