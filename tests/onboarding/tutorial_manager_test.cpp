/*
 * Plays a five-step tutorial from its first prompt to the loaded run, raising game events in place
 * of a player's input. Load registers the scenes and opens the tutorial, whose builder, Build,
 * creates the objects and fills the fixture's pointers; the manager starts within the first frame.
 * Defense, attack and jump events each move it on one step, and three step reports finish the last
 * lesson. Fades then advance only as frames are run, and EndTutorial saves a flag and loads the
 * run. The scene loader's state is shared between tests, so the fixture resets it on both sides.
 */
#include "onboarding/tutorial_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events.h"
#include "core/game_manager.h"
#include "core/scene_loader.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "player/hold_button.h"
#include "player/input_manager.h"
#include "player/run_test_env.h"
#include "ui/cutout_mask.h"
#include "world/ld.h"

namespace onboarding {
namespace {

using platform::CanvasGroup;
using platform::CreateUiObject;
using platform::GameObject;
using platform::RectTransform;

// How a test's tutorial scene is put together.
struct Options {
    // The default is the one length the manager accepts; other values exercise its refusal.
    std::size_t steps = TutorialManager::kStepCount;
    // When false the group is still built, but the manager's handle to it is left unset.
    bool rootGroup = true;
    std::vector<float> tileXs = {0, 1, 2, 3, 4, 5, 6};
    /// Steps whose highlight is left out.
    std::vector<int> withoutHighlight;
};

// A tutorial scene of plain parts: three buttons on a HUD, an end button, an instruction, the
// overlay and a row of tile children, with the manager over them.
class TutorialManagerTest : public ::testing::Test {
protected:
    // A held load left by another test would take the place of this test's.
    TutorialManagerTest() { core::SceneLoader::Reset(); }
    // The body runs before the members are destroyed, so the loader is reset while env still
    // exists.
    ~TutorialManagerTest() override { core::SceneLoader::Reset(); }

    // May be called again within a test. Each call builds a fresh scene and points the fixture's
    // members at the new objects, so pointers copied before it belong to the earlier scene.
    // tileObjects is appended to, so its indices match the children of the first load.
    void Load(Options options = {}) {
        platform::SceneManager::Register("Game", [] { GameObject::Create("First Run"); });
        // The options are copied into the builder, which the scene manager keeps after this call
        // has returned. The captured fixture pointer ties the builder to the life of this test.
        platform::SceneManager::Register("Tutorial", [this, options] { Build(options); });
        ASSERT_TRUE(platform::SceneManager::LoadScene("Tutorial"));
        // Gives the manager its first frame, in which it starts and shows step 0.
        env.Frames(1);
    }

    void Build(const Options& options) {
        RectTransform& canvas = CreateUiObject("Run Canvas", nullptr);
        canvas.gameObject().AddComponent<platform::Canvas>();
        RectTransform& hudRect = CreateUiObject("HUD", &canvas);
        hudRect.Stretch();
        hud = &hudRect.gameObject().AddComponent<CanvasGroup>();
        guard = &Control(hudRect, "Guard", {300, -700});
        attack = &Control(hudRect, "Attack", {0, -700});
        jump = &Control(hudRect, "Jump", {-300, -700});
        hold = &jump->AddComponent<player::HoldButton>();
        // Starts in the ordinary mode, so a later true can only come from the manager reaching the
        // held-jump step.
        hold->repeats = false;
        auto& input = GameObject::Create("Input").AddComponent<player::InputManager>();
        input.jumpButton = platform::Handle<player::HoldButton>(hold);

        RectTransform& top = CreateUiObject("Tutorial Canvas", nullptr);
        top.gameObject().AddComponent<platform::Canvas>().SetSortingOrder(300);
        root = &top.gameObject().AddComponent<CanvasGroup>();
        end = &Control(top, "EndButton", {0, 0});
        end->AddComponent<platform::Button>();
        auto& endGroup = end->AddComponent<CanvasGroup>();
        // The end button begins transparent, not interactable and inactive. The end sequence has
        // to undo all three before the player can use it.
        endGroup.SetAlpha(0.0f);
        endGroup.SetInteractable(false);
        end->SetActive(false);
        RectTransform& textRect = CreateUiObject("Text", &top);
        text = &textRect.gameObject().AddComponent<platform::Text>();
        mask = &ui::CutoutMask::CreateOnOwnCanvas();

        GameObject& tiles = GameObject::Create("Tiles");
        for (std::size_t i = 0; i < options.tileXs.size(); ++i) {
            GameObject& tile = GameObject::Create("Tile " + std::to_string(i), &tiles.transform());
            tile.transform().SetPosition({options.tileXs[i], 0.0f});
            tileObjects.push_back(&tile);
        }

        manager = &GameObject::Create("Tutorial").AddComponent<TutorialManager>();
        manager->cutoutMask = platform::Handle<ui::CutoutMask>(mask);
        manager->tilesContainer = tiles.handle();
        manager->hudGroup = hudRect.gameObject().handle();
        manager->endButton = end->handle();
        if (options.rootGroup) {
            manager->rootCanvasGroup = platform::Handle<CanvasGroup>(root);
        }
        manager->tutorialText = platform::Handle<platform::Text>(text);
        // Jump appears twice because steps 2 and 3 teach the tap and the held jump on the same
        // control.
        GameObject* const highlights[] = {guard, attack, jump, jump, end};
        for (std::size_t i = 0; i < options.steps; ++i) {
            const bool left =
                std::find(options.withoutHighlight.begin(), options.withoutHighlight.end(),
                          static_cast<int>(i)) != options.withoutHighlight.end();
            // The index is capped at 4, so a six-step list reuses the end button instead of
            // reading past the array. A step named in withoutHighlight gets a handle made from
            // null.
            GameObject* highlight = left ? nullptr : highlights[std::min<std::size_t>(i, 4)];
            manager->tutorialSteps.push_back(
                {.highlightElement = platform::Handle<GameObject>(highlight),
                 .instructionMessage = "step " + std::to_string(i)});
        }
    }

    GameObject& Control(RectTransform& parent, std::string name, platform::Vec2 at) {
        RectTransform& rect = CreateUiObject(std::move(name), &parent);
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta({240, 200});
        rect.gameObject().AddComponent<platform::Image>();
        return rect.gameObject();
    }

    RectTransform* RectOf(GameObject* object) const {
        return object->GetComponent<RectTransform>();
    }

    // Runs frames for `seconds` of game time.
    void Seconds(float seconds) { env.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A file that cannot be opened gives an empty string, which the caller's JSON parse turns into
    // a value that is not an object.
    std::string SavedFile() const {
        std::ifstream in(env.path("game.dat"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    player::testing::RunEnv env;
    TutorialManager* manager = nullptr;
    ui::CutoutMask* mask = nullptr;
    CanvasGroup* hud = nullptr;
    CanvasGroup* root = nullptr;
    platform::Text* text = nullptr;
    player::HoldButton* hold = nullptr;
    GameObject* guard = nullptr;
    GameObject* attack = nullptr;
    GameObject* jump = nullptr;
    GameObject* end = nullptr;
    std::vector<GameObject*> tileObjects;
};

TEST_F(TutorialManagerTest, TilesTakeTheStepTheirXRoundsToHalvesToEven) {
    // -0.4 -> 0, -0.6 skipped, 2.5 -> 2, 3.5 -> 4, then 1.2 and 0.8 both on step 1.
    Load({.tileXs = {-0.4f, -0.6f, 2.5f, 3.5f, 1.2f, 0.8f}});
    // Each child is an index into the x list above. Step 1 expects child 5 because 0.8 comes after
    // 1.2 and replaces it.
    const struct {
        std::int32_t step;
        std::size_t child;
    } expected[] = {{0, 0}, {2, 2}, {4, 3}, {1, 5}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.step);
        const world::TileData* tile = world::LD::tiles.GetTile(e.step);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->tileObject.Get(), tileObjects[e.child]);
    }
    // Five children are accepted, but two of them share step 1, which leaves steps 0, 1, 2 and 4.
    // Step 3 stays empty because 3.5 rounds up to 4.
    EXPECT_EQ(world::LD::tiles.size(), 4u);
    EXPECT_EQ(world::LD::tiles.GetTile(-1), nullptr);
    EXPECT_EQ(world::LD::tiles.GetTile(3), nullptr);
    // Every child at a step of 0 or more counts, the replaced one included.
    EXPECT_EQ(world::LD::spawnCount, 5);
}

TEST_F(TutorialManagerTest, EachStepMovesOnOnlyByItsOwnActionAndFramesItsControl) {
    Load();
    ASSERT_TRUE(manager->isStarted());
    // The values index the raise array, so both must keep the same order.
    enum Action { Defense, Attack, Jump, Step };
    const std::function<void()> raise[] = {
        [] { core::Events::onDefense.Trigger(); },
        [] { core::Events::onAttack.Trigger(); },
        [] { core::Events::onJump.Trigger(); },
        [] { core::Events::onStep.Trigger(1); },
    };
    // Each row is an action and the step expected after it. On every step the wrong actions come
    // before the right one, and earlier actions are tried again to show they do not count twice. A
    // jump on step 3 changes nothing, since that step is finished by step reports.
    const struct {
        Action action;
        int stepAfter;
    } script[] = {
        {Jump, 0},    {Attack, 0}, {Step, 0},   {Defense, 1}, {Jump, 1},
        {Defense, 1}, {Step, 1},   {Attack, 2}, {Defense, 2}, {Attack, 2},
        {Step, 2},    {Jump, 3},   {Attack, 3}, {Defense, 3}, {Jump, 3},
    };
    GameObject* const framed[] = {guard, attack, jump, jump};
    EXPECT_EQ(mask->target(), RectOf(guard));
    EXPECT_EQ(text->text(), "step 0");
    for (const auto& line : script) {
        SCOPED_TRACE(testing::Message() << "action " << line.action << " to " << line.stepAfter);
        // Read before the row's action, so both lines describe the step the previous row led to.
        // The held mode belongs to step 3 alone, while the button itself works from step 2 on.
        EXPECT_EQ(hold->repeats, manager->tutorialStep() == 3);
        EXPECT_EQ(hold->enabled(), manager->tutorialStep() >= 2) << "no jumping ahead";
        raise[line.action]();
        // Stops the test on a mismatch, before later rows act on the wrong step.
        ASSERT_EQ(manager->tutorialStep(), line.stepAfter);
        EXPECT_TRUE(mask->isOn());
        EXPECT_EQ(mask->target(), RectOf(framed[line.stepAfter]));
        EXPECT_EQ(text->text(), "step " + std::to_string(line.stepAfter));
    }
    EXPECT_TRUE(hold->repeats) << "the held jump is taught from step 3 on";
    EXPECT_EQ(manager->jumpCount(), 0) << "step reports before the walk do not count";
}

TEST_F(TutorialManagerTest, TheWalkEndsOnTheThirdStepReport) {
    Load();
    core::Events::onDefense.Trigger();
    core::Events::onAttack.Trigger();
    core::Events::onJump.Trigger();
    ASSERT_EQ(manager->tutorialStep(), 3);
    core::Events::onStep.Trigger(1);
    core::Events::onStep.Trigger(2);
    EXPECT_EQ(manager->tutorialStep(), 3);
    EXPECT_EQ(manager->jumpCount(), 2);
    // Two reports are not enough, and the player must still be able to jump to make the third.
    EXPECT_FALSE(player::InputManager::InputLocked());
    core::Events::onStep.Trigger(3);
    EXPECT_EQ(manager->tutorialStep(), 4);
    EXPECT_TRUE(player::InputManager::InputLocked());
    EXPECT_FALSE(mask->isOn());
    // The walk is over, so a late report changes neither the step nor the count.
    core::Events::onStep.Trigger(4);
    EXPECT_EQ(manager->tutorialStep(), 4);
    EXPECT_EQ(manager->jumpCount(), 3);
}

TEST_F(TutorialManagerTest, TheEndFadesTheHudOutThenTheEndButtonIn) {
    Load();
    // A quarter of a second lands inside the pulse, where the scale is above its resting value.
    Seconds(0.25f);
    EXPECT_GT(text->rectTransform().transform().localScale().x, 1.0f) << "the prompt pulses";
    core::Events::onDefense.Trigger();
    core::Events::onAttack.Trigger();
    core::Events::onJump.Trigger();
    for (int i = 1; i <= 3; ++i) {
        core::Events::onStep.Trigger(i);
    }
    // No frame has run since the third report, so ending the walk must itself put the scale back
    // to 1 and not leave it at a point in the pulse.
    EXPECT_EQ(text->rectTransform().transform().localScale().x, 1.0f);
    auto* endGroup = end->GetComponent<CanvasGroup>();
    // The checks come 0.6, 1.2 and 1.8 seconds after the third report: HUD gone, end button partly
    // faded in, end button complete. The button becomes interactable and isEnded turns true only
    // with the last of these.
    Seconds(0.6f);
    EXPECT_EQ(hud->alpha(), 0.0f);
    EXPECT_FALSE(hud->interactable());
    EXPECT_EQ(endGroup->alpha(), 0.0f) << "the end button waits a second after the HUD";
    EXPECT_FALSE(endGroup->interactable());
    EXPECT_FALSE(manager->isEnded());
    Seconds(0.6f);
    EXPECT_TRUE(end->activeSelf());
    EXPECT_GT(endGroup->alpha(), 0.0f);
    EXPECT_LT(endGroup->alpha(), 1.0f);
    Seconds(0.6f);
    EXPECT_EQ(endGroup->alpha(), 1.0f);
    EXPECT_TRUE(endGroup->interactable());
    EXPECT_TRUE(manager->isEnded());
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Tutorial") << "only the button leaves";
}

TEST_F(TutorialManagerTest, EndTutorialSavesTheFlagBeforeAnythingElse) {
    Load();
    ASSERT_FALSE(core::GameManager::Data().tutorialShown);
    // Called directly, without playing the steps, since saving does not depend on how far the
    // player got. No frame runs before the file is read, so the write must happen inside the call.
    manager->EndTutorial();
    // On disk at once, before the run has loaded: a crash now does not repeat the tutorial.
    const auto saved = nlohmann::json::parse(SavedFile(), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    // Each fallback is the opposite of the expected value, so a key absent from the file fails the
    // check instead of passing by default.
    EXPECT_EQ(saved.value("tutorialShown", false), true);
    EXPECT_EQ(saved.value("prologueShown", true), false) << "only its own flag";
}

TEST_F(TutorialManagerTest, WithoutARootGroupTheRunLoadsAtOnceAndWithOneAfterItsFade) {
    Load({.rootGroup = false});
    manager->EndTutorial();
    env.Frames(2);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Game");

    // Loads the tutorial again over the run that the first half ended in, this time with the group
    // assigned.
    Load();
    manager->EndTutorial();
    manager->EndTutorial();  // a second press changes nothing
    // Input is shut off at once, before any frame of the fade has run.
    EXPECT_FALSE(root->interactable());
    EXPECT_FALSE(root->blocksRaycasts());
    Seconds(0.5f);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Tutorial");
    EXPECT_GT(root->alpha(), 0.0f);
    // Half of the 60-frame fade has passed, so about 30 frames remain and the limit of 40 leaves
    // some to spare. The cap of 120 ends the wait if the run never loads, and the scene check
    // below then fails.
    const int frames =
        env.FramesUntil([] { return platform::SceneManager::ActiveSceneName() == "Game"; }, 120);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Game");
    EXPECT_LE(frames, 40) << "the run activates as the one-second fade ends";
}

TEST_F(TutorialManagerTest, AStepListOfAnyOtherLengthIsRefusedAndLeadsToTheEnd) {
    // An empty list, one step too few and one too many, so the length has to match exactly rather
    // than reach a minimum.
    for (const std::size_t steps : {std::size_t{0}, std::size_t{4}, std::size_t{6}}) {
        SCOPED_TRACE(steps);
        // Made anew on each pass and before the load, so the error must come from this list and
        // not from an earlier one.
        platform::LogCapture log;
        Load({.steps = steps});
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "exactly 5 steps"));
        EXPECT_FALSE(manager->isStarted());
        // Raises every action several times over, enough to finish a whole tutorial had it
        // started.
        for (int i = 0; i < 6; ++i) {
            core::Events::onDefense.Trigger();
            core::Events::onAttack.Trigger();
            core::Events::onJump.Trigger();
            core::Events::onStep.Trigger(i);
        }
        EXPECT_EQ(manager->tutorialStep(), 0);
        EXPECT_FALSE(mask->isOn());
        // The end sequence starts without any player action, so running frames is enough to bring
        // up the button.
        Seconds(1.7f);
        EXPECT_TRUE(manager->isEnded()) << "the end button still takes the player on";
        EXPECT_TRUE(end->activeSelf());
    }
}

TEST_F(TutorialManagerTest, AStepWithoutAHighlightPointsAtNothingAndBlocksNothing) {
    // Steps 1 and 3 lose their highlight while 0, 2 and 4 keep theirs, so the mask has to go off,
    // come back on and go off again. The steps still advance by their usual actions.
    Load({.withoutHighlight = {1, 3}});
    core::Events::onDefense.Trigger();
    ASSERT_EQ(manager->tutorialStep(), 1);
    EXPECT_FALSE(mask->isOn());
    EXPECT_EQ(text->text(), "step 1");
    core::Events::onAttack.Trigger();
    EXPECT_TRUE(mask->isOn());
    core::Events::onJump.Trigger();
    ASSERT_EQ(manager->tutorialStep(), 3);
    // The manager finds the hold button through the step's highlight, so without one there is
    // nothing to switch to the held mode.
    EXPECT_FALSE(hold->repeats) << "no hold component named: the jump keeps its ordinary mode";
    EXPECT_FALSE(mask->isOn());
}

TEST_F(TutorialManagerTest, OutsideTheTutorialStateNothingStarts) {
    // The scene is built exactly as before and differs only in its name, so the name alone decides
    // that the manager stays idle.
    platform::SceneManager::Register("Elsewhere", [this] { Build({}); });
    ASSERT_TRUE(platform::SceneManager::LoadScene("Elsewhere"));
    env.Frames(1);
    EXPECT_FALSE(manager->isStarted());
    core::Events::onDefense.Trigger();
    EXPECT_EQ(manager->tutorialStep(), 0);
}

}  // namespace
}  // namespace onboarding
