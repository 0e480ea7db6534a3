/*
 * Checks particle bursts, sprite libraries with their resolver, and the loading of library and
 * sprite files. Bursts are functions of time: Emit fixes each particle's start, and position,
 * alpha and life are then asked for at a given moment with no frame stepping. Libraries map a
 * category and label to a sprite pointer, which a resolver hands to the renderer on its object.
 * The asset root is shared state, so the file tests set it first and put "assets" back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log.h"
#include "platform/objects.h"
#include "platform/sprites.h"
#include "render_test_util.h"

using namespace platform;
using render_test::MakeSprite;

namespace {

TEST(ParticleBurst, SameSeedSamePatternAndTheArcFollowsGravity) {
    ScopedRuntime runtime;
    // Both bursts share one definition, so the fixed seed is what has to make their velocities
    // agree.
    const ParticleBurstDef def{.count = 20, .gravity = -10.0f, .seed = 42};
    auto& one = GameObject::Create("a").AddComponent<ParticleBurst>(def);
    auto& two = GameObject::Create("b").AddComponent<ParticleBurst>(def);
    one.Emit({1, 2}, 0.0f);
    two.Emit({1, 2}, 0.0f);
    ASSERT_EQ(one.particles().size(), 20u);
    // Two results are gathered over the loop: every pair of velocities must match, and at least
    // one must differ from particle 0. Without the second, a generator that repeats one value
    // would pass.
    bool allSame = true;
    bool spread = false;
    for (std::size_t i = 0; i < 20; ++i) {
        const auto& p = one.particles()[i];
        allSame = allSame && p.velocity == two.particles()[i].velocity;
        spread = spread || !(p.velocity == one.particles()[0].velocity);
        const float speed = p.velocity.Length();
        EXPECT_GE(speed, def.minSpeed - 1e-4f);
        EXPECT_LE(speed, def.maxSpeed + 1e-4f);
        // Emission was at time 0, so 0.2 is also the particle's age. Gravity then pulls it down by
        // 0.5 * 10 * 0.2 * 0.2 = 0.2 units.
        const Vec2 at = one.PositionAt(p, 0.2f);
        EXPECT_NEAR(at.x, 1 + p.velocity.x * 0.2f, 1e-4f);
        EXPECT_NEAR(at.y, 2 + p.velocity.y * 0.2f - 0.5f * 10 * 0.04f, 1e-4f);
    }
    EXPECT_TRUE(allSame);
    EXPECT_TRUE(spread);
}

TEST(ParticleBurst, FadesDiesAndDrawsSquaresInItsLayer) {
    ScopedRuntime runtime;
    SortingLayers::Reset();
    // Equal minimum and maximum values take the chance out: the particle stays where it was
    // emitted and lives exactly one second. Its size is two art pixels at 16 per unit.
    const ParticleBurstDef def{.count = 1,
                               .minSpeed = 0,
                               .maxSpeed = 0,
                               .minLifetime = 1,
                               .maxLifetime = 1,
                               .gravity = 0,
                               .size = 2.0f / 16.0f,
                               .color = {1, 1, 1, 1},
                               .seed = 7};
    auto& burst = GameObject::Create("fx").AddComponent<ParticleBurst>(def);
    burst.Emit({0, 0}, 10.0f);
    const auto& p = burst.particles()[0];
    // Alpha falls in a straight line from emission at 10 to death at 11, and is 0 before emission
    // too. The end is exclusive: at exactly 11 the particle is no longer alive.
    EXPECT_FLOAT_EQ(burst.AlphaAt(p, 10.0f), 1.0f);
    EXPECT_FLOAT_EQ(burst.AlphaAt(p, 10.5f), 0.5f);
    EXPECT_FLOAT_EQ(burst.AlphaAt(p, 11.0f), 0.0f);
    EXPECT_FLOAT_EQ(burst.AlphaAt(p, 9.0f), 0.0f);
    EXPECT_TRUE(burst.IsAlive(10.9f));
    EXPECT_FALSE(burst.IsAlive(11.0f));

    // A default-layer sprite under the particle: effects draw on top.
    const Sprite black = MakeSprite({"KKKKKKKK"}, {{'K', {0, 0, 0, 255}}}, {4, 0.5f});
    // An order of 1000 does not lift the sprite above the particle, because the layer is compared
    // before the order.
    GameObject::Create("under").AddComponent<SpriteRenderer>(&black).SetSortingOrder(1000);
    Framebuffer fb(8, 8);
    // A half-height of 0.25 spreads 0.5 units over 8 pixels, so one art pixel is one framebuffer
    // pixel and the particle covers columns and rows 3 to 4.
    const CameraView view{.orthographicSize = 0.25f};
    const RenderStats stats = Renderer::Render(fb, view, {0.2f, 0.2f, 0.2f, 1}, 10.0f);
    EXPECT_EQ(stats.particles, 1);
    EXPECT_EQ(fb.At(3, 3), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(fb.At(4, 4), (Color32{255, 255, 255, 255}));
    // Black rather than the grey background shows that the sprite was drawn and that the particle
    // stops at column 3.
    EXPECT_EQ(fb.At(2, 3), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(Renderer::Render(fb, view, Color::Black(), 11.5f).particles, 0);
    // A later burst sweeps out the dead particles.
    burst.Emit({0, 0}, 12.0f);
    EXPECT_EQ(burst.particles().size(), 1u);
}

TEST(ParticleBurst, UnseededBurstsDifferFromEachOther) {
    ScopedRuntime runtime;
    auto& burst =
        GameObject::Create("fx").AddComponent<ParticleBurst>(ParticleBurstDef{.count = 4});
    burst.Emit({0, 0}, 0.0f);
    const Vec2 first = burst.particles()[0].velocity;
    burst.Emit({0, 0}, 0.0f);
    // The first burst is still alive, so the second is appended and its first particle has index
    // 4.
    EXPECT_FALSE(burst.particles()[4].velocity == first);
}

// The library holds pointers into bodies_, and the tests compare those addresses, so the fixture
// owns the sprites for the whole test.
class SpriteLibraryTest : public testing::Test {
protected:
    SpriteLibraryTest() {
        for (const char* category : {"Squirrel", "Panther", "Goat"}) {
            library_->Add(category, "body", &bodies_[index_]);
            ++index_;
        }
        // Goat alone gets a second label, which gives the tests a label that exists in one
        // category and is missing from another.
        library_->Add("Goat", "horns", &bodies_[0]);
    }

    ScopedRuntime runtime_;
    const Sprite bodies_[3] = {MakeSprite({"R"}, {{'R', {1, 0, 0, 255}}}, {0, 0}),
                               MakeSprite({"R"}, {{'R', {2, 0, 0, 255}}}, {0, 0}),
                               MakeSprite({"R"}, {{'R', {3, 0, 0, 255}}}, {0, 0})};
    int index_ = 0;
    std::shared_ptr<SpriteLibraryAsset> library_ = std::make_shared<SpriteLibraryAsset>();
};

TEST_F(SpriteLibraryTest, CategoriesKeepTheirOrderAndLookUpsMiss) {
    // This is the order of adding; sorted by name, Goat would come first.
    EXPECT_EQ(library_->GetCategoryNames(),
              (std::vector<std::string>{"Squirrel", "Panther", "Goat"}));
    EXPECT_EQ(library_->GetCategoryLabelNames("Goat"), (std::vector<std::string>{"body", "horns"}));
    EXPECT_EQ(library_->GetSprite("Panther", "body"), &bodies_[1]);
    EXPECT_EQ(library_->GetSprite("Panther", "horns"), nullptr);
    EXPECT_EQ(library_->GetSprite("Wolf", "body"), nullptr);
}

TEST_F(SpriteLibraryTest, ResolverDrawsTheChosenSkinAndKeepsItsSpriteOnAMiss) {
    GameObject& root = GameObject::Create("character");
    root.AddComponent<SpriteLibrary>(library_);
    // The library sits on the parent and the resolver on the child, so the lookup has to climb the
    // hierarchy. The renderer is added before the resolver, whose sprite is expected on it at
    // once, with no frame in between.
    GameObject& part = GameObject::Create("body", &root.transform());
    auto& renderer = part.AddComponent<SpriteRenderer>();
    auto& resolver = part.AddComponent<SpriteResolver>("Squirrel", "body");
    EXPECT_EQ(renderer.sprite(), &bodies_[0]);
    resolver.SetCategoryAndLabel("Goat", "body");
    EXPECT_EQ(renderer.sprite(), &bodies_[2]);
    LogCapture capture;
    resolver.SetCategoryAndLabel("Panther", "horns");
    // A miss keeps the old sprite, yet the resolver still records the category it was asked for.
    EXPECT_EQ(renderer.sprite(), &bodies_[2]);
    EXPECT_EQ(resolver.GetCategory(), "Panther");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "horns"));
}

TEST(SpriteLibraryFile, ParsesLinesAndReportsBadOnes) {
    ScopedRuntime runtime;
    Sprites::SetRoot(std::string(TILERUN_SOURCE_DIR) + "/assets");
    std::vector<SpriteError> errors;
    const auto library = SpriteLibraryAsset::Parse(
        "# skins\nTier1 box crate\nTier2 box ball  # round\n", "l.library", errors);
    ASSERT_TRUE(library);
    // The same pointer comes back from Load, so the library refers to the shared sprite and not to
    // a copy.
    EXPECT_EQ(library->GetSprite("Tier2", "box"), Sprites::Load("ball"));
    {
        LogCapture capture;
        errors.clear();
        EXPECT_FALSE(SpriteLibraryAsset::Parse(
            "Tier1 box\nTier1 box nothing_here\nA b crate\nA b ball\n", "l.library", errors));
        ASSERT_EQ(errors.size(), 3u);
        EXPECT_EQ(errors[0].line, 1);
        EXPECT_EQ(errors[1].line, 2);
        EXPECT_NE(errors[1].reason.find("nothing_here"), std::string::npos);
        EXPECT_EQ(errors[2].line, 4);
    }
    Sprites::SetRoot("assets");
}

}  // namespace

namespace {

// A scratch assets folder with one good sprite, one broken sprite and one broken library.
TEST(SpriteLibraryFile, LoadAllReportsBrokenSpritesAndLibrariesAtStart) {
    ScopedRuntime runtime;
    const auto root = std::filesystem::path(TILERUN_BINARY_DIR) / "render_test_assets";
    // Leftovers from an earlier run would otherwise be loaded as well.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "sprites");
    const auto write = [](const std::filesystem::path& path, const char* text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // LoadAll reads it.
        std::ofstream(path) << text;
    };
    write(root / "palette.txt", "r #ff0000 red\n");
    write(root / "sprites" / "good.sprite", "name: good\npixels:\nr.\n");
    write(root / "sprites" / "bad.sprite", "name: bad\npixels:\nrq\n");
    write(root / "sprites" / "skins.library", "A body good\nA tail bad\n");
    Sprites::SetRoot(root.string());
    LogCapture capture;
    std::vector<std::string> found;
    for (const auto& error : Sprites::LoadAll()) {
        // Only the file name and line are kept, so the comparison does not depend on the build
        // folder.
        found.push_back(std::filesystem::path(error.file).filename().string() + ":" +
                        std::to_string(error.line));
    }
    EXPECT_EQ(found, (std::vector<std::string>{"bad.sprite:3", "skins.library:2"}));
    EXPECT_NE(Sprites::Load("good"), nullptr);
    EXPECT_EQ(Sprites::Load("bad"), nullptr);
    Sprites::SetRoot("assets");
}

}  // namespace
