/*
 * Turns commands into playing voices and mixes those voices into clamped stereo blocks. Apply
 * changes sources, group gains and the listener pause, and starts or ends voices; Mix then clears
 * each block, lets MixVoice add every active voice, clamps the sum and publishes the positions. A
 * source remembers one main voice by index, while one-shots only point back to their source.
 * Starting and ending a voice must stay paired, because together they keep the clip's activeVoices
 * count, which tells the game thread whether the samples are still being read.
 */
#include "platform/audio/mixer_core.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/clip_data.h"

namespace platform::audio_detail {
namespace {

// Equals 2^-32, which turns the low 32 bits of a position into a fraction of a frame.
constexpr float kFractionScale = 1.0f / 4294967296.0f;
constexpr float kMaxPitch = 4.0f;

// Mixes `count` frames of one voice into `out` while the read position stays where the frame
// after it is valid; the caller guarantees that bound, so the loop has no branch.
template <int Channels, bool Interpolate>
void MixRun(const float* samples, std::uint64_t& position, std::uint64_t step, float* out,
            int count, float& gainLeft, float& gainRight, float deltaLeft, float deltaRight) {
    // Working on local copies spares the loop reloads: out is a float pointer, so a write through
    // it could alias the gain references.
    std::uint64_t pos = position;
    float gl = gainLeft;
    float gr = gainRight;
    for (int i = 0; i < count; ++i) {
        // The upper 32 bits are the whole frame. Stereo position 2.5 gives index 4 and t 0.5, so
        // the left side blends samples 4 and 6 and the right side 5 and 7.
        const std::size_t index = static_cast<std::size_t>(pos >> 32) * Channels;
        float left;
        float right;
        if constexpr (Interpolate) {
            const float t = static_cast<float>(pos & 0xffffffffu) * kFractionScale;
            left = samples[index] + (samples[index + Channels] - samples[index]) * t;
            if constexpr (Channels == 2) {
                right = samples[index + 1] + (samples[index + 3] - samples[index + 1]) * t;
            } else {
                right = left;
            }
        } else {
            left = samples[index];
            right = Channels == 2 ? samples[index + 1] : left;
        }
        // Adds to what earlier voices left in the block, which is why Mix zeroes it first.
        out[2 * i] += left * gl;
        out[2 * i + 1] += right * gr;
        gl += deltaLeft;
        gr += deltaRight;
        pos += step;
    }
    position = pos;
    gainLeft = gl;
    gainRight = gr;
}

using RunFunction = void (*)(const float*, std::uint64_t&, std::uint64_t, float*, int, float&,
                             float&, float, float);

RunFunction PickRun(int channels, bool interpolate) {
    if (channels == 2)
        return interpolate ? &MixRun<2, true> : &MixRun<2, false>;
    return interpolate ? &MixRun<1, true> : &MixRun<1, false>;
}

}  // namespace

// The array starts at zero, which would mute every group until its first SetGroupGain, so the
// gains are set to 1 here.
MixerCore::MixerCore(std::span<SourceStatus, kMaxSources> status) : status_(status) {
    groupGains_.fill(1.0f);
}

int MixerCore::activeVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

bool MixerCore::SourceHeld(const Source& source) const {
    return source.paused || (listenerPaused_ && !source.params.ignoreListenerPause);
}

// Takes the first free voice or steals one, and returns its index. The clip must be non-null and
// hold at least one frame; Apply checks both before calling.
int MixerCore::StartVoice(int source, ClipData* clip, bool main, float scale) {
    int chosen = -1;
    for (int i = 0; i < kMaxVoices; ++i) {
        if (!voices_[i].active) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) {
        // Every voice is busy: the one-shot that started longest ago gives way, so a burst of
        // effects cannot cut the music off; only when every voice is a main clip does the
        // oldest of those go.
        auto older = [this](int a, int b) {
            // The signed difference keeps the comparison right when the order counter wraps:
            // 0xFFFFFFFE against 1 gives -3, so the former still counts as older.
            return static_cast<std::int32_t>(voices_[a].order - voices_[b].order) < 0;
        };
        for (int i = 0; i < kMaxVoices; ++i) {
            if (!voices_[i].main && (chosen < 0 || older(i, chosen)))
                chosen = i;
        }
        if (chosen < 0) {
            chosen = 0;
            for (int i = 1; i < kMaxVoices; ++i) {
                if (older(i, chosen))
                    chosen = i;
            }
        }
        // Passing true makes a stolen main clip report its playId as finished, just as if it had
        // reached its end.
        EndVoice(chosen, true);
    }
    Voice& voice = voices_[chosen];
    // Resetting the whole record puts the position back to 0 and sets fresh again, so nothing of
    // the previous clip's gain carries over.
    voice = Voice{};
    voice.clip = clip;
    voice.order = nextOrder_++;
    voice.source = static_cast<std::uint16_t>(source);
    voice.active = true;
    voice.main = main;
    voice.scale = scale;
    clip->activeVoices.fetch_add(1, std::memory_order_relaxed);
    return chosen;
}

// Frees a voice; calling it on an inactive one does nothing. finishedByItself decides whether the
// game is told: only a main voice ended with true publishes the source's playId.
void MixerCore::EndVoice(int index, bool finishedByItself) {
    Voice& voice = voices_[index];
    if (!voice.active)
        return;
    Source& source = sources_[voice.source];
    if (voice.main && source.mainVoice == index) {
        source.mainVoice = -1;
        if (finishedByItself) {
            status_[voice.source].finishedPlayId.store(source.playId, std::memory_order_release);
        }
    }
    // After this the mixer never reads the clip through this voice again, so the game thread
    // may free it once the count reaches zero.
    voice.clip->activeVoices.fetch_sub(1, std::memory_order_release);
    voice.clip = nullptr;
    voice.active = false;
}

// Ends the main voice and the one-shots alike. They count as stopped, so finishedPlayId stays as
// it was.
void MixerCore::StopSourceVoices(int source) {
    for (int i = 0; i < kMaxVoices; ++i) {
        if (voices_[i].active && voices_[i].source == source)
            EndVoice(i, false);
    }
}

// The range check comes before the switch, so group and listener commands also need a source index
// below kMaxSources to take effect.
void MixerCore::Apply(const AudioCommand& command) {
    const int s = command.source;
    if (s >= kMaxSources)
        return;
    Source& source = sources_[s];
    switch (command.type) {
        case CommandType::ResetSource:
            // The old voices must end before the new parameters arrive, or they would go on
            // playing under them.
            StopSourceVoices(s);
            source = Source{};
            source.params = command.params;
            source.active = true;
            break;
        case CommandType::SetSourceParams:
            source.params = command.params;
            break;
        case CommandType::Play:
            if (!source.active)
                break;
            // The replaced clip ends with false and before playId changes, so neither the old nor
            // the new id is reported as finished.
            if (source.mainVoice >= 0)
                EndVoice(source.mainVoice, false);
            source.playId = command.playId;
            source.paused = false;
            if (command.clip != nullptr && command.clip->frames > 0) {
                source.mainVoice = StartVoice(s, command.clip, true, 1.0f);
            } else {
                // With no frames to play no voice will ever reach an end, so the play is reported
                // as finished at once.
                status_[s].finishedPlayId.store(command.playId, std::memory_order_release);
            }
            break;
        case CommandType::PlayOneShot:
            if (source.active && command.clip != nullptr && command.clip->frames > 0) {
                // A one-shot leaves mainVoice, playId and paused alone. On a paused source it
                // takes a voice but stays silent until the source resumes.
                StartVoice(s, command.clip, false, command.value);
            }
            break;
        case CommandType::Stop:
            StopSourceVoices(s);
            source.paused = false;
            break;
        case CommandType::SetPaused:
            source.paused = command.flag;
            break;
        case CommandType::ReleaseSource:
            StopSourceVoices(s);
            // From here Play and PlayOneShot are ignored until a ResetSource activates the slot
            // again.
            source.active = false;
            break;
        case CommandType::SetGroupGain:
            if (command.group < kAudioGroupCount)
                groupGains_[command.group] = command.value;
            break;
        case CommandType::SetListenerPaused:
            listenerPaused_ = command.flag;
            break;
    }
}

void MixerCore::MixVoice(Voice& voice, float* out, int frames) {
    const Source& source = sources_[voice.source];
    // A held voice keeps its position and gains untouched, so it resumes at the exact frame where
    // it stopped.
    if (SourceHeld(source))
        return;
    const ClipData& clip = *voice.clip;
    const std::int64_t clipFrames = clip.frames;
    const SourceParams& p = source.params;

    const int group = p.group < kAudioGroupCount ? p.group : 0;
    float level = groupGains_[group];
    // Master scales every other group but is not applied twice to itself. Group 0.5, master 0.8,
    // volume 0.5 and scale 1 give a level of 0.2.
    if (group != static_cast<int>(AudioGroup::Master)) {
        level *= groupGains_[static_cast<int>(AudioGroup::Master)];
    }
    level *= p.volume * voice.scale;
    // Panning only lowers the opposite side: pan 0.25 gives left 0.75 and right 1 times the level.
    const float targetLeft = level * (p.pan > 0.0f ? 1.0f - p.pan : 1.0f);
    const float targetRight = level * (p.pan < 0.0f ? 1.0f + p.pan : 1.0f);
    if (voice.fresh) {
        voice.gainLeft = targetLeft;
        voice.gainRight = targetRight;
        voice.fresh = false;
    }
    // Gain changes are spread evenly over the block to avoid a click: going from 0.2 to 0.6 in 400
    // frames adds 0.001 per frame.
    const float deltaLeft = (targetLeft - voice.gainLeft) / static_cast<float>(frames);
    const float deltaRight = (targetRight - voice.gainRight) / static_cast<float>(frames);

    const float pitch = std::clamp(p.pitch, 0.0f, kMaxPitch);
    // Pitch 1.5 becomes 0x180000000, one and a half frames per output frame. Pitch 0 gives a step
    // of 0, which holds the position.
    const auto step = static_cast<std::uint64_t>(static_cast<double>(pitch) * 4294967296.0);
    // One-shots never loop, even when their source is set to loop.
    const bool loop = voice.main && p.loop;
    const std::uint64_t end = static_cast<std::uint64_t>(clipFrames) << 32;
    // While looping, the frame after the last one is the first one, so the last frame is mixed
    // on its own; otherwise the silent guard frame after the clip serves.
    const std::int64_t safeLast = loop ? clipFrames - 2 : clipFrames - 1;
    const float* samples = clip.samples.data();
    const int channels = clip.channels;

    int done = 0;
    while (done < frames) {
        if (voice.position >= end) {
            if (!loop) {
                EndVoice(static_cast<int>(&voice - voices_.data()), true);
                return;
            }
            // The modulo keeps the overshoot, so position 10.5 in a 10-frame loop continues at
            // 0.5. It also copes with a step longer than the whole clip.
            voice.position %= end;
        }
        const int remaining = frames - done;
        int run;
        // A zero step would divide by zero below. The position does not move, so the rest of the
        // block is one run.
        if (step == 0) {
            run = remaining;
        } else if (static_cast<std::int64_t>(voice.position >> 32) > safeLast) {
            run = 0;
        } else {
            // Counts the steps that start at or before safeLast. With safeLast 9, position 8.0 and
            // step 1.5 the division gives 1, plus 1 makes 2 frames, at 8.0 and 9.5.
            const std::uint64_t limit = (static_cast<std::uint64_t>(safeLast + 1) << 32) - 1;
            const std::uint64_t fit = (limit - voice.position) / step + 1;
            run = static_cast<int>(
                std::min<std::uint64_t>(fit, static_cast<std::uint64_t>(remaining)));
        }
        float* target = out + 2 * done;
        if (run > 0) {
            // When both step and position are whole frames, no fraction can appear during the run,
            // so samples are copied without blending.
            const bool interpolate = ((step | voice.position) & 0xffffffffu) != 0;
            PickRun(channels, interpolate)(samples, voice.position, step, target, run,
                                           voice.gainLeft, voice.gainRight, deltaLeft, deltaRight);
            done += run;
            continue;
        }
        // The last frame of a looping clip: interpolate towards the first frame.
        const std::size_t index = static_cast<std::size_t>(voice.position >> 32) * channels;
        const float t = static_cast<float>(voice.position & 0xffffffffu) * kFractionScale;
        const float left = samples[index] + (samples[0] - samples[index]) * t;
        const float right =
            channels == 2 ? samples[index + 1] + (samples[1] - samples[index + 1]) * t : left;
        target[0] += left * voice.gainLeft;
        target[1] += right * voice.gainRight;
        voice.gainLeft += deltaLeft;
        voice.gainRight += deltaRight;
        voice.position += step;
        ++done;
    }
    // Setting the exact target drops the rounding error gathered by the repeated additions.
    voice.gainLeft = targetLeft;
    voice.gainRight = targetRight;
    // Ending here rather than at the next block lets the game see the end without a block's lag.
    if (!loop && voice.position >= end)
        EndVoice(static_cast<int>(&voice - voices_.data()), true);
}

void MixerCore::Mix(float* out, int frames) {
    // Each block gets its own gain ramp; the last one may be shorter than kBlockFrames and ramps
    // over its own length.
    for (int offset = 0; offset < frames; offset += kBlockFrames) {
        const int count = std::min(kBlockFrames, frames - offset);
        float* block = out + 2 * offset;
        std::memset(block, 0, sizeof(float) * 2 * static_cast<std::size_t>(count));
        for (Voice& voice : voices_) {
            if (voice.active)
                MixVoice(voice, block, count);
        }
        // Clamping waits until all voices are summed: 0.7 plus 0.7 becomes 1.0, while an early
        // clamp would distort voices that cancel each other.
        for (int i = 0; i < 2 * count; ++i)
            block[i] = std::clamp(block[i], -1.0f, 1.0f);
    }
    for (int s = 0; s < kMaxSources; ++s) {
        const Source& source = sources_[s];
        // Without a main voice the last published position stays in place.
        if (source.mainVoice >= 0) {
            status_[s].positionFrames.store(
                static_cast<std::uint32_t>(voices_[source.mainVoice].position >> 32),
                std::memory_order_relaxed);
        }
    }
}

}  // namespace platform::audio_detail
