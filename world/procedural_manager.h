#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/objects.h"
#include "platform/subscription.h"
#include "world/biome.h"
#include "world/biome_queue_builder.h"

namespace world {

class Landscape;

/// Moves the run from biome to biome. When created it lays out the first biome (from the saved
/// biome and tier); on its first frame it shows that biome's scenery, registers the biome's
/// two step triggers and fires `onBiome`. When the step reaches `LD::triggerMoveSafezone()`
/// the safe-zone scenery moves into place; at `LD::triggerBiomeUpdate()` the next biome is set
/// up. Adds the "layout" field to the state report.
class ProceduralManager : public platform::Component {
public:
    /// The game's biomes in journey order; set before Awake (scene data).
    std::vector<std::shared_ptr<Biome>> biomes;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Registers the current biome's scenery and biome-update triggers.
    void AddTriggers();
    /// Lays out the next biome, updates the scenery, adds its triggers, fires `onBiome`.
    void UpdateBiome();
    /// Runs and removes the trigger registered for `step`, if any.
    void OnStepUpdate(std::int32_t step);

    /// Whether Awake found biomes to lay out.
    bool ready() const { return queue_.has_value(); }
    const std::map<std::int32_t, std::function<void()>>& triggerMap() const { return triggerMap_; }

private:
    void AddTrigger(std::int32_t step, std::function<void()> action);
    // The scenery controller found when created, or nullptr once it has been destroyed.
    Landscape* landscape() const;

    std::optional<BiomeQueueBuilder> queue_;
    std::map<std::int32_t, std::function<void()>> triggerMap_;
    // A handle, not a pointer: the controller is a component of its own and may be destroyed
    // before this manager.
    platform::Handle<platform::Component> landscape_;
    int stateReportId_ = -1;
    platform::Subscription onStep_;
};

}  // namespace world
