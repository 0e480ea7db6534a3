/*
 * Decides which sounds and music play, following the settings and the game state. Effects are
 * looked up in the current bank and played on one effect source, while music requests go to the
 * crossfader. Setting changes move mixer levels, and state changes choose between menu, biome and
 * safe zone music. Waking applies the stored settings, subscribes to both events and registers a
 * state report; destruction undoes those registrations.
 */
#include "audio/sound_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/constants.h"
#include "core/game_state_machine.h"
#include "platform/audio_engine.h"
#include "platform/log.h"
#include "platform/state_report.h"

namespace audio {
namespace {

// The mixer parameters SetVolume may write; the same names serve as keys into the game settings.
constexpr std::array<std::string_view, 3> kValidParameters = {"MusicVolume", "EffectsVolume",
                                                              "EnvironmentVolume"};

// The sources PauseAudio paused, so UnPauseAudio resumes those and no others.
std::vector<platform::AudioSource*>& PausedByUs() {
    static std::vector<platform::AudioSource*> paused;
    return paused;
}

// Compares addresses only, because a remembered source may have been destroyed during the pause
// and must not be dereferenced before it is found in the engine's list.
bool IsLive(const platform::AudioSource* source) {
    const auto live = platform::AudioEngine::Default().sources();
    return std::find(live.begin(), live.end(), source) != live.end();
}

}  // namespace

void SoundManager::OnSingletonAwake() {
    // A crossfader that was assigned beforehand is kept; the search also covers inactive children.
    if (!musicCrossfader) {
        if (auto* found = GetComponentInChildren<MusicCrossfader>(/*includeInactive=*/true)) {
            musicCrossfader = platform::Handle<MusicCrossfader>(found);
        }
    }
    for (const std::string_view parameter : kValidParameters) {
        // The change event reports later changes only, so the stored values are applied here. A
        // setting that was not stored counts as on.
        SetVolume(parameter, core::GameSettings::GetBool(parameter, true));
    }
    core::GameSettings::OnSettingChanged.Add(*this, &SoundManager::ApplySettingChange);
    core::GameStateMachine::OnGameStateChanged.Add(*this, &SoundManager::OnGameStateChanged);
    // Interface sounds of the pause screen must still be heard while everything else holds.
    effectPlayer_ = std::make_unique<platform::AudioSource>(platform::AudioSourceDef{
        .group = platform::AudioGroup::Effects, .ignoreListenerPause = true});
    // The callback captures `this`, so OnSingletonDestroy has to remove it by the saved id.
    stateReportId_ = platform::StateReport::Add([this](nlohmann::ordered_json& state) {
        auto& report = state["audio"];
        report["music"] = currentMusicName();
        // Puts the object into the report even before a sound has played.
        report["played"] = nlohmann::ordered_json::object();
        for (const auto& [id, count] : played_) {
            report["played"][id] = count;
        }
    });
}

void SoundManager::OnSingletonDestroy() {
    core::GameSettings::OnSettingChanged.Remove(*this, &SoundManager::ApplySettingChange);
    core::GameStateMachine::OnGameStateChanged.Remove(*this, &SoundManager::OnGameStateChanged);
    effectPlayer_.reset();
    platform::StateReport::Remove(stateReportId_);
}

// Does nothing without a bank, or while the effect source does not exist, before waking and after
// destruction. An unknown id has already been logged by GetSound.
void SoundManager::PlaySound(std::string_view soundId) {
    if (currentSoundBank == nullptr || !effectPlayer_) {
        return;
    }
    SoundEntry* entry = currentSoundBank->GetSound(soundId);
    if (entry == nullptr) {
        return;
    }
    const platform::AudioClip clip = entry->GetNextClip(clipRandom_);
    if (!clip) {
        return;
    }
    effectPlayer_->PlayOneShot(clip, entry->volume * GetVolume("EffectsVolume"));
    // Reached only once a clip was handed to the player, so missing sounds and entries without
    // clips are not counted.
    ++played_[entry->id];
}

void SoundManager::PlayDefaultMusic() {
    if (currentSoundBank != nullptr) {
        PlayMusic(currentSoundBank->musicClip, 0.0f);
    }
}

// With music switched off, the request is dropped, not started silently. An empty clip is dropped
// too, which leaves the present track running when a bank has no such music.
void SoundManager::PlayMusic(const platform::AudioClip& clip, float fadeDuration) {
    if (!clip || !musicCrossfader || !core::GameSettings::GetBool("MusicVolume", true)) {
        return;
    }
    musicCrossfader->CrossfadeToClip(clip, fadeDuration);
}

void SoundManager::StopMusic(float fadeDuration) {
    if (musicCrossfader) {
        musicCrossfader->StopMusic(fadeDuration);
    }
}

void SoundManager::PauseMusic() {
    if (musicCrossfader && musicCrossfader->IsPlaying()) {
        musicCrossfader->Pause();
    }
}

void SoundManager::ResumeMusic() {
    if (musicCrossfader) {
        musicCrossfader->Resume();
    }
}

// Keeps the clip for later state changes: a first biome's music starts on entering Play, another's
// when the run leaves the safe zone.
void SoundManager::SetRunBiomeMusic(platform::AudioClip clip, bool firstBiome) {
    biomeMusic_ = std::move(clip);
    firstBiome_ = firstBiome;
    // The run may already be in play when its world announces the first biome.
    if (firstBiome && lastState_ == core::GameState::Play && musicCrossfader &&
        !musicCrossfader->IsPlaying()) {
        PlayMusic(biomeMusic_, 0.0f);
    }
}

void SoundManager::PauseAudio() {
    auto& engine = platform::AudioEngine::Default();
    engine.SetListenerPaused(true);
    auto& paused = PausedByUs();
    for (platform::AudioSource* source : engine.sources()) {
        // Sources that ignore the listener pause, such as the effect player, keep sounding and are
        // not remembered.
        if (source->isPlaying() && !source->ignoreListenerPause()) {
            source->Pause();
            paused.push_back(source);
        }
    }
}

// Resumes only what PauseAudio recorded, so a source paused by other means stays paused. The list
// is cleared so that the next pause starts afresh.
void SoundManager::UnPauseAudio() {
    auto& engine = platform::AudioEngine::Default();
    engine.SetListenerPaused(false);
    auto& paused = PausedByUs();
    for (platform::AudioSource* source : paused) {
        if (IsLive(source)) {
            source->UnPause();
        }
    }
    paused.clear();
}

bool SoundManager::IsValidExposedParameter(std::string_view name) {
    return std::find(kValidParameters.begin(), kValidParameters.end(), name) !=
           kValidParameters.end();
}

// Gives an empty name when no music is playing or paused. During a crossfade it is still the
// outgoing track's name.
std::string SoundManager::currentMusicName() const {
    const platform::AudioSource* source =
        musicCrossfader ? musicCrossfader->CurrentMusicSource() : nullptr;
    if (source == nullptr || !source->clip() || (!source->isPlaying() && !source->isPaused())) {
        return {};
    }
    return source->clip().name();
}

void SoundManager::ApplySettingChange(core::GameSettings::Change change) {
    // Keys that are not volume parameters are ignored by SetVolume, so the handler can listen to
    // all settings.
    SetVolume(change.key, change.value == 1);
}

// Converts decibels to a linear factor: 0 dB gives 1 and -20 dB gives 10^-1 = 0.1, with MinVolume
// as the floor. A parameter that cannot be read counts as 0 dB.
float SoundManager::GetVolume(std::string_view paramName) const {
    float decibels = 0.0f;
    if (!platform::AudioEngine::Default().mixer().GetFloat(paramName, decibels)) {
        decibels = 0.0f;
    }
    return std::max(std::pow(10.0f, decibels / 20.0f), core::Constants::MinVolume);
}

void SoundManager::SetVolume(std::string_view paramName, bool isOn) {
    if (!IsValidExposedParameter(paramName)) {
        return;
    }
    platform::AudioEngine::Default().mixer().SetFloat(
        paramName, isOn ? core::Constants::UpperVolumeBound : core::Constants::LowerVolumeBound);
}

// The inverse of GetVolume: 0.5, if within the bounds, becomes about -6 dB. Clamping comes first
// because the logarithm has no finite value at 0, and NaN is refused because std::clamp would let
// it through.
void SoundManager::SetVolume(std::string_view paramName, float linearValue) {
    if (!IsValidExposedParameter(paramName) || std::isnan(linearValue)) {
        return;
    }
    const float value =
        std::clamp(linearValue, core::Constants::MinVolume, core::Constants::MaxVolume);
    platform::AudioEngine::Default().mixer().SetFloat(paramName, 20.0f * std::log10(value));
}

void SoundManager::OnGameStateChanged(core::GameState state) {
    // The cases below depend on the state being left, so it is saved before being overwritten.
    const core::GameState previous = lastState_;
    lastState_ = state;
    using core::GameState;
    // Lifts the audio pause before new music is chosen, and only if the listener is still paused.
    if (previous == GameState::Pause && state != GameState::Pause &&
        platform::AudioEngine::Default().listenerPaused()) {
        UnPauseAudio();
    }
    switch (state) {
        case GameState::Menu:
            PlayDefaultMusic();
            break;
        case GameState::Play:
            if (previous == GameState::Safezone) {
                PlayMusic(biomeMusic_, safezoneFadeDuration);
            } else if (previous != GameState::Pause && firstBiome_) {
                PlayMusic(biomeMusic_, 0.0f);
            }
            break;
        case GameState::Safezone:
            if (currentSoundBank != nullptr) {
                PlayMusic(currentSoundBank->safezoneMusicClip, safezoneFadeDuration);
            }
            break;
        default:
            break;
    }
}

// Lets callers play a sound without holding the manager; with none, the call is silently ignored.
void PlaySound(std::string_view soundId) {
    if (SoundManager* manager = SoundManager::Existing()) {
        manager->PlaySound(soundId);
    }
}

}  // namespace audio
