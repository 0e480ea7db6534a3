// Rendering of sound effect and music records into clips.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "platform/audio_synth.h"

namespace platform {
namespace {

constexpr double kRate = kAudioSampleRate;

// A small deterministic generator, so noise sounds the same on every machine and every run.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFF) / 8388607.5f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Renders one tone: the level rises over the attack, holds until `holdEnd` seconds and falls to
// silence over the decay. Returns the mono samples.
std::vector<float> RenderTone(const SynthTone& tone, float frequency, double holdEnd) {
    const double attack = tone.attack;
    holdEnd = std::max(holdEnd, attack);
    const double total = holdEnd + tone.decay;
    const auto frames = static_cast<std::size_t>(std::llround(total * kRate));
    std::vector<float> out(frames);

    NoiseSource noise(tone.seed);
    float noiseValue = noise.Next();
    double phase = 0.0;
    long long lastHalfCycle = 0;
    // Most tones neither slide nor waver: their pitch is worked out once, not per sample.
    const bool vibrato = tone.vibratoDepth > 0 && tone.vibratoSpeed > 0;
    const bool steady = !vibrato && tone.slide == 0.0f;
    const double steadyHz = std::clamp(frequency * std::exp2(0.0), 20.0, 20000.0);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double level;
        if (t < attack) {
            level = t / attack;
        } else if (t < holdEnd) {
            level = 1.0;
        } else {
            level = tone.decay > 0 ? 1.0 - (t - holdEnd) / tone.decay : 0.0;
        }

        double hz = steadyHz;
        if (!steady) {
            double semitones = 0.0;
            if (vibrato) {
                semitones =
                    tone.vibratoDepth * std::sin(2.0 * std::numbers::pi * tone.vibratoSpeed * t);
            }
            hz =
                std::clamp(frequency * std::exp2(tone.slide * t + semitones / 12.0), 20.0, 20000.0);
        }

        const double cycle = phase - std::floor(phase);
        float value = 0.0f;
        switch (tone.wave) {
            case SynthWave::Square:
                value = cycle < tone.duty ? 1.0f : -1.0f;
                break;
            case SynthWave::Saw:
                value = static_cast<float>(2.0 * cycle - 1.0);
                break;
            case SynthWave::Sine:
                value = static_cast<float>(std::sin(2.0 * std::numbers::pi * cycle));
                break;
            case SynthWave::Triangle:
                value = static_cast<float>(4.0 * std::abs(cycle - 0.5) - 1.0);
                break;
            case SynthWave::Noise: {
                // A new random value every half cycle, so the frequency colours the noise.
                const auto halfCycle = static_cast<long long>(std::floor(phase * 2.0));
                if (halfCycle != lastHalfCycle) {
                    lastHalfCycle = halfCycle;
                    noiseValue = noise.Next();
                }
                value = noiseValue;
                break;
            }
        }
        out[i] = static_cast<float>(value * std::max(0.0, level) * tone.volume);
        phase += hz / kRate;
    }
    return out;
}

}  // namespace

AudioClip RenderSoundEffect(const SoundEffectDef& def, std::string name) {
    auto samples = RenderTone(def.tone, def.frequency, def.tone.attack + def.sustain);
    return AudioClip::FromSamples(std::move(name), std::move(samples), 1);
}

AudioClip RenderMusicTrack(const MusicTrackDef& def, std::string name) {
    const int steps = def.steps();
    if (steps == 0)
        return {};
    const double stepSeconds = 60.0 / (static_cast<double>(def.tempo) * def.stepsPerBeat);
    const auto totalFrames = static_cast<std::size_t>(std::llround(steps * stepSeconds * kRate));
    if (totalFrames == 0)
        return {};
    std::vector<float> mix(2 * totalFrames, 0.0f);

    for (const auto& channel : def.channels) {
        const float level = def.volume * channel.volume;
        const float left = level * (channel.pan > 0 ? 1.0f - channel.pan : 1.0f);
        const float right = level * (channel.pan < 0 ? 1.0f + channel.pan : 1.0f);
        // A note of the same pitch and length sounds the same every time: render it once.
        std::map<std::pair<int, int>, std::vector<float>> tones;
        // A short pattern repeats to fill the track.
        for (int repeat = 0; repeat < steps / channel.steps; ++repeat) {
            for (const auto& note : channel.notes) {
                const int step = repeat * channel.steps + note.step;
                const auto start =
                    static_cast<std::size_t>(std::llround(step * stepSeconds * kRate));
                auto [cached, fresh] = tones.try_emplace({note.midiNote, note.steps});
                if (fresh) {
                    cached->second =
                        RenderTone(channel.instrument, MidiNoteFrequency(note.midiNote),
                                   note.steps * stepSeconds);
                }
                const std::vector<float>& tone = cached->second;
                // Tails that run past the end wrap to the start, so the loop has no seam.
                for (std::size_t i = 0; i < tone.size(); ++i) {
                    const std::size_t frame = (start + i) % totalFrames;
                    mix[2 * frame] += tone[i] * left;
                    mix[2 * frame + 1] += tone[i] * right;
                }
            }
        }
    }
    for (float& sample : mix)
        sample = std::clamp(sample, -1.0f, 1.0f);
    return AudioClip::FromSamples(std::move(name), std::move(mix), 2);
}

}  // namespace platform
