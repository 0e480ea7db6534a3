#pragma once

#include <optional>
#include <string>

#include "platform/objects.h"
#include "run_end/run_end_panels.h"

namespace onboarding {
class OnboardGameManager;
}
namespace world {
class SafezoneControl;
}

namespace scenes {

/// Where the run's tiles come from.
enum class RunTiles {
    /// The world generation (biomes, chunks, entities); the stand-in row when the build has
    /// none or its content failed to load.
    World,
    /// A plain row of ground tiles with a random walk of heights.
    StandIn,
    /// None: the caller provides the tiles and the `TileLookup` source.
    None,
};

/// What `AssembleRun` builds with. The defaults are the Game scene's values.
struct RunAssemblyConfig {
    /// Folder holding items/, characters/ and sprites/; empty: `platform::Sprites::Root()`.
    std::string assetRoot;
    /// Flight seconds of a jump at movementSpeed 1; with the crouch a held jump covers about
    /// two tiles a second.
    float jumpSpeed = 0.4f;
    /// Arc radius; at most half a tile, so that the flight is the half circle over the chord.
    float jumpHeight = 0.5f;
    float crouchDelay = 0.06f;
    float jumpBufferTime = 0.2f;
    /// Half the visible height in world units; 20/3 shows the 16-pixel art at three
    /// framebuffer pixels per art pixel.
    float cameraSize = 20.0f / 3.0f;
    RunTiles tiles = RunTiles::World;
    /// Adds the autoplay bot; none: as `SetAutoplay` last said.
    std::optional<bool> autoplay;
    /// Opens with the troll's intro cutscene (Play starts when it ends); false starts Play on
    /// the first frame. None: as `SetRunIntro` last said (on by default).
    std::optional<bool> intro;
    /// The tutorial's strip: the same player, camera, HUD and buttons, but no troll, safe zone
    /// or end-of-run panels, no bot, and no hand-over to Play (the scene keeps its state).
    bool tutorial = false;
};

/// The objects of an assembled run, for tests and tools.
struct RunObjects {
    platform::Handle<platform::GameObject> player;
    platform::Handle<platform::GameObject> camera;
    platform::Handle<platform::GameObject> buttons;
    platform::Handle<platform::GameObject> tiles;
    platform::Handle<platform::GameObject> troll;
    /// The game-over and pause panels.
    run_end::RunEndPanels runEnd;
    /// The safe zone's controller (none without the world's tiles).
    platform::Handle<world::SafezoneControl> safezone;
    /// The onboarding's guidance: speech bubbles and the home buttons by phase.
    platform::Handle<onboarding::OnboardGameManager> guidance;
};

/// Builds the first playable run inside the "Game" scene's builder: the managers (stats,
/// inventory, input), the row of tiles, the player on the first tile, a camera that follows
/// it, the jump, attack and guard buttons along the bottom of the screen, the step and score
/// counters, and the hand-over from Intro to Play on the first frame. Assets that fail to
/// load are logged and replaced by defaults, so the run still starts.
RunObjects AssembleRun(const RunAssemblyConfig& config = {});

/// Whether runs assembled without an explicit `intro` open with the intro cutscene (tests of
/// other parts of the run switch it off to start in Play at once).
void SetRunIntro(bool enabled);
bool RunIntroEnabled();

}  // namespace scenes
