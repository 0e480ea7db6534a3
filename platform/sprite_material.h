#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// A sprite's small per-draw effect, driven by named float properties. The renderer knows:
/// - "_FlashAmount": 0 draws the art as is, 1 pure white, in between blends towards white.
/// - "_WaveIntensity": rows sway sideways by up to this many art pixels (the bottom row
///   stays put), multiplied by "_OverallWaveIntensity" (1 when absent) and moving at
///   "_WaveSpeed" cycles a second (1 when absent), on game time.
/// Any other name is stored and read back but has no effect on drawing.
///
/// A material copies by value; renderers share one through `std::shared_ptr`, so changing a
/// shared material changes every renderer that uses it.
class Material {
public:
    Material() = default;
    explicit Material(std::string name, std::vector<std::pair<std::string, float>> properties = {});

    /// A material with "_FlashAmount" at 0: renderers using it take part in sprite flashes.
    static std::shared_ptr<Material> Flashing();
    /// A material with "_WaveIntensity" 0 and "_OverallWaveIntensity" 1.
    static std::shared_ptr<Material> Waving();

    const std::string& name() const { return name_; }
    /// True when the material has the property (declared at creation or set since).
    bool HasFloat(std::string_view property) const;
    /// The property's value, or 0 when it has none.
    float GetFloat(std::string_view property) const;
    /// Sets the property, adding it if needed. Non-finite values are stored as 0.
    void SetFloat(std::string_view property, float value);

    // What the renderer reads every frame, kept in step with the named properties.
    float flashAmount() const { return flash_; }
    float waveAmplitude() const { return wave_ * overallWave_; }
    float waveSpeed() const { return waveSpeed_; }

private:
    void Cache(std::string_view property, float value);

    std::string name_ = "Sprite";
    std::vector<std::pair<std::string, float>> properties_;
    float flash_ = 0.0f;
    float wave_ = 0.0f;
    float overallWave_ = 1.0f;
    float waveSpeed_ = 1.0f;
};

}  // namespace platform
