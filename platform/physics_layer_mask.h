#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

/// The number of object layers; `GameObject::layer()` is always in [0, kLayerCount).
inline constexpr int kLayerCount = 32;

/// A set of layers, one bit per layer, as taken by ray casts and overlap queries.
struct LayerMask {
    std::uint32_t value = 0xFFFFFFFFu;

    /// The mask holding just `layer`; empty for a layer outside [0, 31].
    static constexpr LayerMask Bit(int layer) {
        return {layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u};
    }
    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask None() { return {0u}; }
    /// Every layer but `layer`.
    static constexpr LayerMask AllBut(int layer) { return {~Bit(layer).value}; }

    constexpr bool Contains(int layer) const { return (Bit(layer).value & value) != 0; }
    constexpr bool operator==(const LayerMask&) const = default;
    constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
    constexpr LayerMask operator&(LayerMask o) const { return {value & o.value}; }
    constexpr LayerMask operator~() const { return {~value}; }

    /// Names a layer so that game code can refer to it by name ("Ground", "Player"). Layer 0 is
    /// "Default" until renamed. A bad layer number is logged and ignored.
    static void SetLayerName(int layer, std::string name);
    /// The layer's name, or "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    /// The layer carrying `name`, or -1 (with a warning logged) when no layer has it.
    static int NameToLayer(std::string_view name);
    /// The mask of the named layers; unknown names add nothing (and log a warning).
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    /// Forgets every name but "Default" on layer 0.
    static void ResetNames();
};

}  // namespace platform
