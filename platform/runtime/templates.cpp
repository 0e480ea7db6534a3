/*
 * Turns registered builder functions into game objects. Both Instantiate overloads go through
 * Build, which finds the builder in the Runtime's templates map, creates the root, lets the
 * builder fill it, then parents and places it before the BuildScope closes. A null position means
 * that the builder's own placement stands.
 */
#include "platform/runtime/templates.h"

#include <string>

#include "platform/log.h"
#include "platform/objects.h"
#include "platform/runtime/runtime.h"

namespace platform {

namespace {

GameObject* Build(std::string_view name, const Vec2* position, Transform* parent) {
    Runtime& runtime = Runtime::Get();
    const auto found = runtime.templates.find(name);
    if (found == runtime.templates.end()) {
        Logger::LogError("[Templates] Template '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    // A copy, in case the builder registers templates itself.
    const Templates::Builder builder = found->second;
    GameObject* root = nullptr;
    {
        BuildScope scope;
        root = &GameObject::Create(std::string(name));
        if (builder) {
            builder(*root);
        }
        if (parent != nullptr) {
            // Local values are kept: a root the builder put at (2, 0) lands at world (12, 0) under
            // an unrotated, unscaled parent at (10, 0).
            root->transform().SetParent(parent, false);
        }
        // Must follow parenting, because SetPosition converts the world point through the current
        // parent. Set earlier, it would be taken as a local offset once the parent changed.
        if (position != nullptr) {
            root->transform().SetPosition(*position);
        }
    }
    return root;
}

}  // namespace

void Templates::Register(std::string name, Builder builder) {
    auto& templates = Runtime::Get().templates;
    if (templates.contains(name)) {
        Logger::LogWarning("[Templates] Template '" + name + "' registered again; replaced");
    }
    templates[std::move(name)] = std::move(builder);
}

bool Templates::Has(std::string_view name) {
    return Runtime::Get().templates.contains(name);
}

void Templates::Unregister(std::string_view name) {
    auto& templates = Runtime::Get().templates;
    // An unknown name is ignored without a log entry.
    if (const auto found = templates.find(name); found != templates.end()) {
        templates.erase(found);
    }
}

GameObject* Templates::Instantiate(std::string_view name, Vec2 position, Transform* parent) {
    return Build(name, &position, parent);
}

GameObject* Templates::Instantiate(std::string_view name, Transform* parent) {
    return Build(name, nullptr, parent);
}

}  // namespace platform
