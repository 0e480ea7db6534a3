#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "audio/music_crossfader.h"
#include "audio/sound_bank.h"
#include "core/game_settings.h"
#include "core/game_state.h"
#include "core/singleton_persistent.h"
#include "platform/audio_mixer.h"
#include "platform/audio_source.h"
#include "platform/random.h"

namespace audio {

/// Plays the game's sound effects by id from the current scene's bank, drives the music through
/// the crossfader, and keeps the mixer's Music, Effects and Environment levels in step with the
/// on/off settings (0 dB on, -80 dB off). Lives with the persistent start-up objects.
///
/// It follows the game's state itself: entering the menu plays the default music; entering play
/// from anything but a pause plays the run's first-biome music; entering a safe zone fades to
/// the safe-zone music and leaving it fades back to the biome's; leaving a pause resumes audio
/// that is still paused.
class SoundManager final : public core::SingletonPersistent<SoundManager> {
public:
    /// The effects are looked up here (set by the scene's SceneSoundBank).
    SoundBank* currentSoundBank = nullptr;
    /// Found on this object or its children when the manager awakes.
    platform::Handle<MusicCrossfader> musicCrossfader;
    /// Fade between the biome's and the safe zone's music, in seconds.
    float safezoneFadeDuration = 1.0f;

    /// The live manager, or nullptr; unlike Instance() it never creates one.
    static SoundManager* Existing() { return slot_.Get(); }

    /// Plays `soundId` once from the current bank at the entry's volume times the effects level.
    void PlaySound(std::string_view soundId);
    /// Plays the current bank's default music without a fade.
    void PlayDefaultMusic();
    /// Switches the music to `clip` when music is switched on; with music off nothing starts.
    void PlayMusic(const platform::AudioClip& clip, float fadeDuration);
    void StopMusic(float fadeDuration);
    void PauseMusic();
    void ResumeMusic();
    void SetSoundBank(SoundBank* newSoundBank) { currentSoundBank = newSoundBank; }

    /// The run's current biome music (the world tells it at each biome set-up) and whether the
    /// run is still in its first biome.
    void SetRunBiomeMusic(platform::AudioClip clip, bool firstBiome);

    /// Pauses every source that plays (the effects player ignores the listener pause) and
    /// remembers which, so UnPauseAudio resumes exactly those: music paused before (at a
    /// death) stays paused.
    static void PauseAudio();
    static void UnPauseAudio();
    static bool IsValidExposedParameter(std::string_view name);

    /// The name of the music playing ("" for none) and every effect played so far by id.
    std::string currentMusicName() const;
    const std::map<std::string, std::int32_t, std::less<>>& played() const { return played_; }

    /// Sets a mixer channel from a settings change: 0 dB for 1, -80 dB otherwise. Keys that are
    /// not mixer channels are ignored.
    void ApplySettingChange(core::GameSettings::Change change);

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

private:
    float GetVolume(std::string_view paramName) const;
    void SetVolume(std::string_view paramName, bool isOn);
    void SetVolume(std::string_view paramName, float linearValue);
    void OnGameStateChanged(core::GameState state);

    std::unique_ptr<platform::AudioSource> effectPlayer_;
    platform::Pcg32 clipRandom_{0x5eed5};
    std::map<std::string, std::int32_t, std::less<>> played_;
    platform::AudioClip biomeMusic_;
    bool firstBiome_ = true;
    core::GameState lastState_ = core::GameState::None;
    int stateReportId_ = -1;
};

/// Plays `soundId` through the live sound manager, if there is one (scene-bound actions,
/// animation events, and code that may run without one, as in tests).
void PlaySound(std::string_view soundId);

}  // namespace audio
