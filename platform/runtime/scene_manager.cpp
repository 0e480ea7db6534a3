#include <string>

#include "platform/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scenes.h"

namespace platform {

void SceneManager::Register(std::string name, Builder builder) {
    auto& scenes = Runtime::Get().scenes;
    if (scenes.contains(name)) {
        Logger::LogWarning("[Scenes] Scene '" + name + "' registered again; replaced");
    }
    scenes[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) {
    return Runtime::Get().scenes.contains(name);
}

bool SceneManager::LoadScene(std::string_view name) {
    Runtime& runtime = Runtime::Get();
    if (!HasScene(name)) {
        Logger::LogError("[Scenes] Cannot load scene '" + std::string(name) +
                         "': it is not registered");
        return false;
    }
    if (runtime.atSafePoint()) {
        runtime.ActivateScene(std::string(name));
    } else {
        runtime.pendingScene = std::string(name);
    }
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->sceneName_ = std::string(name);
    if (!HasScene(name)) {
        Logger::LogError("[Scenes] Cannot load scene '" + std::string(name) +
                         "' in the background: it is not registered");
        operation->failed_ = true;
        operation->done_ = true;
        return operation;
    }
    Runtime::Get().pendingLoads.push_back(operation);
    return operation;
}

const std::string& SceneManager::ActiveSceneName() {
    return Runtime::Get().activeScene;
}

Notification<const std::string&>& SceneManager::sceneLoaded() {
    return Runtime::Get().sceneLoaded;
}

}  // namespace platform
