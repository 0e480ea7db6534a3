#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace platform {

class GameObject;
class Transform;

/// Named object templates: factory functions registered at start-up and instantiated on demand
/// (the "Bootables" start-up set, enemies, pickups, popups).
class Templates {
public:
    /// Fills `root` (already created, named after the template) with components and children.
    using Builder = std::function<void(GameObject& root)>;

    /// Registers or replaces (with a warning) the template `name`.
    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
    static void Unregister(std::string_view name);

    /// Builds a new instance under `parent` (nullptr: at the root) at the world `position`. The
    /// builder runs inside a BuildScope, so Awake and OnEnable of its components run after it
    /// returns and after the instance is placed. An unknown name logs an error and returns nullptr.
    static GameObject* Instantiate(std::string_view name, Vec2 position,
                                   Transform* parent = nullptr);
    /// Same, keeping the local position the builder gave the root.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
};

}  // namespace platform
