#pragma once

#include <cstdint>

namespace platform {

/// Identity of a runtime object: a slot index plus the generation of the slot's occupant.
/// A generation is never reused, so an id of a destroyed object never matches a new one.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

/// Base of everything a `Handle` can point at (game objects and components). Each object takes
/// a slot in the runtime's table when constructed and frees it when destroyed, which is what lets
/// handles read null afterwards.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The id that handles to this object store.
    ObjectId objectId() const { return id_; }

protected:
    Object();
    ~Object();

private:
    ObjectId id_;
};

namespace detail {
/// The live object with this id, or nullptr once it has been destroyed.
Object* ResolveObject(ObjectId id);
}  // namespace detail

}  // namespace platform
