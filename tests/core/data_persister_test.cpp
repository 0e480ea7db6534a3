#include "core/data_persister.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "core/store_data_json.h"
#include "core_test_env.h"
#include "platform/log.h"
#include "platform/persistence/file_system.h"

namespace core {
namespace {

using platform::LogLevel;
using platform::Preferences;

class DataPersisterTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each starts with an empty folder, empty
    // preferences and the clock at its starting time.
    testing::DataFolderEnv env;

    // Reads the record back from disk rather than from memory. If it does not parse, the test is
    // marked as failed and goes on with a default record.
    StoreData ReadFile() {
        auto parsed = ParseStoreData(env.Read("game.dat"));
        EXPECT_TRUE(parsed);
        return parsed.value_or(StoreData{});
    }
};

TEST_F(DataPersisterTest, FirstStartWritesTheDefaultsWithSchemaOneAndEqualStamps) {
    platform::LogCapture log;
    const StoreData data = DataPersister::LoadData();
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Save file not found in " + DataPersister::filePath()));

    StoreData expected;
    expected.schemaVersion = 1;
    // First and last stamps are equal because both come from the same clock time and app version.
    // The seven decimals are the 1234567 given to the clock.
    expected.launchTracking = {"2026-12-23T07:15:00.1234567Z", "2026-12-23T07:15:00.1234567Z",
                               "1.0.0", "1.0.0"};
    EXPECT_EQ(data, expected);
    // Compares the bytes, so the file must match the serializer's output exactly and not just
    // parse to an equal record.
    EXPECT_EQ(env.Read("game.dat"), SerializeStoreData(expected));
}

TEST_F(DataPersisterTest, SecondStartWithAnotherVersionChangesOnlyTheLastFields) {
    DataPersister::LoadData();
    // 26 hours after 07:15 on the 23rd is 09:15 on the 24th, which is the last launch date
    // expected below.
    env.clock().Advance(std::chrono::hours(26));
    env.SetVersion("1.1.0");
    const StoreData data = DataPersister::LoadData();
    EXPECT_EQ(data.launchTracking.firstLaunchDate, "2026-12-23T07:15:00.1234567Z");
    EXPECT_EQ(data.launchTracking.firstAppVersion, "1.0.0");
    EXPECT_EQ(data.launchTracking.lastLaunchDate, "2026-12-24T09:15:00.1234567Z");
    EXPECT_EQ(data.launchTracking.lastAppVersion, "1.1.0");
    EXPECT_EQ(ReadFile(), data);
    // The stamp reads back as the moment it was taken.
    EXPECT_EQ(platform::ParseRoundTrip(data.launchTracking.lastLaunchDate), env.clock().Now());
}

TEST_F(DataPersisterTest, LegacyKeysAreMigratedOnceAndDeletedAfterTheSave) {
    // The record has no schemaVersion, so the load treats it as one to migrate and raises it to 1.
    env.Write("game.dat", R"({"highScore":12,"purchasedItems":[{"Id":"bomb","quantity":1}],)"
                          R"("currentBiome":"Jungle"})");
    Preferences::SetInt("HasSeenPrologue", 1);
    Preferences::SetInt("HasSeenTutorial", 2);
    // The keys must be in the preferences file first; otherwise their absence after the later
    // Reset would not prove that the deletion was written out.
    Preferences::Save();

    platform::LogCapture log;
    const StoreData data = DataPersister::LoadData();
    EXPECT_TRUE(data.prologueShown);
    EXPECT_FALSE(data.tutorialShown);  // only the value 1 means seen
    EXPECT_TRUE(data.menuShown);
    EXPECT_EQ(data.completedPhases, (std::vector<std::string>{"phase-purchase", "phase-journey"}));
    EXPECT_EQ(data.highScore, 12);
    EXPECT_EQ(data.schemaVersion, 1);
    EXPECT_TRUE(log.Contains("[Migration] Phase-Purchase skipped due to existing purchases."));
    EXPECT_TRUE(log.Contains("[Migration] Phase-Journey skipped due to user progression."));
    EXPECT_TRUE(log.Contains("[Migration] completed."));
    EXPECT_EQ(ReadFile(), data);

    // The deletion reached the preferences file, not only the in-memory store.
    Preferences::Reset();
    EXPECT_FALSE(Preferences::HasKey("HasSeenPrologue"));
    EXPECT_FALSE(Preferences::HasKey("HasSeenTutorial"));

    log.Clear();
    // The key is put back after the migration. The saved record is now at schema 1, so the load
    // must ignore the key even though its value means seen.
    Preferences::SetInt("HasSeenTutorial", 1);
    const StoreData again = DataPersister::LoadData();
    EXPECT_FALSE(log.Contains("[Migration]"));
    EXPECT_FALSE(again.tutorialShown);
    EXPECT_EQ(again.completedPhases, data.completedPhases);
}

// The existing purchase would complete phase-purchase, but the record lists it already, so it must
// not appear twice. A menuShown that is written out as false also stays false.
TEST_F(DataPersisterTest, MigrationLeavesPhasesAlreadyCompletedAlone) {
    env.Write("game.dat",
              R"({"purchasedItems":[{"Id":"bomb","quantity":1}],)"
              R"("completedPhases":["phase-purchase"],"menuShown":false,"schemaVersion":0})");
    const StoreData data = DataPersister::LoadData();
    EXPECT_EQ(data.completedPhases, (std::vector<std::string>{"phase-purchase"}));
    EXPECT_FALSE(data.menuShown);
}

// Without a save file there is nothing to migrate: the flag is not taken over, and the key is not
// deleted either.
TEST_F(DataPersisterTest, LegacyKeysStayWhenThereIsNoSaveFile) {
    Preferences::SetInt("HasSeenTutorial", 1);
    const StoreData data = DataPersister::LoadData();
    EXPECT_FALSE(data.tutorialShown);
    EXPECT_TRUE(Preferences::HasKey("HasSeenTutorial"));
}

// Schema 2 is above the 1 this code writes for new records. Lowering it, or running the migration
// on it, would alter a record that a newer build understands better.
TEST_F(DataPersisterTest, ARecordFromANewerBuildKeepsItsSchemaAndIsNotMigrated) {
    env.Write("game.dat", R"({"highScore":8,"currentBiome":"cave","schemaVersion":2})");
    Preferences::SetInt("HasSeenTutorial", 1);
    const StoreData data = DataPersister::LoadData();
    EXPECT_EQ(data.schemaVersion, 2);
    EXPECT_TRUE(data.completedPhases.empty());
    EXPECT_TRUE(Preferences::HasKey("HasSeenTutorial"));
}

TEST_F(DataPersisterTest, AnEmptyShardListStaysEmpty) {
    env.Write("game.dat", R"({"shardProgressions":[],"schemaVersion":1})");
    EXPECT_TRUE(DataPersister::LoadData().shardProgressions.empty());
    EXPECT_TRUE(ReadFile().shardProgressions.empty());
}

TEST_F(DataPersisterTest, BrokenFilesAreMovedAsideAndReplacedByANewRecordWithTheLegacyFlags) {
    std::string large = R"({"highScore":5,"completedPhases":[)";
    // Padding is added until the text is just past the size limit, and the array is then closed.
    // The result is valid JSON, so its size is the only reason to refuse it.
    while (large.size() <= platform::kMaxDataFileBytes) {
        large += R"("phase-padding-phase-padding",)";
    }
    large += R"("last"]})";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"truncated", R"({"highScore":5,"totalCoins":)"},
        {"not json", "PK\x03\x04 zip bytes"},
        {"array", "[]"},
        {"null", "null"},
        {"bad utf-8", "{\"currentBiome\":\"\xff\"}"},
        {"nested 50000 deep",
         R"({"highScore":5,"x":)" + std::string(50000, '[') + std::string(50000, ']') + "}"},
        {"valid but over 4 MiB", large},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the copy left by the previous case, so that the count of one below belongs to
        // this case. The names are collected before the first removal, so no directory is changed
        // while it is being listed.
        for (const std::string& aside : env.FilesStartingWith("game.dat.corrupt-")) {
            std::filesystem::remove(env.path(aside));
        }
        env.Write("game.dat", c.text);
        // Set again for each case, because a successful load deletes both keys.
        Preferences::SetInt("HasSeenTutorial", 1);
        Preferences::SetInt("HasSeenPrologue", 1);
        platform::LogCapture log;

        const StoreData data = DataPersister::LoadData();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be loaded"));
        EXPECT_EQ(data.schemaVersion, 1);
        EXPECT_EQ(data.highScore, 0);
        // The player has played before: the prologue and the tutorial stay seen.
        EXPECT_TRUE(data.tutorialShown);
        EXPECT_TRUE(data.prologueShown);
        EXPECT_FALSE(Preferences::HasKey("HasSeenTutorial"));
        EXPECT_EQ(ReadFile(), data);
        // Saving works here because the broken file was moved away first, which left the name free
        // for the new record.
        EXPECT_FALSE(DataPersister::SavingFails());
        const auto aside = env.FilesStartingWith("game.dat.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // The copy must hold the original bytes, so that whatever is still readable in it can be
        // recovered by hand.
        EXPECT_EQ(env.Read(aside[0]), c.text);
    }
}

TEST_F(DataPersisterTest, AFileThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
    const std::string fifo = env.path("game.dat").string();
    // None of these can be read like a normal file. A plain read would wait for a writer on the
    // FIFO and would never reach the end of /dev/zero, so the load has to turn them down without
    // reading to the end.
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"a folder", [&] { std::filesystem::create_directories(fifo); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0); }},
        {"a link to an endless device",
         [&] { std::filesystem::create_symlink("/dev/zero", fifo); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For the symbolic link this removes the link itself and not the device it points to.
        std::filesystem::remove_all(fifo);
        c.make();
        // symlink_status looks at the link rather than its target, so a link replaced by a regular
        // file would be noticed below.
        const auto type = std::filesystem::symlink_status(fifo).type();
        Preferences::SetInt("HasSeenTutorial", 1);
        platform::LogCapture log;

        StoreData data = DataPersister::LoadData();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "will not be saved"));
        EXPECT_EQ(data.schemaVersion, 1);
        EXPECT_TRUE(data.tutorialShown);
        // The failure is already reported after the load, before anything has tried to save.
        EXPECT_TRUE(DataPersister::SavingFails());
        data.totalCoins = 10;
        // The save is refused although the folder is writable, since replacing the entry could
        // destroy a record that is only unreadable for now.
        EXPECT_FALSE(DataPersister::SaveData(data));
        EXPECT_EQ(std::filesystem::symlink_status(fifo).type(), type) << "left as it was";
        EXPECT_TRUE(env.FilesStartingWith("game.dat.corrupt-").empty());
        // The legacy flag stays where it is until a record holding it is on disk.
        EXPECT_TRUE(Preferences::HasKey("HasSeenTutorial"));
    }

    // Once the file reads again, the next launch loads it as usual.
    std::filesystem::remove_all(fifo);
    env.Write("game.dat", R"({"highScore":42,"schemaVersion":1})");
    EXPECT_EQ(DataPersister::LoadData().highScore, 42);
    EXPECT_FALSE(DataPersister::SavingFails());
}

TEST_F(DataPersisterTest, FieldsResetInLoadingKeepACopyOfTheOriginal) {
    // Each text has one value of the wrong type or range, or an entry without its id, next to a
    // good totalCoins of 7. For example, 4294967296 is 2 to the power of 32 and does not fit in 32
    // bits.
    const struct {
        const char* name;
        std::string text;
        const char* field;
    } cases[] = {
        {"string high score", R"({"highScore":"40","totalCoins":7,"schemaVersion":1})",
         "highScore"},
        {"object for a list", R"({"purchasedItems":{},"totalCoins":7,"schemaVersion":1})",
         "purchasedItems"},
        {"oversized balance", R"({"totalGems":4294967296,"totalCoins":7,"schemaVersion":1})",
         "totalGems"},
        {"entry without an id",
         R"({"purchasedItems":[{"quantity":2}],"totalCoins":7,"schemaVersion":1})",
         "purchasedItems[0]"},
        {"wrong stamp", R"({"launchTracking":{"lastAppVersion":3},"totalCoins":7})",
         "launchTracking.lastAppVersion"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& aside : env.FilesStartingWith("game.dat.corrupt-")) {
            std::filesystem::remove(env.path(aside));
        }
        env.Write("game.dat", c.text);
        platform::LogCapture log;

        const StoreData data = DataPersister::LoadData();
        EXPECT_EQ(data.totalCoins, 7) << "the rest of the record loads";
        // The warning has to name the field by its path, such as "purchasedItems[0]" for a list
        // entry.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.field));
        const auto aside = env.FilesStartingWith("game.dat.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(env.Read(aside[0]), c.text);
        // game.dat now holds the repaired record, while the copy set aside keeps the text as it
        // was.
        EXPECT_EQ(ReadFile(), data);
    }

    // A record that loads whole keeps no copy.
    for (const std::string& aside : env.FilesStartingWith("game.dat.corrupt-")) {
        std::filesystem::remove(env.path(aside));
    }
    // The file read here is the one the last case wrote back with its bad field already reset, so
    // this load has nothing to repair.
    DataPersister::LoadData();
    EXPECT_TRUE(env.FilesStartingWith("game.dat.corrupt-").empty());
}

TEST_F(DataPersisterTest, FieldsOfANewerBuildAreWrittenBackUnchanged) {
    env.Write("game.dat",
              R"({"highScore":8,"purchasedItems":[{"Id":"axe","quantity":1,"level":3}],)"
              R"("pets":[{"id":"owl","mood":{"happy":true}}],"launchTracking":)"
              R"({"firstAppVersion":"2.0.0","timeZone":"UTC+1"},"schemaVersion":2,"season":4})");
    StoreData data = DataPersister::LoadData();
    // Unknown fields do not count as damage, so no copy is set aside.
    EXPECT_TRUE(env.FilesStartingWith("game.dat.corrupt-").empty());
    // Changing a known field shows that the file was written anew: highScore must go from 8 to 9
    // while the unknown fields come through.
    data.highScore = 9;
    ASSERT_TRUE(DataPersister::SaveData(data));

    // Parsed as plain JSON instead of with ParseStoreData, so the check sees the keys that are
    // really in the file, at the top level and inside nested objects.
    const auto saved = nlohmann::json::parse(env.Read("game.dat"));
    EXPECT_EQ(saved["highScore"], 9);
    EXPECT_EQ(saved["schemaVersion"], 2);
    EXPECT_EQ(saved["season"], 4);
    EXPECT_EQ(saved["pets"], nlohmann::json::parse(R"([{"id":"owl","mood":{"happy":true}}])"));
    EXPECT_EQ(saved["purchasedItems"][0]["level"], 3);
    EXPECT_EQ(saved["launchTracking"]["timeZone"], "UTC+1");
    EXPECT_EQ(saved["launchTracking"]["firstAppVersion"], "2.0.0");
}

// Lets every step through except writes of file bytes, which fail as on a full disk.
class FullDisk final : public platform::FileSystem {
public:
    FullDisk() : files_(platform::PosixFiles()) {}
    int CreateNew(const std::string& path, Handle& handle) override {
        return files_.CreateNew(path, handle);
    }
    // Failure is returned as an errno value. Creating and renaming still work, so a save that
    // ignored this result could put an empty file in place of the good one.
    int Write(Handle, std::string_view) override { return ENOSPC; }
    int Flush(Handle handle) override { return files_.Flush(handle); }
    int Sync(Handle handle) override { return files_.Sync(handle); }
    int Close(Handle handle) override { return files_.Close(handle); }
    int Rename(const std::string& from, const std::string& to) override {
        return files_.Rename(from, to);
    }
    int SyncDirectory(const std::string& directory) override {
        return files_.SyncDirectory(directory);
    }
    int Remove(const std::string& path) override { return files_.Remove(path); }

private:
    platform::FileSystem& files_;
};

TEST_F(DataPersisterTest, AFailedSaveLogsKeepsTheOldFileAndIsReportedUntilASaveWorks) {
    StoreData data = DataPersister::LoadData();
    const std::string before = env.Read("game.dat");
    data.totalCoins = 500;

    FullDisk disk;
    // SetFileSystem returns the one it replaces. It is put back before disk goes out of scope,
    // because the global pointer would otherwise outlive the object.
    platform::FileSystem* previous = platform::SetFileSystem(&disk);
    platform::LogCapture log;
    EXPECT_FALSE(DataPersister::SaveData(data));
    EXPECT_TRUE(DataPersister::SavingFails());
    platform::SetFileSystem(previous);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be saved"));
    // The old record is intact because the new bytes never got as far as replacing it.
    EXPECT_EQ(env.Read("game.dat"), before);
    EXPECT_EQ(env.FilesStartingWith(".game.dat").size(), 0u);  // no temporary left behind

    // The change waited in memory and goes out with the next save.
    EXPECT_TRUE(DataPersister::SaveData(data));
    EXPECT_FALSE(DataPersister::SavingFails());
    EXPECT_EQ(ReadFile().totalCoins, 500);
}

// Lets everything through except renames of the save file itself, as when the folder refuses
// new names.
class NoMovingAside final : public platform::FileSystem {
public:
    NoMovingAside() : files_(platform::PosixFiles()) {}
    int CreateNew(const std::string& path, Handle& handle) override {
        return files_.CreateNew(path, handle);
    }
    int Write(Handle handle, std::string_view bytes) override {
        return files_.Write(handle, bytes);
    }
    int Flush(Handle handle) override { return files_.Flush(handle); }
    int Sync(Handle handle) override { return files_.Sync(handle); }
    int Close(Handle handle) override { return files_.Close(handle); }
    int Rename(const std::string& from, const std::string& to) override {
        // Only a rename that starts from game.dat is refused. Renaming another file onto game.dat
        // would still succeed, so it is the persister's own decision, not this class, that must
        // protect the broken file.
        return from.ends_with("/game.dat") ? EACCES : files_.Rename(from, to);
    }
    int SyncDirectory(const std::string& directory) override {
        return files_.SyncDirectory(directory);
    }
    int Remove(const std::string& path) override { return files_.Remove(path); }

private:
    platform::FileSystem& files_;
};

TEST_F(DataPersisterTest, ABrokenFileThatCannotBeMovedAsideIsNotWrittenOver) {
    env.Write("game.dat", R"({"highScore":12,"totalCoins":)");
    NoMovingAside files;
    platform::FileSystem* previous = platform::SetFileSystem(&files);
    platform::LogCapture log;
    StoreData data = DataPersister::LoadData();
    data.totalCoins = 3;
    // The broken file is the only copy of the player's data, so this save has to fail as well as
    // the one made while loading.
    EXPECT_FALSE(DataPersister::SaveData(data));
    platform::SetFileSystem(previous);

    // Nothing is salvaged from text that does not parse: the 12 in the file is not used.
    EXPECT_EQ(data.highScore, 0);
    EXPECT_TRUE(DataPersister::SavingFails());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be kept aside"));
    EXPECT_EQ(env.Read("game.dat"), R"({"highScore":12,"totalCoins":)");
    EXPECT_TRUE(env.FilesStartingWith("game.dat.corrupt-").empty());
}

// Checks the order of a migration: take over the flag, save the record, and only then delete the
// key. Deleting first would lose the flag when the save fails.
TEST_F(DataPersisterTest, AFailedMigrationSaveKeepsTheLegacyKeys) {
    env.Write("game.dat", R"({"highScore":3})");
    Preferences::SetInt("HasSeenPrologue", 1);
    Preferences::Save();

    FullDisk disk;
    platform::FileSystem* previous = platform::SetFileSystem(&disk);
    const StoreData data = DataPersister::LoadData();
    platform::SetFileSystem(previous);

    // The flag still counts for this session, although it could not be saved.
    EXPECT_TRUE(data.prologueShown);
    EXPECT_TRUE(Preferences::HasKey("HasSeenPrologue"));
    EXPECT_EQ(env.Read("game.dat"), R"({"highScore":3})");
    // The next start that can write migrates again and only then lets the key go.
    EXPECT_TRUE(DataPersister::LoadData().prologueShown);
    EXPECT_FALSE(Preferences::HasKey("HasSeenPrologue"));
}

}  // namespace
}  // namespace core
