/*
 * Switches the world from one registered scene to another. SceneManager's static calls check names
 * against the Runtime's scenes map, then activate at once or leave work behind: one name in
 * pendingScene, or an operation in the pendingLoads queue. ProcessSceneRequests picks that work up
 * later, at most one scene a call, and hands it to ActivateScene. There the old objects go before
 * the builder runs, and listeners hear of the scene last.
 */
#include <algorithm>
#include <string>

#include "platform/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scenes.h"

namespace platform {

void Runtime::ActivateScene(const std::string& name, SceneLoadOperation* operation) {
    const auto found = scenes.find(name);
    if (found == scenes.end()) {
        Logger::LogError("[Scenes] Scene '" + name + "' is not registered");
        return;
    }
    // Copied so that the callable stays alive if the builder registers its own scene name again.
    const SceneManager::Builder builder = found->second;
    activatingScene_ = true;
    {
        DispatchGuard guard(*this);
        // A kept object below a parent that is not kept moves to the root, so it survives.
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            GameObject* object = objects_[i].get();
            if (object == nullptr || !object->keepOnLoad_ ||
                object->transform_.parent_ == nullptr) {
                continue;
            }
            bool keptAncestor = false;
            for (Transform* at = object->transform_.parent_; at != nullptr; at = at->parent_) {
                // Any kept ancestor counts, not just the direct parent. With plain R above kept A
                // above kept C, A moves to the root and C stays below A, whichever is visited
                // first.
                keptAncestor = keptAncestor || at->owner_.keepOnLoad_;
            }
            if (!keptAncestor) {
                object->transform_.SetParent(nullptr, true);
            }
        }
        // Handles instead of raw pointers: a root that disappears while another is being destroyed
        // gives null below and is skipped.
        std::vector<Handle<GameObject>> unloaded;
        for (const auto& object : objects_) {
            if (object && object->transform_.parent_ == nullptr && !object->keepOnLoad_) {
                unloaded.emplace_back(object.get());
            }
        }
        for (const Handle<GameObject>& handle : unloaded) {
            if (GameObject* object = handle.Get()) {
                DestroyNow(*object);
            }
        }
        CompactLists();
        // Set before the builder runs, so code in the builder that asks for the active scene
        // already gets the new name.
        activeScene = name;
        // Declared after the guard, so it closes first: the new components wake while the guard
        // still holds.
        BuildScope scope;
        // An empty std::function would throw when called; a scene without a builder is simply
        // empty.
        if (builder) {
            builder();
        }
    }
    activatingScene_ = false;
    // The operation completes before the notification, so a listener that checks it finds isDone()
    // true.
    if (operation != nullptr) {
        operation->progress_ = 1.0f;
        operation->done_ = true;
    }
    DispatchGuard guard(*this);
    sceneLoaded.Raise(name);
}

void Runtime::ProcessSceneRequests() {
    // A held load that nobody holds any more can never be released; left queued it would block
    // every later background load.
    std::erase_if(pendingLoads, [](const std::shared_ptr<SceneLoadOperation>& operation) {
        // The queue's own reference counts as 1, so a count above 1 means someone else can still
        // release the load.
        if (operation.use_count() > 1 || operation->allowSceneActivation) {
            return false;
        }
        Logger::LogWarning("[Scenes] Dropped the held load of '" + operation->sceneName_ +
                           "': nothing can release it any more");
        operation->done_ = true;
        operation->failed_ = true;
        return true;
    });
    for (const auto& operation : pendingLoads) {
        operation->progress_ = std::max(operation->progress_, 0.9f);
    }
    if (!pendingScene.empty()) {
        const std::string name = std::move(pendingScene);
        // Emptied before activation, so a scene requested while this one is being built is kept
        // for a later call. The local name also stays unchanged by such a request.
        pendingScene.clear();
        ActivateScene(name);
        return;
    }
    // Only the front is looked at: if A is held and B behind it is allowed, B waits until A
    // activates or is dropped. A pending LoadScene goes ahead of both.
    if (!pendingLoads.empty() && pendingLoads.front()->allowSceneActivation) {
        // This reference keeps the operation, and the name passed from it, alive once the queue
        // entry is erased.
        const std::shared_ptr<SceneLoadOperation> operation = pendingLoads.front();
        pendingLoads.erase(pendingLoads.begin());
        ActivateScene(operation->sceneName_, operation.get());
    }
}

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
        // There is room for one name, so the last of several requests in a frame wins. True then
        // means accepted, not yet loaded.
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
    // Queued even at a safe point, where LoadScene would activate immediately. The failed
    // operation above never enters the queue, so it cannot hold up other loads.
    Runtime::Get().pendingLoads.push_back(operation);
    return operation;
}

const std::string& SceneManager::ActiveSceneName() {
    // The reference follows the Runtime's string, so its text changes with the next load; copy it
    // to remember a scene.
    return Runtime::Get().activeScene;
}

Notification<const std::string&>& SceneManager::sceneLoaded() {
    return Runtime::Get().sceneLoaded;
}

}  // namespace platform
