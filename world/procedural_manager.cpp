/*
 * Drives the run through its biomes by step triggers. Awake builds the queue and lays out the
 * first biome in LD, Start shows it and registers two triggers, and OnStepUpdate fires them as
 * steps arrive. The second trigger runs UpdateBiome, which registers the next pair, so the chain
 * keeps itself going.
 */
#include "world/procedural_manager.h"

#include "core/events.h"
#include "core/game_manager.h"
#include "platform/log.h"
#include "platform/state_report.h"
#include "world/configuration_error.h"
#include "world/landscape.h"
#include "world/ld.h"
#include "world/world_report.h"

namespace world {

void ProceduralManager::Awake() {
    // Landscape isn't a Component, so the handle stores the component side and landscape() casts
    // back.
    landscape_ = platform::Handle(
        dynamic_cast<platform::Component*>(gameObject().GetComponent<Landscape>()));
    triggerMap_.clear();
    std::erase(biomes, nullptr);
    if (biomes.empty()) {
        platform::Logger::LogError(
            "No biomes defined. Ensure you have assigned biomes in the inspector.");
        return;
    }
    try {
        // If this throws, queue_ stays empty and ready() is false, which turns Start and
        // UpdateBiome into no-ops.
        queue_.emplace(biomes, core::GameManager::Data());
    } catch (const ConfigurationError& error) {
        platform::Logger::LogError(error.what());
        return;
    }
    std::shared_ptr<Biome> first = queue_->GetNextBiome();
    // LD outlives scene loads; the reset puts the index at -1 so that UpdateBounds makes this
    // biome number 0, starting at 0.
    LD::ResetBounds();
    LD::UpdateBounds(std::move(first));
}

void ProceduralManager::Start() {
    if (!ready()) {
        return;
    }
    if (Landscape* scenery = landscape()) {
        scenery->UpdateLandscape();
    }
    AddTriggers();
    // Fired last, so listeners find the layout, scenery and triggers already in place.
    core::Events::onBiome.Trigger();
}

void ProceduralManager::OnEnable() {
    onStep_ = core::Events::onStep.Subscribe(*this, &ProceduralManager::OnStepUpdate);
    stateReportId_ = platform::StateReport::Add(
        [](nlohmann::ordered_json& state) { state["layout"] = WorldReport::LayoutJson(); });
}

void ProceduralManager::OnDisable() {
    onStep_.Reset();
    platform::StateReport::Remove(stateReportId_);
    stateReportId_ = -1;
}

Landscape* ProceduralManager::landscape() const {
    return dynamic_cast<Landscape*>(landscape_.Get());
}

void ProceduralManager::AddTrigger(std::int32_t step, std::function<void()> action) {
    // On a duplicate step the earlier action stays and the new one is dropped.
    if (!triggerMap_.emplace(step, std::move(action)).second) {
        platform::Logger::LogError("[Procedural] A trigger is already registered at step " +
                                   std::to_string(step) + ".");
    }
}

void ProceduralManager::AddTriggers() {
    // Both steps are computed from LD now, so the bounds must be current: start 0 and size 50 give
    // 36 here and 55 below.
    AddTrigger(LD::triggerMoveSafezone(), [this] {
        if (Landscape* scenery = landscape()) {
            scenery->MoveSafezone();
        }
    });
    AddTrigger(LD::triggerBiomeUpdate(), [this] { UpdateBiome(); });
}

void ProceduralManager::OnStepUpdate(std::int32_t step) {
    // Only an exact match fires; a trigger whose step is never reported stays in the map.
    const auto found = triggerMap_.find(step);
    if (found == triggerMap_.end()) {
        return;
    }
    // The action may add triggers, so it is taken out of the map before it runs.
    std::function<void()> action = std::move(found->second);
    triggerMap_.erase(found);
    action();
}

void ProceduralManager::UpdateBiome() {
    if (!ready()) {
        return;
    }
    LD::UpdateBounds(queue_->GetNextBiome());
    if (Landscape* scenery = landscape()) {
        scenery->UpdateLandscape();
    }
    AddTriggers();
    core::Events::onBiome.Trigger();
}

}  // namespace world
