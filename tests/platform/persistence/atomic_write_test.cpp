/*
 * Checks that replacing a file is all or nothing: readers find the complete old text or the
 * complete new text, even when a step fails or the process dies. The fixture writes known old
 * contents through the real file system, then records hook calls. Tests install a faulty file
 * system that breaks one step of the sequence create, write, flush, sync, close, rename and folder
 * sync, and then compare the target, the folder listing and the hook record. The rename is the
 * turning point: errors before it are failures, while a folder sync error after it is not.
 */
#include <csignal>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "faulty_file_system.h"
#include "platform/log.h"
#include "platform/persistence.h"
#include "temp_folder.h"

namespace platform {
namespace {

using namespace std::string_literals;
using testing::FaultyFileSystem;
using testing::FileStep;
using testing::ScopedFileSystem;
using testing::TempFolder;

// Bytes that a text-mode or encoding slip would change.
const std::string OldContents = "{\"highScore\":41,\"name\":\"caf\xc3\xa9\"}\r\n\0tail"s;
// Shorter than the old contents, so writing over the old bytes in place would leave a visible
// tail.
const std::string NewContents = "{\"highScore\":42}";

// A failed read is recorded without ending the test, and whatever text came back is still returned
// for the caller's comparison.
std::string Read(const std::string& path) {
    ReadResult read = ReadTextFile(path);
    EXPECT_TRUE(read.ok()) << read.error;
    return read.text;
}

class AtomicWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        target_ = folder_.File("game.dat");
        // Written before the hook is installed, so the record starts empty and holds just the
        // writes made by the test itself.
        ASSERT_TRUE(WriteTextFileAtomic(target_, OldContents));
        SetAfterWriteHook([this](const std::string& path) { hooked_.push_back(path); });
        hooked_.clear();
    }
    void TearDown() override { SetAfterWriteHook({}); }

    TempFolder folder_;
    std::string target_;
    std::vector<std::string> hooked_;
};

TEST_F(AtomicWriteTest, ReplacesContentsAndRunsHookOnce) {
    FileResult result = WriteTextFileAtomic(target_, NewContents);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(Read(target_), NewContents);
    EXPECT_EQ(folder_.Entries(), std::set<std::string>{"game.dat"});
    // The hook gets the final path, not the name of the temporary file that was renamed onto it.
    EXPECT_EQ(hooked_, std::vector<std::string>{target_});
}

TEST_F(AtomicWriteTest, CreatesMissingFileAndWritesEmptyText) {
    const std::string fresh = folder_.File("fresh.json");
    ASSERT_TRUE(WriteTextFileAtomic(fresh, ""));
    EXPECT_EQ(Read(fresh), "");
}

TEST_F(AtomicWriteTest, FailingStepLeavesOldFileByteIdentical) {
    struct Case {
        FileStep step;
        int error;
    };
    // Write appears with two errno values because the reported message must follow the actual
    // cause, not just the step.
    const Case cases[] = {
        {FileStep::CreateNew, EACCES}, {FileStep::Write, EIO}, {FileStep::Write, ENOSPC},
        {FileStep::Flush, ENOSPC},     {FileStep::Sync, EIO},  {FileStep::Close, EIO},
        {FileStep::Rename, EXDEV},
    };
    // The cases can share one target because each must leave it as it was; a case that damages it
    // also makes the later ones fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(testing::StepName(c.step)) + " errno " + std::to_string(c.error));
        FaultyFileSystem files;
        files.failAt = c.step;
        files.failWith = c.error;
        // Declared after files and so destroyed first, which puts the previous file system back
        // before the faulty one goes away.
        ScopedFileSystem installed(files);
        hooked_.clear();

        FileResult result = WriteTextFileAtomic(target_, NewContents);

        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(target_), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(std::generic_category().message(c.error)), std::string::npos)
            << result.error;
        EXPECT_EQ(Read(target_), OldContents);
        // A failing write has already put 8 of the 16 new bytes into the temporary file, so it has
        // to be removed, not merely left unrenamed.
        EXPECT_EQ(folder_.Entries(), std::set<std::string>{"game.dat"}) << "temporary file left";
        EXPECT_TRUE(hooked_.empty());
    }
}

TEST_F(AtomicWriteTest, FailureWithoutPreviousFileLeavesNoFile) {
    FaultyFileSystem files;
    files.failAt = FileStep::Write;
    files.failWith = ENOSPC;
    ScopedFileSystem installed(files);
    // There is no old file to fall back on here, so a half-written one under the final name would
    // be taken for real data.
    const std::string fresh = folder_.File("prefs.json");

    EXPECT_FALSE(WriteTextFileAtomic(fresh, NewContents));
    EXPECT_TRUE(ReadTextFile(fresh).missing());
    EXPECT_EQ(folder_.Entries(), std::set<std::string>{"game.dat"});
}

// The rename has replaced the file by then; reporting failure would make callers believe the
// old contents are still there.
TEST_F(AtomicWriteTest, FolderSyncFailureIsAWarningNotAFailure) {
    FaultyFileSystem files;
    files.failAt = FileStep::SyncDirectory;
    files.failWith = EINVAL;
    ScopedFileSystem installed(files);
    LogCapture log;

    EXPECT_TRUE(WriteTextFileAtomic(target_, NewContents));
    EXPECT_EQ(Read(target_), NewContents);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not sync its folder"));
    // The contents did change, so the hook still has to run although the folder sync failed.
    EXPECT_EQ(hooked_.size(), 1u);
}

TEST_F(AtomicWriteTest, ThrowingHookIsContained) {
    // Replaces the recording hook from SetUp. It runs after the file is in place, so its exception
    // must become a log entry and not turn the write into a failure.
    SetAfterWriteHook([](const std::string&) { throw std::runtime_error("sync refused"); });
    LogCapture log;

    EXPECT_TRUE(WriteTextFileAtomic(target_, NewContents));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sync refused"));
}

TEST_F(AtomicWriteTest, MissingFolderFailsCleanly) {
    FileResult result = WriteTextFileAtomic(folder_.File("no-such-folder/game.dat"), NewContents);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("temporary file"), std::string::npos) << result.error;
}

// A process killed at any point before the rename (power cut, the OS ending a backgrounded app)
// must leave the previous save whole.
TEST_F(AtomicWriteTest, KilledBeforeRenameLeavesOldFileWhole) {
    // At these three steps the temporary file already exists and has been written to, but the
    // target has not been replaced.
    for (FileStep pauseAt : {FileStep::Flush, FileStep::Sync, FileStep::Rename}) {
        SCOPED_TRACE(testing::StepName(pauseAt));
        // The pipe tells the parent when the child has reached the chosen step, so the kill does
        // not depend on timing.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            FaultyFileSystem files;
            files.beforeStep = [&](FileStep step) {
                if (step == pauseAt) {
                    // One byte reports the arrival; the child then sleeps in a loop because pause
                    // returns whenever a handled signal comes in.
                    [[maybe_unused]] auto written = ::write(ready[1], "p", 1);
                    while (true) {
                        ::pause();
                    }
                }
            };
            SetFileSystem(&files);
            WriteTextFileAtomic(target_, NewContents);
            ::_exit(3);  // never reached when paused
        }
        ::close(ready[1]);
        char signal = 0;
        // Blocks until the byte arrives. If the child exits early, read returns 0 instead of
        // hanging, because the parent has closed its own copy of the write end.
        const bool paused = ::read(ready[0], &signal, 1) == 1;
        ::close(ready[0]);
        ::kill(child, SIGKILL);
        // Waiting reaps the child and makes sure that it is gone before the files are examined.
        int status = 0;
        ::waitpid(child, &status, 0);

        ASSERT_TRUE(paused) << "the child finished without reaching the pause";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(Read(target_), OldContents);
        // The leftover temporary file is hidden and never mistaken for the save.
        for (const std::string& name : folder_.Entries()) {
            EXPECT_TRUE(name == "game.dat" || name.rfind(".game.dat.tmp-", 0) == 0) << name;
        }
        // A new write must succeed beside the leftover of the killed one, and it sets the target
        // up for the next step.
        ASSERT_TRUE(WriteTextFileAtomic(target_, OldContents));
    }
}

TEST(ReadTextFileTest, TellsMissingFromUnreadable) {
    TempFolder folder;
    ReadResult missing = ReadTextFile(folder.File("absent.json"));
    EXPECT_EQ(missing.status, ReadStatus::Missing);
    EXPECT_FALSE(missing.error.empty());

    // A path that runs through something that is not a folder cannot exist, so it counts as
    // missing and not as unreadable.
    ReadResult underFile = ReadTextFile("/dev/null/child");
    EXPECT_EQ(underFile.status, ReadStatus::Missing);

    // Running as root defeats permission bits, but not a folder where a file should be.
    std::filesystem::create_directory(folder.File("prefs.json"));
    ReadResult folderRead = ReadTextFile(folder.File("prefs.json"));
    EXPECT_EQ(folderRead.status, ReadStatus::Unreadable);
    EXPECT_NE(folderRead.error.find("folder"), std::string::npos) << folderRead.error;
}

TEST(ReadTextFileTest, ReadsLargeFileWhole) {
    TempFolder folder;
    std::string big(100'000, 'x');
    // A zero byte in the middle would cut the text short if either direction handled it as a C
    // string.
    big[54'321] = '\0';
    ASSERT_TRUE(WriteTextFileAtomic(folder.File("big.txt"), big));
    EXPECT_EQ(Read(folder.File("big.txt")), big);
}

}  // namespace
}  // namespace platform
