#pragma once

#include <cstdint>

namespace platform::audio_detail {

struct ClipData;

inline constexpr int kMaxSources = 256;
inline constexpr int kMaxVoices = 64;
/// Frames mixed at a time; gain changes ramp over one block.
inline constexpr int kBlockFrames = 256;

/// What the mixer thread knows of a source.
struct SourceParams {
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    std::uint8_t group = 0;
    bool loop = false;
    bool ignoreListenerPause = false;
};

enum class CommandType : std::uint8_t {
    ResetSource,        // source, params: a source slot comes into use
    SetSourceParams,    // source, params
    Play,               // source, clip, playId: (re)start the main clip
    PlayOneShot,        // source, clip, value = volume scale
    Stop,               // source
    SetPaused,          // source, flag
    ReleaseSource,      // source: the slot goes out of use
    SetGroupGain,       // group, value = linear gain
    SetListenerPaused,  // flag
};

/// One message from the game thread to the mixer. Plain data, copied through the queue.
struct AudioCommand {
    CommandType type = CommandType::Stop;
    bool flag = false;
    std::uint8_t group = 0;
    std::uint16_t source = 0;
    std::uint32_t playId = 0;
    float value = 0.0f;
    // Kept alive by the engine's game-side bookkeeping until the mixer is done with it.
    ClipData* clip = nullptr;
    SourceParams params;
};

}  // namespace platform::audio_detail
