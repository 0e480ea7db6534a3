/*
 * Tests the settings store from memory to disk and back. Setters change memory only, Save writes
 * one compact JSON object, and Load replaces memory with what the file holds. The outcome of Load
 * matters later: a corrupt file is moved aside and saving goes on, while an unreadable one blocks
 * saving until a later Load succeeds. The final test covers the process-wide store, which takes
 * its file from the data folder. Logs, a fixed clock and a faulty file system make the failure
 * paths visible.
 */
#include <string>

#include <gtest/gtest.h>

#include "faulty_file_system.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/persistence.h"
#include "platform/preferences.h"
#include "temp_folder.h"

namespace platform {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    std::string Path() const { return folder_.File("prefs.json"); }
    std::string FileText() const { return ReadTextFile(Path()).text; }

    testing::TempFolder folder_;
};

TEST_F(PreferencesTest, SavesCompactObjectInFirstSetOrderAndLoadsItBack) {
    PreferencesStore store(Path());
    EXPECT_EQ(store.Load(), PreferencesLoad::Missing);
    store.SetInt("MusicVolume", 1);
    store.SetInt("EffectsVolume", 0);
    store.SetString("TimeGatedClaims", R"({"lastAdWatchTime":""})");
    // Replacing a value must not move its key to the end, so the saved text stays stable when
    // settings change.
    store.SetInt("MusicVolume", 0);  // keeps its place
    store.SetInt("TotalRestarts", -7);
    ASSERT_TRUE(store.Save());

    EXPECT_EQ(
        FileText(),
        R"({"MusicVolume":0,"EffectsVolume":0,"TimeGatedClaims":"{\"lastAdWatchTime\":\"\"}",)"
        R"("TotalRestarts":-7})");

    PreferencesStore reloaded(Path());
    EXPECT_EQ(reloaded.Load(), PreferencesLoad::Loaded);
    // The default of 5 differs from the stored 0, so a stored zero cannot be mistaken for an
    // absent key.
    EXPECT_EQ(reloaded.GetInt("MusicVolume", 5), 0);
    EXPECT_EQ(reloaded.GetInt("TotalRestarts"), -7);
    EXPECT_EQ(reloaded.GetString("TimeGatedClaims"), R"({"lastAdWatchTime":""})");
    EXPECT_FALSE(reloaded.HasKey("EnvironmentVolume"));
    EXPECT_EQ(reloaded.GetInt("EnvironmentVolume", 1), 1);
}

TEST_F(PreferencesTest, ChangesStayInMemoryUntilSave) {
    PreferencesStore store(Path());
    store.SetInt("HasSeenTutorial", 1);
    ASSERT_TRUE(store.Save());
    store.DeleteKey("HasSeenTutorial");
    store.SetInt("Other", 3);
    EXPECT_FALSE(store.HasKey("HasSeenTutorial"));
    // The file still shows the first save, although the key is gone from memory.
    EXPECT_EQ(FileText(), R"({"HasSeenTutorial":1})");

    // Loading again discards both unsaved changes: the deleted key returns and the new one
    // disappears.
    store.Load();
    EXPECT_TRUE(store.HasKey("HasSeenTutorial"));
    EXPECT_FALSE(store.HasKey("Other"));

    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FileText(), "{}");
}

TEST_F(PreferencesTest, ValueOfWrongTypeReadsAsDefault) {
    // An integer is accepted if it is whole and fits 32 bits, so 2.0 reads as 2 but 2.5 gives the
    // default. 4294967296 is 2 to the power 32 and would turn into 0 if merely cut to 32 bits.
    ASSERT_TRUE(WriteTextFileAtomic(
        Path(),
        R"({"text":"1","int":3,"whole":2.0,"half":2.5,"big":4294967296,"negbig":-4294967296,)"
        R"("max":2147483647,"flag":true,"list":[1],"null":null})"));
    PreferencesStore store(Path());
    ASSERT_EQ(store.Load(), PreferencesLoad::Loaded);

    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetInt("int", -1), 3);
    EXPECT_EQ(store.GetInt("whole", -1), 2);
    EXPECT_EQ(store.GetInt("half", -1), -1);
    EXPECT_EQ(store.GetInt("big", -1), -1);
    EXPECT_EQ(store.GetInt("negbig", -1), -1);
    EXPECT_EQ(store.GetInt("max", -1), 2147483647);
    EXPECT_EQ(store.GetInt("flag", -1), -1);
    EXPECT_EQ(store.GetInt("list", -1), -1);
    EXPECT_EQ(store.GetString("null", "d"), "d");
    // A key holding null is present, even though both getters would return their default for it.
    EXPECT_TRUE(store.HasKey("null"));

    // A type change by a setter replaces the value.
    store.SetString("int", "three");
    EXPECT_EQ(store.GetInt("int", -1), -1);
    EXPECT_EQ(store.GetString("int"), "three");
}

TEST_F(PreferencesTest, BrokenFileMeansDefaultsWarningAndMovedAside) {
    // The last three are valid JSON but not objects, and so are as unusable as the cut-off text.
    const std::string broken[] = {"", "{\"MusicVolume\":1", "not json", "[1,2]", "7", "\"text\""};
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        // A new folder for each case keeps the aside name free; the clock is fixed, so a second
        // copy in the same folder would get a suffix.
        testing::TempFolder folder;
        const std::string path = folder.File("prefs.json");
        ASSERT_TRUE(WriteTextFileAtomic(path, text));
        ScopedClock clock(*MakeUtcTime(2026, 12, 23, 7, 15, 0));
        LogCapture log;

        PreferencesStore store(path);
        EXPECT_EQ(store.Load(), PreferencesLoad::Corrupt);
        EXPECT_FALSE(store.HasKey("MusicVolume"));
        EXPECT_EQ(store.GetInt("MusicVolume", 1), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Preferences]"));

        const std::string aside = path + ".corrupt-20261223T071500Z";
        EXPECT_EQ(ReadTextFile(aside).text, text) << "the broken file must be kept";
        EXPECT_TRUE(ReadTextFile(path).missing());

        // Saving must work again after corruption, writing a new file without touching the one set
        // aside.
        store.SetInt("MusicVolume", 0);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ReadTextFile(aside).text, text);
    }
}

TEST_F(PreferencesTest, AnUnreadableFileIsLeftAloneAndNeverWrittenOver) {
    std::filesystem::create_directory(Path());
    LogCapture log;
    PreferencesStore store(Path());
    EXPECT_EQ(store.Load(), PreferencesLoad::Unreadable);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "it is a folder"));
    store.SetInt("MusicVolume", 0);
    // The file may hold good settings that could not be read, so saving the nearly empty memory
    // over it would lose them.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(std::filesystem::is_directory(Path())) << "nothing was moved or replaced";

    // The next load, once the file is readable, takes it as usual.
    std::filesystem::remove(Path());
    ASSERT_TRUE(WriteTextFileAtomic(Path(), R"({"MusicVolume":0})"));
    EXPECT_EQ(store.Load(), PreferencesLoad::Loaded);
    EXPECT_TRUE(store.Save());
}

TEST_F(PreferencesTest, DeepOrHugeFilesAreCorruptAndMovedAside) {
    // The brackets are balanced, so only the depth is at fault; a parser that recurses per level
    // could run out of stack here.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    std::string huge = R"({"MusicVolume":1,"pad":")";
    // The padding alone reaches the size limit and the surrounding JSON takes it over, so valid
    // text is rejected for its length.
    huge += std::string(kMaxDataFileBytes, 'x') + "\"}";
    // Pointers avoid copying the large text, and the cast gives both list elements the same type.
    for (const std::string* text : {&deep, static_cast<const std::string*>(&huge)}) {
        testing::TempFolder folder;
        const std::string path = folder.File("prefs.json");
        ASSERT_TRUE(WriteTextFileAtomic(path, *text));
        PreferencesStore store(path);
        EXPECT_EQ(store.Load(), PreferencesLoad::Corrupt);
        EXPECT_TRUE(ReadTextFile(path).missing());
        EXPECT_TRUE(store.Save());
    }
}

TEST_F(PreferencesTest, FailedSaveReportsFalseAndKeepsTheOldFile) {
    PreferencesStore store(Path());
    store.SetInt("MusicVolume", 1);
    ASSERT_TRUE(store.Save());

    testing::FaultyFileSystem files;
    // The write step fails before the rename, so the file on disk must keep the value from the
    // first save.
    files.failAt = testing::FileStep::Write;
    files.failWith = ENOSPC;
    testing::ScopedFileSystem installed(files);
    LogCapture log;
    store.SetInt("MusicVolume", 0);

    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Preferences]"));
    EXPECT_EQ(FileText(), R"({"MusicVolume":1})");
    EXPECT_EQ(store.GetInt("MusicVolume", -1), 0) << "the value stays in memory for a retry";
}

// nlohmann's writer throws on invalid UTF-8 by default, which would lose every setting.
TEST_F(PreferencesTest, InvalidUtf8IsSavedAsReplacementCharacter) {
    PreferencesStore store(Path());
    // The byte 0xff cannot occur in UTF-8. It is saved as U+FFFD, the bytes ef bf bd, and the
    // setting after it survives.
    store.SetString("Name", "ab\xff");
    store.SetInt("MusicVolume", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FileText(), "{\"Name\":\"ab\xef\xbf\xbd\",\"MusicVolume\":1}");
}

TEST_F(PreferencesTest, ProcessWideStoreFollowsTheDataFolder) {
    testing::TempFolder other;
    ASSERT_TRUE(WriteTextFileAtomic(other.File("prefs.json"), R"({"TotalSessions":9})"));

    DataFolder::SetPath(folder_.Path());
    // Drops the store kept from earlier use, so the next call starts from the folder just set.
    Preferences::Reset();
    Preferences::SetInt("TotalSessions", 1);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(FileText(), R"({"TotalSessions":1})");

    DataFolder::SetPath(other.Path());
    // There is no Reset before this read: the store has to notice the new folder by itself and
    // load 9 from there.
    EXPECT_EQ(Preferences::GetInt("TotalSessions"), 9);
    EXPECT_EQ(Preferences::Store().FilePath(), other.File("prefs.json"));

    DataFolder::SetPath(folder_.Path());
    // The Reset discards what is in memory, so the 1 must come from the file saved earlier.
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("TotalSessions"), 1);
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("TotalSessions"));

    // Leaves no path or loaded settings behind for other tests in the same process.
    DataFolder::SetPath("");
    Preferences::Reset();
}

}  // namespace
}  // namespace platform
