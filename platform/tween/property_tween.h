#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/tween.h"

namespace platform::tween_detail {

// How a tween reaches its target: a component or object through a handle, so a destroyed one
// is never read or written, anything else (a transform, which its object's handle guards) by
// address.
template <class Owner>
auto Reach(Owner& owner) {
    if constexpr (std::derived_from<Owner, Object>) {
        return Handle<Owner>(owner);
    } else {
        return &owner;
    }
}
template <class Owner>
Owner* Resolve(const Handle<Owner>& handle) {
    return handle.Get();
}
template <class Owner>
Owner* Resolve(Owner* owner) {
    return owner;
}

/// A tween of one property of `owner`, read with `get(owner)` and written with
/// `set(owner, value)` (member functions or callables), ending at `end` after `duration`
/// seconds and tied to `target` for liveness and `Kill`. The property's type is what `get`
/// returns.
template <class Owner, class Get, class Set, class End>
Tween PropertyTween(Owner& owner, Get get, Set set, End end, float duration, TweenTarget target) {
    using T = std::remove_cvref_t<std::invoke_result_t<Get&, Owner&>>;
    auto at = Reach(owner);
    Tween tween = Tween::To(
        [at, get]() -> T {
            Owner* o = Resolve(at);
            return o != nullptr ? std::invoke(get, *o) : T{};
        },
        [at, set](T value) {
            if (Owner* o = Resolve(at)) {
                std::invoke(set, *o, value);
            }
        },
        end, duration);
    tween.SetTarget(std::move(target));
    return tween;
}

enum class Axis { X, Y };

/// The same for one axis of a 2D vector property; the other axis keeps its value.
template <class Owner, class Get, class Set>
Tween AxisTween(Owner& owner, Get get, Set set, Axis axis, float end, float duration,
                TweenTarget target) {
    return PropertyTween(
        owner,
        [get, axis](Owner& o) {
            const Vec2 v = std::invoke(get, o);
            return axis == Axis::X ? v.x : v.y;
        },
        [get, set, axis](Owner& o, float value) {
            Vec2 v = std::invoke(get, o);
            (axis == Axis::X ? v.x : v.y) = value;
            std::invoke(set, o, v);
        },
        end, duration, std::move(target));
}

}  // namespace platform::tween_detail
