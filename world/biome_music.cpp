/*
 * While enabled, answers each onBiome event by passing the clip of `LD::biome` to the sound
 * manager, so `LD::biome` must be set before the event is raised.
 */
#include "world/biome_music.h"

#include "audio/game_audio.h"
#include "audio/sound_manager.h"
#include "core/events.h"
#include "world/ld.h"

namespace world {

void BiomeMusic::OnEnable() {
    core::Events::onBiome.Add(*this, &BiomeMusic::OnBiome);
}

void BiomeMusic::OnDisable() {
    core::Events::onBiome.Remove(*this, &BiomeMusic::OnBiome);
}

void BiomeMusic::OnBiome() {
    // Counted before the early return, so a biome that arrives without a manager still counts as
    // the first.
    ++biomesSeen_;
    audio::SoundManager* manager = audio::SoundManager::Existing();
    if (manager == nullptr || !LD::biome) {
        return;
    }
    const auto& clips = audio::GameAudio::Default().clips();
    const std::string& name = LD::biome->musicClip;
    manager->SetRunBiomeMusic(clips.Contains(name) ? clips.Get(name) : platform::AudioClip{},
                              biomesSeen_ == 1);
}

}  // namespace world
