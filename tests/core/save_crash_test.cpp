// Kills a process that saves in a loop, at random moments, again and again: whatever moment the
// kill lands on, the save file afterwards holds a whole record, the last one or the one before.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "core/data_persister.h"
#include "core/store_data_json.h"
#include "core_test_env.h"
#include "platform/persistence.h"

namespace core {
namespace {

constexpr int kKills = 200;

// The record the child writes as its n-th save: every field follows from n, so a file mixing
// two saves cannot pass for a whole one.
StoreData RecordNumber(std::int32_t n) {
    StoreData data;
    data.schemaVersion = DataPersister::currentSchemaVersion;
    data.highScore = n;
    data.totalCoins = n * 3;
    data.totalGems = n % 97;
    data.currentTier = n % 3;
    data.equippedUtility = "charm-" + std::to_string(n);
    data.purchasedItems.assign(static_cast<std::size_t>(n % 7),
                               PurchasedItem{.Id = "potion", .quantity = n});
    data.completedPhases.assign(static_cast<std::size_t>(n % 5), "phase-" + std::to_string(n));
    return data;
}

[[noreturn]] void SaveForever(std::int32_t first) {
    for (std::int32_t n = first;; ++n) {
        DataPersister::SaveData(RecordNumber(n));
    }
}

TEST(SaveCrashTest, EveryKillLeavesTheOldOrTheNewRecordWhole) {
    testing::DataFolderEnv env;
    const std::string path = DataPersister::filePath();
    ASSERT_TRUE(DataPersister::SaveData(RecordNumber(0)));

    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delayMicroseconds(0, 15000);
    std::int32_t last = 0;
    int advanced = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveForever(last + 1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const platform::ReadResult read = platform::ReadTextFile(path);
        ASSERT_TRUE(read.ok()) << "kill " << kill << ": " << read.error;
        std::vector<std::string> dropped;
        const auto record = ParseStoreData(read.text, nullptr, &dropped);
        ASSERT_TRUE(record) << "kill " << kill << ": " << read.text;
        ASSERT_TRUE(dropped.empty()) << "kill " << kill;
        // Whole, and no older than what was on disk before this child started.
        ASSERT_GE(record->highScore, last) << "kill " << kill;
        ASSERT_EQ(*record, RecordNumber(record->highScore)) << "kill " << kill << ": " << read.text;
        advanced += record->highScore > last;
        last = record->highScore;
    }
    // The kills landed in the middle of saving, not only before the first one.
    EXPECT_GT(advanced, kKills / 10);
    // Temporary files of cut-short writes are swept by the next start.
    EXPECT_TRUE(platform::DataFolder::EnsureExists());
}

}  // namespace
}  // namespace core
