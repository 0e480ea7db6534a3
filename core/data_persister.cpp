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

StoreData DataPersister::LoadData() {
    const std::string path = filePath();
    const platform::ReadResult read = platform::ReadTextFile(path);
    if (read.missing()) {
        platform::Logger::LogWarning("Save file not found in " + path);
        return CreateNewStoreData();
    }

    std::string reason = read.error;
    std::optional<StoreData> loaded;
    if (read.ok()) {
        loaded = ParseStoreData(read.text, &reason);
    }
    if (!loaded) {
        // A broken save must never stop the game; keep it for inspection and start afresh.
        // The legacy preference keys stay for a later, readable save to pick up.
        platform::Logger::LogWarning("[Save] " + path + " cannot be loaded (" + reason +
                                     "); starting with a new record");
        platform::MoveAside(path);
        return CreateNewStoreData();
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
    const platform::FileResult result =
        platform::WriteTextFileAtomic(filePath(), SerializeStoreData(data));
    if (!result) {
        platform::Logger::LogError("[Save] The game could not be saved: " + result.error);
        return false;
    }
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
