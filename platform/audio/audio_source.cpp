/*
 * The game-side handle of one mixer slot: it keeps the source's settings and turns changes and
 * playback calls into commands on the engine's queue. The constructor takes a slot and sends the
 * first settings; the destructor gives the slot back. playing_ and paused_ record what the game
 * asked for, while the slot's status tells how far the mixer has got. A source without a slot
 * still stores settings but sends nothing.
 */
#include "platform/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/engine_state.h"
#include "platform/audio_engine.h"

namespace platform {
namespace {

using audio_detail::AudioCommand;
using audio_detail::CommandType;

// NaN is tested first because std::clamp would let it through. The constructor falls back to
// defaults, the setters to the current value, so a NaN passed to a setter changes nothing.
float Clamped(float value, float low, float high, float fallback) {
    if (std::isnan(value))
        return fallback;
    return std::clamp(value, low, high);
}

// The mixer's copy of a source's settings, sent when the slot comes into use and after a change.
AudioCommand ParamsCommand(CommandType type, int slot, const AudioSourceDef& def) {
    AudioCommand command{.type = type, .source = static_cast<std::uint16_t>(slot)};
    command.params = {.volume = def.volume,
                      .pitch = def.pitch,
                      .pan = def.panStereo,
                      .group = static_cast<std::uint8_t>(def.group),
                      .loop = def.loop,
                      .ignoreListenerPause = def.ignoreListenerPause};
    return command;
}

}  // namespace

AudioSource::AudioSource(AudioSourceDef def)
    : AudioSource(std::move(def), AudioEngine::Default()) {}

AudioSource::AudioSource(AudioSourceDef def, AudioEngine& engine)
    : engine_(engine), def_(std::move(def)) {
    def_.volume = Clamped(def_.volume, 0.0f, 1.0f, 1.0f);
    def_.pitch = Clamped(def_.pitch, 0.0f, 4.0f, 1.0f);
    def_.panStereo = Clamped(def_.panStereo, -1.0f, 1.0f, 0.0f);
    // AcquireSlot gives -1 when no slot is free. Otherwise ResetSource carries the full settings,
    // since the slot may have belonged to another source before.
    slot_ = engine_.state_->AcquireSlot(*this);
    if (slot_ >= 0)
        engine_.state_->Post(ParamsCommand(CommandType::ResetSource, slot_, def_));
}

AudioSource::~AudioSource() {
    // The release command is posted before the slot becomes free again, so a later owner's
    // ResetSource comes after it in the queue.
    engine_.state_->ReleaseSlot(slot_, *this);
}

// Sends the whole settings block rather than the one changed field, so each command stands on its
// own.
void AudioSource::SendParams() {
    if (slot_ >= 0)
        engine_.state_->Post(ParamsCommand(CommandType::SetSourceParams, slot_, def_));
}

// Setting the same clip again leaves playback running. A different one stops the main clip, and
// the new clip waits for Play.
void AudioSource::SetClip(AudioClip clip) {
    if (clip == def_.clip)
        return;
    if (playing_) {
        AudioCommand command{.type = CommandType::Stop,
                             .source = static_cast<std::uint16_t>(slot_)};
        if (slot_ >= 0)
            engine_.state_->Post(command);
        playing_ = false;
        paused_ = false;
    }
    def_.clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    const float value = Clamped(volume, 0.0f, 1.0f, def_.volume);
    if (value == def_.volume)
        return;
    def_.volume = value;
    SendParams();
}

void AudioSource::SetPitch(float pitch) {
    const float value = Clamped(pitch, 0.0f, 4.0f, def_.pitch);
    if (value == def_.pitch)
        return;
    def_.pitch = value;
    SendParams();
}

void AudioSource::SetPanStereo(float pan) {
    const float value = Clamped(pan, -1.0f, 1.0f, def_.panStereo);
    if (value == def_.panStereo)
        return;
    def_.panStereo = value;
    SendParams();
}

void AudioSource::SetLoop(bool loop) {
    if (loop == def_.loop)
        return;
    def_.loop = loop;
    SendParams();
}

void AudioSource::SetGroup(AudioGroup group) {
    if (group == def_.group)
        return;
    def_.group = group;
    SendParams();
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
    if (ignore == def_.ignoreListenerPause)
        return;
    def_.ignoreListenerPause = ignore;
    SendParams();
}

void AudioSource::Play() {
    if (slot_ < 0 || !def_.clip)
        return;
    // The counter is shared by the whole engine, so each play has its own id and a late finish
    // report from an earlier play cannot end this one.
    playId_ = ++engine_.state_->lastPlayId;
    playing_ = true;
    paused_ = false;
    // PostWithClip also holds the clip's data until the command is applied and no voice uses it,
    // so this source may drop the clip at once.
    engine_.state_->PostWithClip(AudioCommand{.type = CommandType::Play,
                                              .source = static_cast<std::uint16_t>(slot_),
                                              .playId = playId_},
                                 def_.clip);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    if (slot_ < 0)
        return;
    engine_.state_->Post(
        AudioCommand{.type = CommandType::Stop, .source = static_cast<std::uint16_t>(slot_)});
}

void AudioSource::Pause() {
    // A source with no main clip playing is left alone, so its one-shots (interface clicks on a
    // pause screen) still sound.
    if (!isPlaying())
        return;
    paused_ = true;
    engine_.state_->Post(AudioCommand{
        .type = CommandType::SetPaused, .flag = true, .source = static_cast<std::uint16_t>(slot_)});
}

void AudioSource::UnPause() {
    // Stop and Play clear paused_, so an UnPause after either posts nothing.
    if (!paused_ || slot_ < 0)
        return;
    paused_ = false;
    engine_.state_->Post(AudioCommand{.type = CommandType::SetPaused,
                                      .flag = false,
                                      .source = static_cast<std::uint16_t>(slot_)});
}

// playing_ and playId_ stay untouched, so isPlaying and time tell nothing about one-shots. A
// negative or NaN scale becomes 0; there is no upper limit.
void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (slot_ < 0 || !clip)
        return;
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    engine_.state_->PostWithClip(AudioCommand{.type = CommandType::PlayOneShot,
                                              .source = static_cast<std::uint16_t>(slot_),
                                              .value = scale},
                                 clip);
}

// playing_ stays true when a clip ends by itself; the finished id reveals the end. If play 7
// finishes after play 8 was posted, 7 != 8 and the source still counts as playing. A paused source
// reports false.
bool AudioSource::isPlaying() const {
    if (!playing_ || paused_ || slot_ < 0)
        return false;
    return engine_.state_->status[slot_].finishedPlayId.load(std::memory_order_acquire) != playId_;
}

float AudioSource::time() const {
    if (!playing_ || slot_ < 0)
        return 0.0f;
    // The last position the mixer stored, which is still returned while paused. Relaxed order is
    // enough because no other data is read on the strength of it.
    const auto frames =
        engine_.state_->status[slot_].positionFrames.load(std::memory_order_relaxed);
    return static_cast<float>(frames) / static_cast<float>(kAudioSampleRate);
}

}  // namespace platform
