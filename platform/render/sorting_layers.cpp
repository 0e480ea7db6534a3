/*
 * Keeps one process-wide list of layer names, back to front, and turns a name into its position,
 * which the renderer uses as the highest part of its sort key. Set replaces the whole list and
 * raises the version, so a changed version means that positions looked up earlier may be out of
 * date. "Default" is in the list at all times, and DrawIndexOf depends on that.
 */
#include <algorithm>
#include <set>

#include "platform/log.h"
#include "platform/sprite_sorting.h"

namespace platform {

namespace {

struct State {
    std::vector<std::string> names = {"Background", "Default", "Foreground", "Effects"};
    unsigned version = 0;
    // std::less<> lets a string_view be looked up without building a string.
    std::set<std::string, std::less<>> warned;
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

void SortingLayers::Set(std::vector<std::string> namesBackToFront) {
    auto& state = TheState();
    std::vector<std::string> names;
    for (auto& name : namesBackToFront) {
        // The first of several equal names keeps its place.
        if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) {
            Logger::LogError("[Render] Sorting layer \"" + name +
                             "\" is empty or repeated; dropped");
            continue;
        }
        if (names.size() >= 255) {
            Logger::LogError("[Render] More than 255 sorting layers; \"" + name + "\" dropped");
            continue;
        }
        names.push_back(std::move(name));
    }
    if (std::find(names.begin(), names.end(), "Default") == names.end()) {
        // With 255 names and no "Default" among them, the frontmost gives way so that the limit
        // still holds.
        if (names.size() >= 255) {
            names.pop_back();
        }
        names.emplace_back("Default");
    }
    state.names = std::move(names);
    // An unknown name is warned about once per list, so a new list starts afresh.
    state.warned.clear();
    ++state.version;
}

std::span<const std::string> SortingLayers::Names() {
    // The span looks into the state and is no longer valid after the next Set.
    return TheState().names;
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = TheState().names;
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

int SortingLayers::DrawIndexOf(std::string_view name) {
    const int index = IndexOf(name);
    if (index >= 0) {
        return index;
    }
    auto& state = TheState();
    if (!state.warned.contains(name)) {
        state.warned.emplace(name);
        Logger::LogWarning("[Render] Unknown sorting layer \"" + std::string(name) +
                           "\"; drawing in \"Default\"");
    }
    return IndexOf("Default");
}

unsigned SortingLayers::version() {
    return TheState().version;
}

void SortingLayers::Reset() {
    Set({"Background", "Default", "Foreground", "Effects"});
}

}  // namespace platform
