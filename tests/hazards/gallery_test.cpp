// Draws every hazard's frames side by side and keeps the picture in the build folder
// (hazard_gallery.png), for people to look at; checks that every sheet has its frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cameras.h"
#include "platform/objects.h"
#include "platform/screenshot.h"
#include "platform/sprites.h"

namespace hazards {
namespace {

struct Sheet {
    const char* name;
    std::size_t frames;
};

// One row a sheet: enemies (idle, aggro, wind-up, strike, hurt, death), shots (flight and
// burst), traps, pickups and the tombstone.
const Sheet kSheets[] = {
    {"enemy_jungle_melee", 6},
    {"enemy_jungle_ranged", 6},
    {"enemy_dune_melee", 6},
    {"enemy_dune_ranged", 6},
    {"enemy_cave_melee", 6},
    {"enemy_cave_ranged", 6},
    {"enemy_magma_melee", 6},
    {"enemy_magma_ranged", 6},
    {"shot_jungle", 4},
    {"shot_dune", 4},
    {"shot_cave", 4},
    {"shot_magma", 4},
    {"trap_spikes", 2},
    {"trap_bear", 3},
    {"trap_falling", 3},
    {"coin", 4},
    {"gem", 4},
    {"tombstone", 2},
};

TEST(HazardGalleryTest, EverySheetHasItsFramesAndDraws) {
    platform::ScopedRuntime runtime;
    platform::Sprites::SetRoot(std::string(TILERUN_SOURCE_DIR) + "/assets");
    platform::GameObject& cameraObject = platform::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    constexpr float kRow = 1.15f;
    const float rows = static_cast<float>(std::size(kSheets));
    camera.SetOrthographicSize(rows * kRow * 0.5f + 0.5f);
    camera.SetBackgroundColor(platform::Sprites::palette().Named("sky"));
    cameraObject.transform().SetPosition({3.0f, -rows * kRow * 0.5f + 0.5f});

    float y = 0.0f;
    for (const Sheet& sheet : kSheets) {
        const auto frames = platform::Sprites::LoadFrames(sheet.name);
        EXPECT_EQ(frames.size(), sheet.frames) << sheet.name;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            platform::GameObject& cell = platform::GameObject::Create(sheet.name);
            cell.transform().SetPosition({static_cast<float>(i) * 1.2f, y});
            cell.AddComponent<platform::SpriteRenderer>(&frames[i]);
        }
        y -= kRow;
    }
    platform::Framebuffer framebuffer;
    const platform::RenderStats stats = platform::Renderer::Render(framebuffer);
    EXPECT_GT(stats.sprites, 70);
    EXPECT_TRUE(
        platform::WritePng(framebuffer, std::string(TILERUN_BINARY_DIR) + "/hazard_gallery.png"));
}

}  // namespace
}  // namespace hazards
