/*
 * Keeps the scene names and at most one pending background load in a single static record, and
 * leaves the loading itself to platform::SceneManager. StartLoading fills the pending slot, and
 * CompleteLoading, ResetLoading or Reset empties it. Load and LoadRoutine bypass that slot, and
 * the names change only through TrackScenes and Reset.
 */
#include "core/scene_loader.h"

#include "platform/log.h"

namespace core {
namespace {

struct LoaderState {
    std::string previousScene;
    std::string currentScene;
    std::shared_ptr<platform::SceneLoadOperation> pending;
};

LoaderState& State() {
    static LoaderState state;
    return state;
}

}  // namespace

const std::string& SceneLoader::previousScene() {
    return State().previousScene;
}
const std::string& SceneLoader::currentScene() {
    return State().currentScene;
}

void SceneLoader::Load(std::string_view sceneName) {
    platform::SceneManager::LoadSceneAsync(sceneName);
}

void SceneLoader::StartLoading(std::string_view sceneName, bool allowActivation) {
    LoaderState& state = State();
    if (state.pending) {
        return;
    }
    auto operation = platform::SceneManager::LoadSceneAsync(sceneName);
    if (!operation || operation->failed()) {
        // Keeping a failed load would block every later one.
        return;
    }
    operation->allowSceneActivation = allowActivation;
    state.pending = std::move(operation);
}

void SceneLoader::CompleteLoading() {
    LoaderState& state = State();
    if (!state.pending) {
        return;
    }
    // Activation is allowed before the reset, since the operation can no longer be reached through
    // this record afterwards.
    state.pending->allowSceneActivation = true;
    state.pending.reset();
}

void SceneLoader::ResetLoading() {
    State().pending.reset();
}

const platform::SceneLoadOperation* SceneLoader::asyncLoadOperation() {
    return State().pending.get();
}

// The name is taken by value so that the coroutine owns it across the one-frame wait, when the
// caller's string may be gone.
platform::Routine SceneLoader::LoadRoutine(std::string sceneName) {
    co_await platform::NextFrame{};
    auto operation = platform::SceneManager::LoadSceneAsync(sceneName);
    // A named awaitable: g++ 12 destroys a temporary one holding a lambda twice.
    platform::WaitUntil loaded{[operation] { return operation->isDone(); }};
    co_await loaded;
}

void SceneLoader::TrackScenes(std::string_view currentSceneName) {
    LoaderState& state = State();
    // With "Menu" current, tracking "Game" leaves "Menu" as previous and "Game" as current.
    state.previousScene = std::move(state.currentScene);
    state.currentScene = currentSceneName;
}

void SceneLoader::Reset() {
    State() = LoaderState{};
}

}  // namespace core
