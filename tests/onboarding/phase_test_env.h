#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/core_test_env.h"
#include "core/game_manager.h"
#include "core/runtime_test_env.h"
#include "onboarding/phase_definitions.h"
#include "platform/objects.h"

namespace onboarding::testing {

/// A data folder, a runtime with the game manager on its start-up set, and the process-wide
/// phase table reset before and after (as a fresh launch finds it).
class PhaseEnv {
public:
    PhaseEnv() {
        PhaseDefinitions::Reset();
        auto& bootables = platform::GameObject::Create("Bootables");
        platform::DontDestroyOnLoad(bootables);
        bootables.AddComponent<core::GameManager>();
    }
    ~PhaseEnv() { PhaseDefinitions::Reset(); }
    PhaseEnv(const PhaseEnv&) = delete;
    PhaseEnv& operator=(const PhaseEnv&) = delete;

    core::StoreData& save() const { return core::GameManager::Data(); }
    /// The save file as it is on disk now.
    std::string SavedFile() const { return data.Read("game.dat"); }
    bool SaveFileExists() const { return std::filesystem::exists(data.path("game.dat")); }
    void RemoveSaveFile() const { std::filesystem::remove(data.path("game.dat")); }

    core::testing::DataFolderEnv data;
    core::testing::RuntimeEnv runtime;
};

}  // namespace onboarding::testing
