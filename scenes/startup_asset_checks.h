#pragma once

#include "audio/game_audio.h"
#include "core/asset_check.h"

namespace scenes {

/// Every authored record the game ships, as one start-up check: sprites and sprite libraries
/// first (later checks look sprite names up in the cache they fill), then sounds and music,
/// biomes and tiers, the hazards, items, character sheets and abilities. A loader that adds records
/// adds its check here. The sound check loads into `audio` (the game's own,
/// `audio::GameAudio::Default()`, at start), so each record is synthesized once; it must be empty
/// and outlive the checks.
core::AssetCheck StartupAssetChecks(audio::GameAudio& audio);

}  // namespace scenes
