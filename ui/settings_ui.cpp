/*
 * Ties the settings screen's switches to the stored settings, in both directions. `Start` shows
 * what is stored, the toggle handlers store what the player changes, and `ApplySettingChange`
 * updates the switches when a setting changes. Toggle listeners last from enable to disable, while
 * the settings subscription lasts from `Start` to destruction, so the switches follow changes even
 * while the screen is disabled.
 */
#include "ui/settings_ui.h"

#include "audio/sound_manager.h"
#include "core/constants.h"
#include "platform/audio_engine.h"

namespace ui {

void SettingsUI::Awake() {
    // A list filled beforehand is kept. Otherwise the group's direct children are taken in order,
    // and that order matters: `Start` picks the layout toggle by index.
    if (toggles.empty() && toggleGroup) {
        for (platform::Transform* child : toggleGroup->transform().children()) {
            if (auto* toggle = child->gameObject().GetComponent<platform::Toggle>()) {
                toggles.emplace_back(toggle);
            }
        }
    }
}

void SettingsUI::OnEnable() {
    const auto listen = [&](platform::Toggle* toggle, void (SettingsUI::*handler)(bool)) {
        if (toggle != nullptr) {
            // The id is kept with the toggle's handle, so `OnDisable` can remove exactly this
            // listener.
            listeners_.push_back({platform::Handle<platform::Toggle>(toggle),
                                  toggle->onValueChanged.AddListener(
                                      [this, handler](bool on) { (this->*handler)(on); })});
        }
    };
    listen(musicToggle ? musicToggle->toggle.Get() : nullptr, &SettingsUI::OnMusicChanged);
    listen(effectsToggle ? effectsToggle->toggle.Get() : nullptr, &SettingsUI::OnEffectsChanged);
    listen(reduceMotionToggle ? reduceMotionToggle->toggle.Get() : nullptr,
           &SettingsUI::OnReduceMotionChanged);
    listen(batterySaverToggle ? batterySaverToggle->toggle.Get() : nullptr,
           &SettingsUI::OnBatterySaverChanged);
    for (const auto& toggle : toggles) {
        listen(toggle.Get(), &SettingsUI::OnLayoutChanged);
    }
}

void SettingsUI::OnDisable() {
    for (const Listener& listener : listeners_) {
        // A toggle may be destroyed before this component; its listener is then gone with it.
        if (listener.toggle) {
            listener.toggle->onValueChanged.RemoveListener(listener.id);
        }
    }
    // Emptied so that the next enable starts afresh and no id is removed twice.
    listeners_.clear();
}

void SettingsUI::Start() {
    using core::GameSettings;
    if (musicToggle) {
        // With nothing stored yet, music and effects count as on.
        musicToggle->Show(GameSettings::GetBool(core::Constants::MusicVolume, true));
    }
    if (effectsToggle) {
        effectsToggle->Show(GameSettings::GetBool(core::Constants::EffectsVolume, true));
    }
    if (reduceMotionToggle) {
        reduceMotionToggle->Show(GameSettings::ReduceMotion());
    }
    // A stored rate other than 30 runs at 60 and shows the saver off; it is left as stored
    // until the player changes the switch.
    if (batterySaverToggle) {
        batterySaverToggle->Show(GameSettings::FrameRate() == GameSettings::kBatterySaverFrameRate);
    }
    // Only 1 means reversed; anything else is the first layout, and is stored as such.
    const bool reversed = GameSettings::GetInt(core::Constants::ButtonLayoutDirection, 0) == 1;
    if (!reversed) {
        GameSettings::SetInt(core::Constants::ButtonLayoutDirection, 0);
    }
    // Index 1 is the reversed layout. With fewer than two toggles the first is chosen, whatever is
    // stored.
    const std::size_t selected = reversed && toggles.size() > 1 ? 1 : 0;
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        if (toggles[i]) {
            // Set without notifying, so that showing the stored layout does not store it again or
            // play a click.
            toggles[i]->SetIsOnWithoutNotify(i == selected);
        }
    }
    // Set after the switches are filled in: until then `PlayClick` stays silent.
    isInitialized_ = true;
    GameSettings::OnSettingChanged.Add(*this, &SettingsUI::ApplySettingChange);
    subscribed_ = true;
}

void SettingsUI::OnDestroy() {
    // The object can be destroyed without `Start` having run, and then there is no subscription to
    // remove.
    if (subscribed_) {
        core::GameSettings::OnSettingChanged.Remove(*this, &SettingsUI::ApplySettingChange);
    }
}

// One name serves as both the mixer's parameter and the settings key, so the two must stay the
// same. On sets the mixer to 0 and stores 1; off sets it to -80 and stores 0.
void SettingsUI::SetVolumePreference(std::string_view exposedParam, bool isOn) {
    platform::AudioEngine::Default().mixer().SetFloat(exposedParam, isOn ? 0.0f : -80.0f);
    core::GameSettings::SetInt(exposedParam, isOn ? 1 : 0);
}

void SettingsUI::PlayClick() const {
    if (isInitialized_) {
        audio::PlaySound("TabButton");
    }
}

void SettingsUI::OnMusicChanged(bool isOn) {
    SetVolumePreference(core::Constants::MusicVolume, isOn);
    // The environment sounds have no switch here and follow the music's.
    SetVolumePreference(core::Constants::EnvironmentVolume, isOn);
    PlayClick();
    if (isOn) {
        // The volume is already up when the default music is started; without a sound manager only
        // the setting changes.
        if (auto* manager = audio::SoundManager::Existing()) {
            manager->PlayDefaultMusic();
        }
    }
}

void SettingsUI::OnEffectsChanged(bool isOn) {
    SetVolumePreference(core::Constants::EffectsVolume, isOn);
    PlayClick();
}

void SettingsUI::OnReduceMotionChanged(bool isOn) {
    core::GameSettings::SetInt(core::Constants::ReduceMotion, isOn ? 1 : 0);
    PlayClick();
}

void SettingsUI::OnBatterySaverChanged(bool isOn) {
    core::GameSettings::SetInt(
        core::Constants::FrameRate,
        isOn ? core::GameSettings::kBatterySaverFrameRate : core::GameSettings::kDefaultFrameRate);
    PlayClick();
}

void SettingsUI::OnLayoutChanged(bool isOn) {
    // The group turns one toggle off and another on; only the one turned on counts.
    if (!isOn) {
        return;
    }
    // The handler learns only that some toggle was turned on, so the list is searched for it.
    for (const auto& toggle : toggles) {
        if (toggle && toggle->isOn()) {
            // The name decides here, while `Start` goes by index. The toggle with "LTR" in its
            // name must therefore be the first, or the wrong one is shown next time.
            const bool leftToRight = toggle->gameObject().name().find("LTR") != std::string::npos;
            core::GameSettings::SetInt(core::Constants::ButtonLayoutDirection, leftToRight ? 0 : 1);
            PlayClick();
            return;
        }
    }
}

// Only updates the display. Keys without a switch here, the layout's among them, are ignored, as
// is a switch that is not set.
void SettingsUI::ApplySettingChange(core::GameSettings::Change change) {
    if (change.key == core::Constants::MusicVolume && musicToggle) {
        musicToggle->Show(change.value == 1);
    } else if (change.key == core::Constants::EffectsVolume && effectsToggle) {
        effectsToggle->Show(change.value == 1);
    } else if (change.key == core::Constants::ReduceMotion && reduceMotionToggle) {
        reduceMotionToggle->Show(change.value == 1);
    } else if (change.key == core::Constants::FrameRate && batterySaverToggle) {
        // Every rate but the saver's shows the switch off, as in `Start`.
        batterySaverToggle->Show(change.value == core::GameSettings::kBatterySaverFrameRate);
    }
}

}  // namespace ui
