#pragma once

#include "core/core_test_env.h"
#include "core/game_manager.h"
#include "core/store_data_json.h"
#include "platform/objects.h"
#include "platform/persistence.h"
#include "ui/menu_test_env.h"
#include "ui/popup_factory.h"

namespace ui::testing {

/// The menu with the game behind it: a fresh data folder and preferences store, the game manager
/// on the start-up set (it loads or creates the save there), and the popup layer.
class MenuGameEnv : public MenuEnv {
public:
    MenuGameEnv() {
        auto& bootables = platform::GameObject::Create("Bootables");
        platform::DontDestroyOnLoad(bootables);
        bootables.AddComponent<core::GameManager>();
        RegisterPopupTemplates();
        popups = platform::Handle<PopupFactory>(&BuildPopupLayer());
    }

    core::StoreData& data() const { return core::GameManager::Data(); }
    /// The save file as it is on disk now; a default record when there is none.
    core::StoreData Saved() const {
        const auto read = platform::ReadTextFile(folder.path("game.dat").string());
        auto parsed = core::ParseStoreData(read.text);
        return parsed ? *parsed : core::StoreData{};
    }

    // Set up before the game manager, which reads the save from it.
    core::testing::DataFolderEnv folder;
    platform::Handle<PopupFactory> popups;
};

}  // namespace ui::testing
