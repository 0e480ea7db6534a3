/*
 * Checks that a saved character choice or the current tier reaches the sprites below a swapper,
 * and that the weapon slot fills and swings the hand. A test writes its choice into process-wide
 * state, builds the objects, runs a frame and then reads the category, label or sprite that came
 * out. Resolvers and renderers start from a known value, so a swap and a refusal to swap can be
 * told apart. The weapon tests extend the skin fixture and build their scene through one helper.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/events.h"
#include "core/game_manager.h"
#include "core/runtime_test_env.h"
#include "economy/inventory_manager.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/sprite_library.h"
#include "platform/sprite_renderer.h"
#include "platform/sprites.h"
#include "platform/tween.h"
#include "player/character_animation.h"
#include "player/character_skin_swapper.h"
#include "player/tiered_skin_swapper.h"
#include "player/weapon_slot.h"
#include "world/ld.h"

namespace player {
namespace {

class SkinTest : public ::testing::Test {
protected:
    // The store data and the tier outlive a single test, so they are put back to defaults here and
    // again in TearDown. Without that, a selected character or weapon would carry over into the
    // next test.
    void SetUp() override {
        platform::Sprites::SetRoot(TILERUN_SOURCE_DIR "/assets");
        core::GameManager::Data() = core::StoreData{};
        world::LD::ResetAll();
    }
    void TearDown() override {
        core::GameManager::Data() = core::StoreData{};
        world::LD::ResetAll();
    }

    // An object with one resolved piece ("body" in `category`) below it.
    platform::SpriteResolver& Piece(platform::GameObject& parent, const std::string& category,
                                    const std::string& label) {
        // The given category and label are only the starting state; tests compare against them
        // after the swap. The returned resolver lives on the child, so the reference is good only
        // while the parent exists.
        platform::GameObject& child = platform::GameObject::Create("Piece", &parent.transform());
        child.AddComponent<platform::SpriteRenderer>();
        return child.AddComponent<platform::SpriteResolver>(category, label);
    }

    // GoogleTest makes a new fixture object for each test, so this is constructed before SetUp
    // runs and destroyed after TearDown.
    core::testing::RuntimeEnv env_;
};

// Index 2 counts from zero: Squirrel, Panther, Goat. Only the category changes to the chosen name;
// the label "tail" must survive, as it says which piece this is.
TEST_F(SkinTest, WithoutALibraryTheCharacterSkinIsTheClassName) {
    core::GameManager::Data().selectedCharacter = 2;
    platform::GameObject& object = platform::GameObject::Create("Character");
    platform::SpriteResolver& piece = Piece(object, "Squirrel", "tail");
    auto& swapper = object.AddComponent<CharacterSkinSwapper>();
    env_.Frames(1);
    EXPECT_EQ(swapper.options, (std::vector<std::string>{"Squirrel", "Panther", "Goat"}));
    EXPECT_EQ(piece.GetCategory(), "Goat");
    EXPECT_EQ(piece.GetLabel(), "tail");
}

// A saved index from another version must not pick a skin that is not there.
TEST_F(SkinTest, ASkinIndexOutOfRangeKeepsTheSprites) {
    // The three options have indices 0 to 2, so 3 is the first value past the end and -1 the first
    // below the start.
    for (const int saved : {3, -1}) {
        core::GameManager::Data().selectedCharacter = saved;
        // Opened before the swapper is added, so the warning is caught whether it comes on adding
        // or during the frame. A new capture per pass keeps the first pass's warning from
        // satisfying the second.
        platform::LogCapture log;
        platform::GameObject& object = platform::GameObject::Create("Character");
        platform::SpriteResolver& piece = Piece(object, "Squirrel", "tail");
        object.AddComponent<CharacterSkinSwapper>();
        env_.Frames(1);
        EXPECT_EQ(piece.GetCategory(), "Squirrel") << saved;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "keeping the current sprites"));
        // The character is removed and a frame run before the next pass creates another one under
        // the same name.
        platform::Destroy(object);
        env_.Frames(1);
    }
}

// Two swappers are nested: the character's at the top and the tier's on the mark below it. The
// mark's resolver lies beneath both, so if the outer swapper claimed it the category would be
// "Panther" instead of "Tier2".
TEST_F(SkinTest, TheTierSkinFollowsTheLayoutsTierAndANearerSwapperKeepsItsPieces) {
    world::LD::currentTier = world::TierLevel::Tier2;
    core::GameManager::Data().selectedCharacter = 1;
    platform::GameObject& character = platform::GameObject::Create("Character");
    platform::SpriteResolver& body = Piece(character, "Squirrel", "body");
    character.AddComponent<CharacterSkinSwapper>();
    platform::GameObject& mark = platform::GameObject::Create("Mark", &character.transform());
    mark.AddComponent<platform::SpriteLibrary>(platform::SpriteLibraryAsset::Load("tier_marks"));
    mark.AddComponent<platform::SpriteRenderer>();
    auto& resolver = mark.AddComponent<platform::SpriteResolver>("Tier1", "mark");
    mark.AddComponent<TieredSkinSwapper>();
    env_.Frames(1);
    EXPECT_EQ(body.GetCategory(), "Panther");
    EXPECT_EQ(resolver.GetCategory(), "Tier2");
    // Shows that the new category also reaches the picture. Sprites are compared by pointer, which
    // relies on Load giving the same pointer for the same name.
    EXPECT_EQ(mark.GetComponent<platform::SpriteRenderer>()->sprite(),
              platform::Sprites::Load("tier_mark_embers"));
}

// The switch goes by category alone and keeps the label as it was. A piece therefore moves from
// Tier1 to Tier3 with the rest of its object, even when there is no picture for it there.
TEST_F(SkinTest, ALabelTheNewSkinLacksIsStillSwitched) {
    platform::GameObject& object = platform::GameObject::Create("Props");
    object.AddComponent<platform::SpriteLibrary>(platform::SpriteLibraryAsset::Load("tier_marks"));
    world::LD::currentTier = world::TierLevel::Tier3;
    platform::SpriteResolver& piece = Piece(object, "Tier1", "hat");
    object.AddComponent<TieredSkinSwapper>();
    env_.Frames(1);
    EXPECT_EQ(piece.GetCategory(), "Tier3");
    EXPECT_EQ(piece.GetLabel(), "hat");
}

// The animator is given the squirrel's controller, yet saved index 2 must make the renderer show
// the goat's frame. There is no resolver on this object, so the skin has to reach the sprite
// through the animation.
TEST_F(SkinTest, TheAnimatedBodyTakesTheSelectedCharactersFrames) {
    core::GameManager::Data().selectedCharacter = 2;
    platform::GameObject& object = platform::GameObject::Create("Player");
    auto& renderer = object.AddComponent<platform::SpriteRenderer>();
    auto& animator =
        object.AddComponent<platform::Animator>(CharacterAnimation::Controller("squirrel"));
    object.AddComponent<platform::SpriteLibrary>(platform::SpriteLibraryAsset::Load("characters"));
    object.AddComponent<CharacterSkinSwapper>();
    env_.Frames(1);
    // Ticking by hand after the swap makes the animator write a sprite again; the step is small
    // enough that the expected frame is still number 0.
    animator.Tick(0.02f, 0.02f);
    EXPECT_EQ(renderer.sprite(), platform::Sprites::Load("goat:0"));
}

class WeaponTest : public SkinTest {
protected:
    // `equipped` is the saved weapon id and `sprite` the picture name of "blade", the only item in
    // the database. The hand starts with the wood sword, so a caller can see whether the slot
    // replaced it. The frame at the end has already run when the renderer is returned.
    platform::SpriteRenderer& Hand(const std::string& equipped, const std::string& sprite) {
        auto database = std::make_shared<economy::ItemDatabase>();
        auto item = std::make_shared<economy::Item>();
        item->SetId("blade");
        item->sprite = sprite;
        database->items = {item};
        core::GameManager::Data().equippedWeapon = equipped;
        platform::GameObject& managers = platform::GameObject::Create("Managers");
        {
            // The database is assigned while the build scope is still open, so the inventory has
            // it by the time the scope closes.
            platform::BuildScope scope;
            managers.AddComponent<economy::InventoryManager>().itemDatabase = database;
        }
        platform::GameObject& player = platform::GameObject::Create("Player");
        platform::GameObject& hand = platform::GameObject::Create("Weapon", &player.transform());
        auto& renderer = hand.AddComponent<platform::SpriteRenderer>(
            platform::Sprites::Load("weapon_woodsword"));
        // The slot sits on the player but draws through the renderer of the child, so it needs
        // this handle before the frame runs.
        player.AddComponent<WeaponSlot>().weaponRenderer =
            platform::Handle<platform::SpriteRenderer>(&renderer);
        env_.Frames(1);
        return renderer;
    }
};

TEST_F(WeaponTest, TheEquippedWeaponIsInTheHand) {
    EXPECT_EQ(Hand("blade", "weapon_emberaxe").sprite(),
              platform::Sprites::Load("weapon_emberaxe"));
}

// A weapon whose picture is missing must not leave the character empty-handed.
TEST_F(WeaponTest, AWeaponWithoutASpriteOrNoWeaponLeavesTheHandAsItIs) {
    const platform::Sprite* standIn = platform::Sprites::Load("weapon_woodsword");
    struct Case {
        const char* equipped;
        const char* sprite;
    };
    // The first two cases equip the known item and vary its picture name; the last two equip an id
    // other than "blade", so the item's picture must not matter.
    for (const Case c : {Case{"blade", ""}, Case{"blade", "no_such_sprite"}, Case{"", "x"},
                         Case{"unknown", "x"}}) {
        EXPECT_EQ(Hand(c.equipped, c.sprite).sprite(), standIn) << c.equipped << " " << c.sprite;
        for (auto* object :
             {platform::GameObject::Find("Managers"), platform::GameObject::Find("Player")}) {
            // The next Hand call creates objects with these same names, and Find looks them up by
            // name, so the old pair has to go first. The weapon is a child of the player and goes
            // with it.
            platform::Destroy(*object);
        }
        env_.Frames(1);
    }
}

// The slot is reached through the global attack event, not by a direct call. Three frames in, the
// hand must have turned beyond -30; thirty frames later it must be back at exactly 0, so that
// repeated swings do not add up.
TEST_F(WeaponTest, AnAttackSwingsTheHandAndBringsItBack) {
    platform::SpriteRenderer& hand = Hand("blade", "weapon_emberaxe");
    core::Events::onAttack.Trigger();
    env_.Frames(3);
    EXPECT_LT(hand.transform().localRotation(), -30.0f);
    env_.Frames(30);
    EXPECT_FLOAT_EQ(hand.transform().localRotation(), 0.0f);

    // A character gone mid-swing takes its swing along.
    core::Events::onAttack.Trigger();
    // Two frames leave the swing under way, as the check above still finds the hand turned after
    // three.
    env_.Frames(2);
    platform::Destroy(*platform::GameObject::Find("Player"));
    env_.Frames(30);
    EXPECT_EQ(platform::Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace player
