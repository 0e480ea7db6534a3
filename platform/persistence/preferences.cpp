/*
 * Keeps one process-wide preferences store, created and loaded on first use. A changed file path
 * replaces it, so references from Store() must not be kept across such a change or a Reset.
 */
#include <memory>
#include <string>

#include "platform/persistence.h"
#include "platform/preferences.h"

namespace platform {
namespace {

std::unique_ptr<PreferencesStore>& Instance() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

}  // namespace

PreferencesStore& Preferences::Store() {
    std::unique_ptr<PreferencesStore>& store = Instance();
    std::string path = DataFolder::FilePath(FileName);
    if (!store || store->FilePath() != path) {
        store = std::make_unique<PreferencesStore>(std::move(path));
        store->Load();
    }
    return *store;
}

void Preferences::Reset() {
    Instance().reset();
}

}  // namespace platform
