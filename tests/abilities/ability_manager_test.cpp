/*
 * Drives the ability manager inside a live test run and checks which abilities become active, in
 * what order, and how they are switched off again. Most tests fill in the equipped items or the
 * scene's own list, call InitializeStats so that the manager rebuilds its set, and then read the
 * outcome through Ids or, from the captured log, through Lines. The equipment sits in the global
 * game data, so it has to be written before that rebuild, or before LoadRun in the tests that load
 * a run themselves. Those use RunEnv because they depend on scene unloading or on the troll, which
 * AbilityEnv leaves out.
 */
#include "abilities/ability_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "abilities/ability_test_env.h"
#include "abilities/bubble_shield.h"
#include "abilities/heal_on_crit.h"
#include "abilities/last_stand.h"
#include "abilities/magnetic_aura.h"
#include "abilities/shot_on_attack.h"
#include "core/game_manager.h"
#include "hazards/projectile.h"
#include "hazards/troll.h"
#include "hazards/troll_animation.h"
#include "platform/state_report.h"
#include "player/idle_check.h"
#include "player/input_manager.h"
#include "player/run_test_env.h"
#include "player/stat_manager.h"

namespace abilities {
namespace {

// Keeps the manager's own list order, so comparing the result checks the activation order as well
// as the membership.
std::vector<std::string> Ids(const AbilityManager& manager) {
    std::vector<std::string> ids;
    for (const auto& ability : manager.abilities()) {
        ids.push_back(ability->id);
    }
    return ids;
}

// Matches on the end of the text only, so one suffix gathers the lines of different abilities in
// log order while other log output is ignored. The texts are copied, so the result outlives a
// later log.clear().
std::vector<std::string> Lines(const std::vector<testing::AbilityEnv::Line>& log,
                               std::string_view suffix) {
    std::vector<std::string> lines;
    for (const auto& line : log) {
        if (line.text.ends_with(suffix)) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

// Equips the dagger (spark shot) and the veil (bubble shield); the run's character is the
// squirrel (coin magnet).
void EquipBoth() {
    core::StoreData& data = core::GameManager::Data();
    data.equippedWeapon = "quickdagger";
    data.equippedUtility = "smokeveil";
}

TEST(AbilityManagerTest, ActivatesSceneWeaponUtilityCharacterAndDeactivatesInReverse) {
    testing::AbilityEnv env;
    EquipBoth();
    AbilityManager& manager = *testing::AbilityEnv::manager();
    // Has to be assigned before the stats are rebuilt, because the rebuild is what reads the list.
    manager.sceneAbilities = {"last_stand"};
    // Rebuilt stats start the set over.
    player::StatManager::Instance()->InitializeStats(*env.player().characterSheet());
    // One id per source, in order: last_stand from the scene, spark_shot from the dagger,
    // bubble_shield from the veil and coin_magnet from the character.
    EXPECT_EQ(Ids(manager), (std::vector<std::string>{"last_stand", "spark_shot", "bubble_shield",
                                                      "coin_magnet"}));
    EXPECT_EQ(Lines(env.log, " ability added and initialized."),
              (std::vector<std::string>{"Last Stand ability added and initialized.",
                                        "Spark Shot ability added and initialized.",
                                        "Bubble Shield ability added and initialized.",
                                        "Coin Magnet ability added and initialized."}));
    EXPECT_NE(manager.GetAbility<BubbleShield>(), nullptr);
    EXPECT_EQ(manager.GetAbility<HealOnCrit>(), nullptr) << "a kind not present";

    // Any removal line logged before this point would end in the same suffix and be compared too.
    env.log.clear();
    manager.RemoveAll();
    EXPECT_EQ(
        Lines(env.log, " ability removed."),
        (std::vector<std::string>{"Coin Magnet ability removed.", "Bubble Shield ability removed.",
                                  "Spark Shot ability removed.", "Last Stand ability removed."}));
    EXPECT_TRUE(manager.abilities().empty());
}

TEST(AbilityManagerTest, TheSameIdFromTwoSourcesActivatesOnceWithAWarning) {
    testing::AbilityEnv env;
    EquipBoth();
    AbilityManager& manager = *testing::AbilityEnv::manager();
    manager.sceneAbilities = {"spark_shot"};  // the dagger grants it too
    player::StatManager::Instance()->InitializeStats(*env.player().characterSheet());
    const std::vector<std::string> ids = Ids(manager);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "spark_shot"), 1);
    // The scene's grant comes first, so the dagger's is the one refused. The level is compared
    // along with the text, and exactly one such line is allowed.
    const auto warned = std::count_if(env.log.begin(), env.log.end(), [](const auto& line) {
        return line.level == platform::LogLevel::Warning &&
               line.text == "Spark Shot ability is already added.";
    });
    EXPECT_EQ(warned, 1);
}

TEST(AbilityManagerTest, AnEmptySlotOrAnItemWithoutAbilitiesAddsNothing) {
    testing::AbilityEnv env;
    // The two cases of the test together: a weapon that grants no ability, and a utility slot
    // holding no id at all.
    core::GameManager::Data().equippedWeapon = "woodsword";
    core::GameManager::Data().equippedUtility.clear();
    AbilityManager& manager = *testing::AbilityEnv::manager();
    player::StatManager::Instance()->InitializeStats(*env.player().characterSheet());
    // Compared with the character sheet itself, so the test holds whatever abilities the default
    // character has, as long as nothing else is added.
    EXPECT_EQ(Ids(manager), env.player().characterSheet()->abilities);
}

TEST(AbilityManagerTest, AManagerThatStartsAfterTheStatsCatchesUp) {
    testing::AbilityEnv env;
    // A second manager, added once the run is under way: the stats exist already.
    AbilityManager& late = env.player().gameObject().AddComponent<AbilityManager>();
    // This component is created by hand, so it borrows the catalog of the run's manager. Both
    // fields are filled before the first frame, in which the late manager picks up its abilities.
    late.catalog = testing::AbilityEnv::manager()->catalog;
    late.sceneAbilities = {"last_stand"};
    env.Frames(1);
    ASSERT_NE(late.GetAbility<LastStand>(), nullptr);
    EXPECT_TRUE(late.GetAbility<LastStand>()->active());
    // The ability belongs to the second manager, so it is switched off there before the
    // environment is torn down.
    late.RemoveAll();
}

TEST(AbilityManagerTest, TheStateReportListsTheActiveAbilitiesWithTheirKind) {
    testing::AbilityEnv env;
    AbilityManager& manager = *testing::AbilityEnv::manager();
    // The environment has already removed the run's own abilities, so the report can hold these
    // two and no others.
    manager.AddAbility("bubble_shield");
    manager.AddAbility("coin_magnet");
    const nlohmann::ordered_json state = platform::StateReport::Build();
    ASSERT_TRUE(state.contains("abilities"));
    // Ordered JSON compares keys in sequence, so "id" must come before "kind". The kind is the
    // class name, which need not resemble the id: coin_magnet is a MagneticAura.
    EXPECT_EQ(state["abilities"],
              nlohmann::ordered_json::parse(R"([{"id": "bubble_shield", "kind": "BubbleShield"},
                                                {"id": "coin_magnet", "kind": "MagneticAura"}])"));
}

TEST(AbilityManagerTest, UnloadingTheRunSwitchesEveryAbilityOffAndNoShotFollows) {
    player::testing::RunEnv env;
    core::GameManager::Data().equippedWeapon = "quickdagger";
    env.LoadRun({.tiles = scenes::RunTiles::StandIn, .autoplay = false, .intro = false});
    env.Frames(2);
    AbilityManager* manager = testing::AbilityEnv::manager();
    ASSERT_NE(manager, nullptr);
    ShotOnAttack* shot = manager->GetAbility<ShotOnAttack>();
    ASSERT_NE(shot, nullptr);
    // A chance of 1 makes the attack certain to produce a shot, and the delay keeps that shot
    // pending while the scene is replaced.
    shot->procChance = 1.0f;
    shot->spawnDelay = 0.3f;
    core::Events::onAttack.Trigger();
    // The baseline is taken while the abilities are still active; after the unload the counts are
    // compared with it.
    const std::size_t attackSubscribers = core::Events::onAttack.SubscriberCount();
    const std::size_t healthSubscribers = core::Events::onHealth.SubscriberCount();

    // A restart inside the spawn delay.
    platform::SceneManager::Register("Empty", [] {});
    platform::SceneManager::LoadScene("Empty");
    // At 60 frames a second this is about 0.67 s, well past the 0.3 s delay, so a shot that
    // outlived its scene would have appeared by now.
    env.Frames(40);
    EXPECT_TRUE(platform::FindObjectsOfType<hazards::Projectile>().empty());
    // The attack count must really fall, since the shot listened there. The health count is only
    // required not to grow.
    EXPECT_LT(core::Events::onAttack.SubscriberCount(), attackSubscribers);
    EXPECT_LE(core::Events::onHealth.SubscriberCount(), healthSubscribers);
}

TEST(AbilityManagerTest, ALastStandThatSurvivesTheTrollsBlowGivesTheControlsBack) {
    player::testing::RunEnv env;
    // Autoplay is off and the test presses no key, so the player stays idle. The limit and the
    // character are both set before the run loads.
    player::IdleCheck::Timeout = 2.0f;
    core::GameManager::Data().selectedCharacter =
        static_cast<std::int32_t>(player::PlayableClass::Goat);
    const scenes::RunObjects run =
        env.LoadRun({.tiles = scenes::RunTiles::StandIn, .autoplay = false, .intro = false});
    auto* troll = run.troll->GetComponent<hazards::Troll>();
    ASSERT_NE(troll, nullptr);
    env.Frames(2);
    AbilityManager* manager = testing::AbilityEnv::manager();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->GetAbility<LastStand>(), nullptr);
    // The normalized time counts within the current animation state, so the state name is checked
    // first; otherwise another state's progress could pass for the moment of the blow.
    const int frames = env.FramesUntil(
        [&] {
            const auto info = troll->GetComponent<platform::Animator>()->GetCurrentStateInfo();
            return info.IsName("Chase") &&
                   info.normalizedTime > hazards::TrollAnimation::kInstantKillAt;
        },
        1500);
    // FramesUntil gives up at 1500, so reaching that number means the blow never came and the
    // checks below would prove nothing.
    ASSERT_LT(frames, 1500);
    player::Player& player = *player::Player::Instance();
    EXPECT_FALSE(player.IsDead());
    // The blow is meant to kill, and Last Stand leaves exactly one heart.
    EXPECT_EQ(player.Health()->currentHealth(), 1);
    EXPECT_FALSE(player::InputManager::InputLocked()) << "alive after the blow: it can move";
}

}  // namespace
}  // namespace abilities
