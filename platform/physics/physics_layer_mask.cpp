/*
 * Holds one process-wide table of layer names and translates between names, layer indices and
 * masks. Slot 0 starts as "Default" and the others start empty, which marks a layer without a
 * name.
 */
#include "platform/physics_layer_mask.h"

#include <array>

#include "platform/log.h"

namespace platform {
namespace {

std::array<std::string, kLayerCount>& Names() {
    static std::array<std::string, kLayerCount> names = [] {
        std::array<std::string, kLayerCount> initial;
        initial[0] = "Default";
        return initial;
    }();
    return names;
}

}  // namespace

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Logger::LogWarning("[Physics] Cannot name layer " + std::to_string(layer) +
                           ": layers are 0..31.");
        return;
    }
    Names()[layer] = std::move(name);
}

// Returns a reference into the table, so a later rename shows through it; an index out of range
// gives an empty string without a warning.
const std::string& LayerMask::LayerToName(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < kLayerCount ? Names()[layer] : empty;
}

int LayerMask::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        // Unnamed slots hold empty strings, so without this test an empty name would match the
        // first of them.
        if (!name.empty() && names[layer] == name) {
            return layer;
        }
    }
    Logger::LogWarning("[Physics] No layer is named \"" + std::string(name) + "\".");
    return -1;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = None();
    for (std::string_view name : names) {
        mask = mask | Bit(NameToLayer(name));
    }
    return mask;
}

void LayerMask::ResetNames() {
    auto& names = Names();
    names.fill({});
    names[0] = "Default";
}

}  // namespace platform
