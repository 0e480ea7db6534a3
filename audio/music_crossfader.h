#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/audio_clip.h"
#include "platform/audio_curve.h"
#include "platform/audio_source.h"
#include "platform/objects.h"

namespace audio {

/// Plays music on two sources so one track can fade into the next. One source is current; a
/// change of track starts the new clip on the other, lowers the current and raises the other
/// over the fade time, then swaps their roles. Fades advance with the scaled game clock, so they
/// stand still while the game is paused.
class MusicCrossfader final : public platform::Component {
public:
    /// The two music players, routed to the Music group. The builder fills both; with a slot
    /// empty at start or at a call, the crossfader logs "Two Audio Sources are required!" once
    /// and from then on ignores every call.
    std::array<std::unique_ptr<platform::AudioSource>, 2> audioSources;
    /// Used when a caller passes a negative (or not-a-number) duration.
    float fadeDuration = 1.5f;
    /// The incoming source's volume over t in [0, 1].
    platform::AnimationCurve fadeInCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
    /// The outgoing source's fade-out amount over t in [0, 1]: its volume is 1 minus the value.
    /// It rises from 0 to 1 so the outgoing track falls smoothly.
    platform::AnimationCurve fadeOutCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);

    /// Fills empty slots with looping Music-group sources.
    void CreateDefaultSources();

    void Start() override;
    void Update() override;

    /// Switches the music to `newClip`: at once on the current source when `duration` is 0 or
    /// nothing plays, otherwise by a crossfade.
    void CrossfadeToClip(const platform::AudioClip& newClip, float duration);
    /// Fades the current source out over `duration` and stops it (at once for 0).
    void StopMusic(float duration);
    /// Pauses / resumes both sources (the incoming one too, mid-crossfade).
    void Pause();
    void Resume();

    bool IsPlaying() const;
    /// The current source, or nullptr when the slots are broken.
    platform::AudioSource* CurrentMusicSource() const;
    int currentSource() const { return currentSource_; }
    bool fading() const { return fade_ != Fade::None; }
    /// False once the slots were found broken.
    bool usable() const { return !broken_; }

private:
    enum class Fade : std::uint8_t { None, Crossfade, FadeOut };

    bool CheckSources();
    /// Abandons a running fade; a crossfade's incoming source is stopped and cleared.
    void CancelFade();
    void StepCrossfade(float deltaSeconds);
    void StepFadeOut(float deltaSeconds);
    platform::AudioSource& Source(int index) const { return *audioSources[index]; }

    int currentSource_ = 0;
    int nextSource_ = 1;
    Fade fade_ = Fade::None;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    float startVolume_ = 1.0f;
    bool broken_ = false;
};

}  // namespace audio
