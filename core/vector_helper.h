#pragma once

#include "platform/math.h"

namespace core {

/// A 3D vector, for the few places (camera positions) that carry a depth.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    constexpr bool operator==(const Vec3&) const = default;
};

/// Copies of a vector with one component replaced.
struct VectorHelper {
    static constexpr Vec3 ChangeX(Vec3 v, float x) { return {x, v.y, v.z}; }
    static constexpr Vec3 ChangeY(Vec3 v, float y) { return {v.x, y, v.z}; }
    static constexpr Vec3 ChangeZ(Vec3 v, float z) { return {v.x, v.y, z}; }
    static constexpr platform::Vec2 ChangeX(platform::Vec2 v, float x) { return {x, v.y}; }
    static constexpr platform::Vec2 ChangeY(platform::Vec2 v, float y) { return {v.x, y}; }
};

}  // namespace core
