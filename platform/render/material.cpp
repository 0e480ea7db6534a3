/*
 * Stores a material's named float properties in a short list that is searched linearly, and
 * mirrors four of them into plain fields. The constructor writes through SetFloat as well, so list
 * and mirrored fields start out in step and hold the same cleaned value.
 */
#include <cmath>

#include "platform/sprite_material.h"

namespace platform {

Material::Material(std::string name, std::vector<std::pair<std::string, float>> properties)
    : name_(std::move(name)) {
    for (auto& [property, value] : properties) {
        SetFloat(property, value);
    }
}

std::shared_ptr<Material> Material::Flashing() {
    return std::make_shared<Material>(
        "Sprite-Flash", std::vector<std::pair<std::string, float>>{{"_FlashAmount", 0.0f}});
}

std::shared_ptr<Material> Material::Waving() {
    return std::make_shared<Material>(
        "Sprite-Wave", std::vector<std::pair<std::string, float>>{{"_WaveIntensity", 0.0f},
                                                                  {"_OverallWaveIntensity", 1.0f}});
}

bool Material::HasFloat(std::string_view property) const {
    for (const auto& entry : properties_) {
        if (entry.first == property) {
            return true;
        }
    }
    return false;
}

float Material::GetFloat(std::string_view property) const {
    for (const auto& entry : properties_) {
        if (entry.first == property) {
            return entry.second;
        }
    }
    // An absent property reads as 0, just like one that was set to 0; HasFloat tells the two
    // apart.
    return 0.0f;
}

void Material::SetFloat(std::string_view property, float value) {
    // NaN and infinities become 0 before either copy is written, so readers of the list and of the
    // mirrored fields meet finite numbers.
    if (!std::isfinite(value)) {
        value = 0.0f;
    }
    Cache(property, value);
    for (auto& entry : properties_) {
        if (entry.first == property) {
            entry.second = value;
            return;
        }
    }
    properties_.emplace_back(std::string(property), value);
}

// Names must match exactly. A property not listed here lives in the list alone.
void Material::Cache(std::string_view property, float value) {
    if (property == "_FlashAmount") {
        flash_ = value;
    } else if (property == "_WaveIntensity") {
        wave_ = value;
    } else if (property == "_OverallWaveIntensity") {
        overallWave_ = value;
    } else if (property == "_WaveSpeed") {
        waveSpeed_ = value;
    }
}

}  // namespace platform
