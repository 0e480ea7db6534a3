#pragma once

#include <string_view>
#include <vector>

#include "core/game_settings.h"
#include "platform/objects.h"
#include "platform/ui.h"
#include "ui/toggle_switch.h"

namespace ui {

/// The settings page: music (with the environment sounds), sound effects, the side the action
/// buttons sit on, less motion, and the battery saver (30 frames a second instead of 60). Each
/// change goes to the settings store at once (which saves it) and to the mixer; switching music on
/// starts the menu music.
///
/// Opening the page shows the stored settings without treating them as changes: no click, no
/// music restarted.
class SettingsUI final : public platform::Component {
public:
    platform::Handle<ToggleSwitch> musicToggle;
    platform::Handle<ToggleSwitch> effectsToggle;
    platform::Handle<ToggleSwitch> reduceMotionToggle;
    /// On: "FrameRate" 30; off: 60. The hosts read the rate every frame, so it applies at once.
    platform::Handle<ToggleSwitch> batterySaverToggle;
    /// The button-layout choice; its toggles in child order, the left-to-right one first (its
    /// object name contains "LTR").
    platform::Handle<platform::ToggleGroup> toggleGroup;
    std::vector<platform::Handle<platform::Toggle>> toggles;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    bool isInitialized() const { return isInitialized_; }

private:
    void OnMusicChanged(bool isOn);
    void OnEffectsChanged(bool isOn);
    void OnReduceMotionChanged(bool isOn);
    void OnBatterySaverChanged(bool isOn);
    void OnLayoutChanged(bool isOn);
    void ApplySettingChange(core::GameSettings::Change change);
    void SetVolumePreference(std::string_view exposedParam, bool isOn);
    void PlayClick() const;

    struct Listener {
        platform::Handle<platform::Toggle> toggle;
        platform::UiListenerId id = 0;
    };
    std::vector<Listener> listeners_;
    bool isInitialized_ = false;
    bool subscribed_ = false;
};

}  // namespace ui
