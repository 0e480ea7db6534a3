// Writes arbitrary bytes as "game.dat" and starts the game's loader on it: whatever the bytes,
// loading must come back with a record of schema 1 or later that is also what the file now holds,
// with an unreadable file kept aside rather than lost.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_persister.h"
#include "core/store_data_json.h"
#include "platform/log.h"
#include "platform/persistence.h"
#include "platform/preferences.h"

namespace {

std::string MakeFolder() {
    // Every run syncs files; a memory-backed folder keeps that from being the bottleneck.
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/tilerun-save-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Logger::SetSink([](platform::LogLevel, std::string_view) {});
    platform::DataFolder::SetPath(MakeFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = platform::DataFolder::Path();
    const std::string path = core::DataPersister::filePath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    // The legacy keys are present on every run, so inputs that reach the migration use them.
    platform::Preferences::SetInt("HasSeenPrologue", 1);
    platform::Preferences::SetInt("HasSeenTutorial", 2);

    const core::StoreData record = core::DataPersister::LoadData();
    const platform::ReadResult written = platform::ReadTextFile(path);
    const auto reread = core::ParseStoreData(written.text);
    // A record from a newer build keeps its higher schema number.
    if (record.schemaVersion < core::DataPersister::currentSchemaVersion || !reread ||
        !(*reread == record)) {
        std::abort();
    }

    bool movedAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("game.dat.corrupt-")) {
            movedAside = true;
            std::filesystem::remove(entry.path());
        }
    }
    // A file is kept aside when it cannot be used, and copied aside when loading dropped part
    // of it; a file that loads whole is left alone.
    std::vector<std::string> dropped;
    const bool readable =
        size <= platform::kMaxDataFileBytes &&
        core::ParseStoreData(std::string_view(reinterpret_cast<const char*>(data), size), nullptr,
                             &dropped)
            .has_value();
    if (movedAside != (!readable || !dropped.empty()) || core::DataPersister::SavingFails()) {
        std::abort();
    }
    return 0;
}
