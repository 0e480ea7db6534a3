#pragma once

#include <cstdint>

#include "platform/audio_clip.h"
#include "platform/audio_mixer.h"

namespace platform {

class AudioEngine;

/// Initial settings of an AudioSource.
struct AudioSourceDef {
    AudioClip clip;
    /// 0 to 1.
    float volume = 1.0f;
    /// Playback speed and pitch together, 0 to 4: 2 plays an octave up in half the time.
    float pitch = 1.0f;
    /// -1 (left only) to 1 (right only); 0 leaves both channels at full level.
    float panStereo = 0.0f;
    bool loop = false;
    AudioGroup group = AudioGroup::Master;
    /// Plays on while the listener is paused (interface sounds of a pause screen).
    bool ignoreListenerPause = false;
};

/// A player of clips on one engine: one main clip (Play, Stop, Pause, loop) plus any number of
/// overlapping one-shots. Game thread only. Changes reach the sound within one mixing block.
/// A source must not outlive its engine; destroying it stops everything it plays.
class AudioSource {
public:
    explicit AudioSource(AudioSourceDef def = {});
    AudioSource(AudioSourceDef def, AudioEngine& engine);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const AudioClip& clip() const { return def_.clip; }
    /// Changing the clip while the main clip plays stops the source (one-shots included).
    void SetClip(AudioClip clip);

    float volume() const { return def_.volume; }
    void SetVolume(float volume);
    float pitch() const { return def_.pitch; }
    void SetPitch(float pitch);
    float panStereo() const { return def_.panStereo; }
    void SetPanStereo(float pan);
    bool loop() const { return def_.loop; }
    /// Takes effect on the clip already playing too.
    void SetLoop(bool loop);
    AudioGroup group() const { return def_.group; }
    void SetGroup(AudioGroup group);
    bool ignoreListenerPause() const { return def_.ignoreListenerPause; }
    void SetIgnoreListenerPause(bool ignore);

    /// Starts the main clip from its beginning (restarting it if it plays). No clip: nothing.
    void Play();
    /// Stops the main clip and every one-shot of this source.
    void Stop();
    /// Holds the main clip and the one-shots where they are. Nothing when not playing.
    void Pause();
    /// Continues after Pause. Nothing when not paused.
    void UnPause();
    /// Plays `clip` once over whatever else plays, at volume() × volumeScale; nothing is cut off.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

    /// True from Play until the main clip ends or is stopped; false while paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    /// Position of the main clip in seconds, as of the last mixed block.
    float time() const;

    AudioEngine& engine() const { return engine_; }

private:
    void SendParams();

    AudioEngine& engine_;
    AudioSourceDef def_;
    int slot_ = -1;
    std::uint32_t playId_ = 0;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace platform
