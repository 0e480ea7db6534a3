#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_clip.h"

namespace platform {

enum class SynthWave { Square, Saw, Sine, Triangle, Noise };

/// The shape of a synthesized tone, shared by sound effects and music instruments.
/// JSON fields (all optional, camelCase as here): "wave" ("square", "saw", "sine", "triangle",
/// "noise"), "attack", "decay" (seconds), "slide" (octaves per second, up when positive),
/// "vibratoDepth" (semitones), "vibratoSpeed" (Hz), "duty" (square wave's high share),
/// "volume" (0 to 1), "seed" (noise pattern).
struct SynthTone {
    SynthWave wave = SynthWave::Square;
    float attack = 0.01f;
    float decay = 0.1f;
    float slide = 0.0f;
    float vibratoDepth = 0.0f;
    float vibratoSpeed = 0.0f;
    float duty = 0.5f;
    float volume = 1.0f;
    std::uint32_t seed = 1;
};

/// A sound effect record (assets/sounds/<name>.json): a tone plus "frequency" (Hz, required) and
/// "sustain" (seconds at full level between attack and decay). It lasts attack + sustain + decay.
struct SoundEffectDef {
    SynthTone tone;
    float frequency = 440.0f;
    float sustain = 0.1f;
};

/// One note of a pattern: starts at `step`, lasts `steps` steps.
struct MusicNote {
    int step = 0;
    int steps = 1;
    int midiNote = 69;
};

/// One channel of a music track: "instrument" (a SynthTone object), "pattern" (tokens separated
/// by spaces: a note such as "C4", "F#3" or "Bb5", "." for a rest, "-" to hold the note before
/// one more step; "|" may mark bars and is skipped), "pan" (-1 to 1), "volume" (0 to 1).
/// A pattern shorter than the track repeats; its length must divide the track's.
struct MusicChannelDef {
    SynthTone instrument;
    std::vector<MusicNote> notes;
    int steps = 0;
    float pan = 0.0f;
    float volume = 1.0f;
};

/// A music record (assets/music/<name>.json): "tempo" (beats per minute, required),
/// "stepsPerBeat" (pattern tokens per beat, default 2), "volume", "channels" (1 to 8).
/// It renders into one seamless loop as long as its longest pattern.
struct MusicTrackDef {
    float tempo = 120.0f;
    int stepsPerBeat = 2;
    float volume = 1.0f;
    std::vector<MusicChannelDef> channels;

    int steps() const;
    /// Loop length in seconds.
    float length() const;
};

/// A record that failed validation: which file, which field, what is wrong.
struct AudioAssetError {
    std::string file;
    /// Path of the field inside the record ("channels[1].pattern"); empty for the whole file.
    std::string field;
    std::string message;

    /// "file: field 'x': message", the form logged at start.
    std::string ToString() const;
};

template <class T>
struct AudioAssetResult {
    std::optional<T> value;
    AudioAssetError error;

    explicit operator bool() const { return value.has_value(); }
};

/// Validates a sound effect record. `file` names it in errors.
AudioAssetResult<SoundEffectDef> ParseSoundEffect(std::string_view json, std::string_view file);
/// Validates a music record. `file` names it in errors.
AudioAssetResult<MusicTrackDef> ParseMusicTrack(std::string_view json, std::string_view file);

/// Renders an effect into a mono clip; the same record always gives the same samples.
AudioClip RenderSoundEffect(const SoundEffectDef& def, std::string name);
/// Renders a track into a stereo clip meant to loop.
AudioClip RenderMusicTrack(const MusicTrackDef& def, std::string name);

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
float MidiNoteFrequency(int midiNote);
/// MIDI note number of a note name such as "C4", "F#3", "Bb5"; nothing for anything else.
std::optional<int> ParseNoteName(std::string_view name);

}  // namespace platform
