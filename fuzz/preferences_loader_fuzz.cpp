// Writes arbitrary bytes as the preferences file and loads it: the store must come up (empty
// when the file is broken), answer lookups, and save again without crashing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/log.h"
#include "platform/persistence.h"
#include "platform/preferences.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        // Every run syncs files; a memory-backed folder keeps that from being the bottleneck.
        const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/tilerun-prefs-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return pattern;
    }();
    return folder;
}

void RemoveAsideFiles(const std::string& folder) {
    // Broken inputs are moved aside; clearing them keeps the folder small over millions of runs.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) {
            std::filesystem::remove(entry.path());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every broken input logs a warning; printing millions of them would be the bottleneck.
    platform::Logger::SetSink([](platform::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int runs = 0;
    const std::string path = Folder() + "/prefs.json";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    platform::PreferencesStore store(path);
    store.Load();
    (void)store.GetInt("MusicVolume", 1);
    (void)store.GetString("TimeGatedClaims");
    (void)store.HasKey("HasSeenTutorial");
    store.SetInt("MusicVolume", 0);
    if (!store.Save()) {
        std::abort();
    }
    platform::PreferencesStore reread(path);
    if (reread.Load() != platform::PreferencesLoad::Loaded ||
        reread.GetInt("MusicVolume", 1) != 0) {
        std::abort();
    }
    if (++runs % 1000 == 0) {
        RemoveAsideFiles(Folder());
    }
    return 0;
}
