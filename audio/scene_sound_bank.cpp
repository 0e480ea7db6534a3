/*
 * Connects scene components to the sound manager: one selects the scene's bank on Awake, the other
 * forwards play and stop requests, and both do nothing while no manager exists.
 */
#include "audio/scene_sound_bank.h"

#include "audio/game_audio.h"
#include "audio/sound_manager.h"
#include "platform/log.h"

namespace audio {

void SceneSoundBank::Awake() {
    SoundManager* manager = SoundManager::Existing();
    if (manager == nullptr || soundBank.empty()) {
        return;
    }
    if (SoundBank* bank = GameAudio::Default().Bank(soundBank)) {
        manager->SetSoundBank(bank);
    } else {
        platform::Logger::LogWarning("[Sound] No sound bank named '" + soundBank + "'.");
    }
}

void SoundHandler::PlaySound(std::string_view soundName) {
    // The qualifier is needed: a bare PlaySound would call this member again without end.
    audio::PlaySound(soundName);
}

void SoundHandler::StopMusic(float fadeDuration) {
    if (SoundManager* manager = SoundManager::Existing()) {
        manager->StopMusic(fadeDuration);
    }
}

}  // namespace audio
