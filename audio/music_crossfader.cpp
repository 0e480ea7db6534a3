/*
 * Moves music between two sources by stepping their volumes from Update. A crossfade keeps the
 * outgoing track as the current source until the step after its time has run out, when the two
 * indices swap. A fade-out uses the current source alone. Both kinds of fade share the same timer,
 * duration and start volume, so a new request cancels the running one first.
 */
#include "audio/music_crossfader.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/time.h"

namespace audio {
namespace {

// Tests for NaN first because std::clamp would hand it back unchanged.
float Clamp01(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void MusicCrossfader::CreateDefaultSources() {
    for (auto& slot : audioSources) {
        if (!slot) {
            slot = std::make_unique<platform::AudioSource>(
                platform::AudioSourceDef{.loop = true, .group = platform::AudioGroup::Music});
        }
    }
}

void MusicCrossfader::Start() {
    CheckSources();
}

bool MusicCrossfader::CheckSources() {
    // Once found broken it stays so: a slot filled later must not meet a half-run fade.
    if (!broken_ && (!audioSources[0] || !audioSources[1])) {
        broken_ = true;
        platform::Logger::LogError("Two Audio Sources are required!");
    }
    return !broken_;
}

bool MusicCrossfader::IsPlaying() const {
    const auto* source = CurrentMusicSource();
    return source != nullptr && source->isPlaying();
}

platform::AudioSource* MusicCrossfader::CurrentMusicSource() const {
    return broken_ ? nullptr : audioSources[currentSource_].get();
}

// The current source keeps the volume it had reached, which the next fade takes as its start.
void MusicCrossfader::CancelFade() {
    // Left playing, a half-faded incoming track would sound on under the next one.
    if (fade_ == Fade::Crossfade) {
        Source(nextSource_).Stop();
        Source(nextSource_).SetClip({});
    }
    fade_ = Fade::None;
}

void MusicCrossfader::CrossfadeToClip(const platform::AudioClip& newClip, float duration) {
    if (!CheckSources()) {
        return;
    }
    CancelFade();
    // Resolved before the zero check below, so a fadeDuration of 0 also switches at once.
    if (std::isnan(duration) || duration < 0.0f) {
        duration = fadeDuration;
    }
    platform::AudioSource& current = Source(currentSource_);
    if (duration == 0.0f || !current.isPlaying()) {
        current.SetClip(newClip);
        // An earlier fade may have left this source quiet, so its volume is reset.
        current.SetVolume(1.0f);
        current.Play();
        return;
    }
    nextSource_ = 1 - currentSource_;
    platform::AudioSource& next = Source(nextSource_);
    next.SetClip(newClip);
    next.SetVolume(0.0f);
    next.Play();
    fade_ = Fade::Crossfade;
    duration_ = duration;
    elapsed_ = 0.0f;
    // Scaling by where the outgoing track stands keeps a track caught mid-fade from jumping up.
    startVolume_ = current.volume();
    StepCrossfade(platform::Time::deltaTime());
}

void MusicCrossfader::StopMusic(float duration) {
    if (!CheckSources()) {
        return;
    }
    CancelFade();
    fade_ = Fade::FadeOut;
    // With a duration of 0 or less, the step below finds no time left and stops the track within
    // this call.
    duration_ = std::isnan(duration) ? 0.0f : duration;
    elapsed_ = 0.0f;
    startVolume_ = Source(currentSource_).volume();
    StepFadeOut(platform::Time::deltaTime());
}

void MusicCrossfader::Update() {
    if (fade_ == Fade::Crossfade) {
        StepCrossfade(platform::Time::deltaTime());
    } else if (fade_ == Fade::FadeOut) {
        StepFadeOut(platform::Time::deltaTime());
    }
}

void MusicCrossfader::StepCrossfade(float deltaSeconds) {
    platform::AudioSource& current = Source(currentSource_);
    platform::AudioSource& next = Source(nextSource_);
    // The division is safe from zero here because duration_ exceeds elapsed_, which starts at 0.
    // With linear curves, a 1 s fade, a start volume of 0.5 and a first step of 0.25 s, t is 0.25,
    // the outgoing volume 0.5 * 0.75 = 0.375 and the incoming one 0.25. The last step can push t
    // past 1, hence the clamping.
    if (elapsed_ < duration_) {
        elapsed_ += deltaSeconds;
        const float t = elapsed_ / duration_;
        current.SetVolume(startVolume_ * (1.0f - Clamp01(fadeOutCurve.Evaluate(t))));
        next.SetVolume(Clamp01(fadeInCurve.Evaluate(t)));
        return;
    }
    current.SetVolume(0.0f);
    next.SetVolume(1.0f);
    current.Stop();
    current.SetClip({});
    // The incoming track becomes current only now, so until here CurrentMusicSource returns the
    // outgoing one.
    currentSource_ = nextSource_;
    nextSource_ = 1 - currentSource_;
    fade_ = Fade::None;
}

void MusicCrossfader::StepFadeOut(float deltaSeconds) {
    platform::AudioSource& current = Source(currentSource_);
    if (duration_ > elapsed_) {
        elapsed_ += deltaSeconds;
        current.SetVolume(startVolume_ * (1.0f - Clamp01(elapsed_ / duration_)));
        return;
    }
    // The volume stays low after this; CrossfadeToClip raises it again when it starts a clip on a
    // silent source.
    current.Stop();
    current.SetClip({});
    fade_ = Fade::None;
}

void MusicCrossfader::Pause() {
    if (!CheckSources()) {
        return;
    }
    Source(currentSource_).Pause();
    if (fade_ == Fade::Crossfade) {
        Source(nextSource_).Pause();
    }
}

void MusicCrossfader::Resume() {
    if (!CheckSources()) {
        return;
    }
    // Both sources can be tried without looking at fade_, since one without a clip or not paused
    // is skipped.
    for (int index : {currentSource_, nextSource_}) {
        platform::AudioSource& source = Source(index);
        if (source.clip() && source.isPaused()) {
            source.UnPause();
        }
    }
}

}  // namespace audio
