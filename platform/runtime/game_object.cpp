/*
 * Forwards creation, attachment, activation and destruction to the single Runtime, which owns the
 * objects and runs their callbacks. The object's own data is handled directly: the layer range
 * check, the copied component list and the walk to the top of its tree. Destroy only marks or
 * schedules its target, which stays valid until a later sweep frees it.
 */
#include "platform/runtime/game_object.h"

#include <string>

#include "platform/log.h"
#include "platform/objects.h"
#include "platform/runtime/runtime.h"

namespace platform {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Runtime::Get().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
    for (const auto& object : Runtime::Get().objects()) {
        // Destroyed objects leave null entries until the list is compacted, so the pointer is
        // tested first.
        if (object && object->activeInHierarchy_ && object->name_ == name) {
            return object.get();
        }
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t hooks) {
    Runtime::Get().Attach(*this, std::move(component), hooks);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Logger::LogError("[Objects] Layer " + std::to_string(layer) + " of '" + name_ +
                         "' is outside 0..31; kept " + std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    Runtime::Get().SetActive(*this, active);
}

std::vector<Component*> GameObject::AllComponents() const {
    std::vector<Component*> result;
    result.reserve(components_.size());
    for (const auto& component : components_) {
        result.push_back(component.get());
    }
    return result;
}

void Destroy(GameObject& object, float delaySeconds) {
    Runtime::Get().MarkDestroy(object, delaySeconds);
}

void Destroy(Component& component, float delaySeconds) {
    Runtime::Get().MarkDestroy(component, delaySeconds);
}

// Stamps are written to the top object alone, so the walk up is required; a child's own
// treeVersion_ may be stale.
std::uint64_t TreeVersion(const GameObject& object) {
    const Transform* at = &object.transform();
    while (at->parent() != nullptr) {
        at = at->parent();
    }
    return at->gameObject().treeVersion_;
}

void DontDestroyOnLoad(GameObject& object) {
    Runtime::Get().KeepOnLoad(object);
}

}  // namespace platform
