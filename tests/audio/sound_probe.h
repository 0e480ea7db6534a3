#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_bank.h"
#include "audio/sound_manager.h"
#include "platform/audio_clip.h"
#include "platform/objects.h"

namespace audio::testing {

/// A short silent clip, enough for an entry to count as playable.
inline platform::AudioClip ProbeClip(const std::string& name = "probe") {
    return platform::AudioClip::FromSamples(name, std::vector<float>(64, 0.0f), 1);
}

/// Gives the live sound manager (making one if the scene has none) a bank that holds `ids`, so a
/// test can see which sounds the code under test asked for.
class SoundProbe {
public:
    explicit SoundProbe(const std::vector<std::string>& ids) {
        bank_.name = "probe";
        for (const auto& id : ids) {
            bank_.sounds.push_back(SoundEntry{.id = id, .clips = {ProbeClip()}});
        }
        bank_.Build();
        manager_ = SoundManager::Existing();
        if (manager_ == nullptr) {
            manager_ = &platform::GameObject::Create("Sound Probe").AddComponent<SoundManager>();
        }
        before_ = manager_->played();
        manager_->SetSoundBank(&bank_);
    }
    ~SoundProbe() {
        if (SoundManager::Existing() == manager_) {
            manager_->SetSoundBank(nullptr);
        }
    }
    SoundProbe(const SoundProbe&) = delete;
    SoundProbe& operator=(const SoundProbe&) = delete;

    /// Each id played since the probe was made, once per play, in id order.
    std::vector<std::string> Played() const {
        std::vector<std::string> ids;
        for (const auto& [id, count] : manager_->played()) {
            const auto earlier = before_.find(id);
            const int fresh = count - (earlier == before_.end() ? 0 : earlier->second);
            ids.insert(ids.end(), static_cast<std::size_t>(fresh), id);
        }
        return ids;
    }

private:
    SoundBank bank_;
    SoundManager* manager_ = nullptr;
    std::map<std::string, std::int32_t, std::less<>> before_;
};

}  // namespace audio::testing
