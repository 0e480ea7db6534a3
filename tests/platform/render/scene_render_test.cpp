/*
 * Builds one small scene in the runtime, renders a single frame of it and checks the draw counts
 * and a few chosen pixels. The camera supplies the view and the background colour, the objects
 * supply sprites and particles, and the renderer draws them into one framebuffer that is then also
 * saved as an image. The sprite root is shared static state, so it is set before the first palette
 * or sprite is read and put back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/objects.h"
#include "platform/screenshot.h"
#include "platform/sprites.h"

using namespace platform;

namespace {

// The house art in a small scene through the default camera: ground, crates, a ball, the
// character mirrored, a burst of dust. Written to render_scene.png for a look by eye.
TEST(SceneRender, HouseArtThroughTheDefaultCamera) {
    ScopedRuntime runtime;
    Sprites::SetRoot(std::string(TILERUN_SOURCE_DIR) + "/assets");
    const Palette& palette = Sprites::palette();

    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetBackgroundColor(palette.Named("sky"));

    // Thirteen columns of two tiles make 26 sprites. The side edges lie 180 / 32 = 5.625 units
    // from the centre, so the columns run out to -6 and 6 to cover them.
    for (int i = -6; i <= 6; ++i) {
        GameObject& tile = GameObject::Create("ground");
        tile.transform().SetPosition({static_cast<float>(i), -4.0f});
        tile.AddComponent<SpriteRenderer>(Sprites::Load("ground"));
        GameObject& below = GameObject::Create("ground");
        below.transform().SetPosition({static_cast<float>(i), -5.0f});
        below.AddComponent<SpriteRenderer>(Sprites::Load("ground")).SetColor(palette.Named("mist"));
    }
    GameObject& crate = GameObject::Create("crate");
    crate.transform().SetPosition({2.0f, -4.0f});
    crate.AddComponent<SpriteRenderer>(Sprites::Load("crate"));
    GameObject& stacked = GameObject::Create("crate");
    stacked.transform().SetPosition({2.0f, -3.0f});
    stacked.transform().SetRotation(90.0f);
    stacked.AddComponent<SpriteRenderer>(Sprites::Load("crate")).SetAlpha(0.6f);

    GameObject& ball = GameObject::Create("ball");
    ball.transform().SetPosition({-2.0f, -2.5f});
    ball.AddComponent<SpriteRenderer>(Sprites::Load("ball")).SetSortingLayerName("Foreground");

    GameObject& hero = GameObject::Create("hero");
    hero.transform().SetPosition({0.0f, -4.0f});
    hero.transform().SetLocalScale({2.0f, 2.0f});
    // The ":1" picks the second of the hero's two frames; counting starts at 0.
    auto& heroRenderer = hero.AddComponent<SpriteRenderer>(Sprites::Load("hero:1"));
    heroRenderer.SetFlipX(true);
    heroRenderer.SetMaterial(Material::Flashing());
    heroRenderer.SetFloat("_FlashAmount", 0.3f);

    auto& dust = GameObject::Create("dust").AddComponent<ParticleBurst>(
        ParticleBurstDef{.count = 24,
                         .minSpeed = 0.5f,
                         .maxSpeed = 2.0f,
                         .direction = 90.0f,
                         .spread = 140.0f,
                         .gravity = -4.0f,
                         .size = 2.0f / 16.0f,
                         .color = palette.Named("cream"),
                         .seed = 3});
    dust.Emit({0.0f, -4.0f}, 0.0f);

    Framebuffer fb;
    const RenderStats stats = Renderer::Render(fb, camera.view(), camera.backgroundColor(), 0.2f);
    // 26 ground tiles, two crates, the ball and the hero. The dust is counted apart, as particles.
    EXPECT_EQ(stats.sprites, 26 + 2 + 1 + 1);
    EXPECT_EQ(stats.particles, 24);

    const Color32 sky = *palette.FindByName("sky");
    EXPECT_EQ(fb.At(0, 0), sky);
    // The grass line of the ground row sits exactly at y = -4: framebuffer row 320 + 4 * 32.
    EXPECT_EQ(fb.At(180 - 16, 448), *palette.FindByName("leaf"));
    // One row above the grass line at 448, so a ground row drawn one pixel too high fails here.
    EXPECT_EQ(fb.At(0, 447), sky);
    // The crate's dark corner pixel, two units right of the centre and standing on the grass.
    EXPECT_EQ(fb.At(180 + 2 * 32 - 16, 447), *palette.FindByName("ink"));

    const auto path = std::filesystem::path(TILERUN_BINARY_DIR) / "render_scene.png";
    EXPECT_TRUE(WritePng(fb, path.string()));
    // The checks above are EXPECT, not ASSERT, so this line still runs after a failed one and
    // later tests get the usual root.
    Sprites::SetRoot("assets");
}

}  // namespace
