/*
 * Covers the menu's home screen: the character picker with its slider, the coin and score figures,
 * the play button, and the landscape intro. HomeTest runs a real GameManager over a data folder,
 * so a test can compare the data in memory with the JSON that reached the disk. Components are
 * wired inside a BuildScope and then given some frames to start, because they read their fields
 * when they start. The landscape tests need no game manager and use the menu environment alone,
 * and the stats line is checked without a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/core_test_env.h"
#include "core/events.h"
#include "core/game_manager.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "ui/character_picker_ui.h"
#include "ui/home_landscape.h"
#include "ui/home_ui.h"
#include "ui/menu_test_env.h"
#include "ui/ui_menu.h"

namespace ui {
namespace {

// Builds the sheet while it is mutable and hands it out as const. Fields not set here keep the
// defaults of CharacterSheet.
std::shared_ptr<const player::CharacterSheet> Sheet(player::PlayableClass cls, std::string name) {
    auto sheet = std::make_shared<player::CharacterSheet>();
    sheet->playableClass = cls;
    sheet->name = std::move(name);
    sheet->description = sheet->name + " trait";
    return sheet;
}

// A menu scene with the game manager of the process, so that saves reach the disk.
class HomeTest : public ::testing::Test {
protected:
    // The manager gets a frame to start before the menu objects exist, so a test finds both the
    // data and the save file in place from its first line.
    void SetUp() override {
        platform::GameObject& boot = platform::GameObject::Create("Bootables");
        manager_ = platform::Handle<core::GameManager>(&boot.AddComponent<core::GameManager>());
        env_.Frames(1);
        root_ = &platform::CreateUiObject("Menu", nullptr);
        root_->gameObject().AddComponent<platform::Canvas>();
    }

    // Reads the file anew on each call, so it shows what has been written so far and not what the
    // manager holds in memory. Text that is not JSON makes the parse throw, which fails the test.
    nlohmann::json Saved() const { return nlohmann::json::parse(folder_.Read("game.dat")); }

    platform::Button& MakeButton(platform::RectTransform& parent, const std::string& name) {
        platform::RectTransform& rect = platform::CreateUiObject(name, &parent);
        rect.gameObject().AddComponent<platform::Image>();
        // The child's name matters: Label() looks it up by "Label".
        platform::CreateUiObject("Label", &rect).gameObject().AddComponent<platform::Text>();
        return rect.gameObject().AddComponent<platform::Button>();
    }

    // Borrowed pointers to two components on the menu root; they are dangling once a test destroys
    // those components.
    struct Picker {
        CharacterPickerUI* ui;
        CharacterSlider* slider;
    };

    // `present[i]` false leaves item i missing (destroyed before the picker starts).
    Picker MakePicker(std::vector<bool> present) {
        // The sheets stand in the order of their class numbers 0, 1 and 2, which the saved values
        // in the tests refer to.
        const std::vector<std::shared_ptr<const player::CharacterSheet>> sheets{
            Sheet(player::PlayableClass::Squirrel, "Squirrel"),
            Sheet(player::PlayableClass::Panther, "Panther"),
            Sheet(player::PlayableClass::Goat, "Goat")};
        Picker made{};
        {
            // Holds back the start of the components until the block ends. The picker and the
            // slider would otherwise start without their buttons, texts and items.
            platform::BuildScope scope;
            auto& object = root_->gameObject();
            made.ui = &object.AddComponent<CharacterPickerUI>();
            made.slider = &object.AddComponent<CharacterSlider>();
            made.ui->slider = platform::Handle<CharacterSlider>(made.slider);
            made.ui->characterSheets = sheets;
            made.ui->selectButton =
                platform::Handle<platform::Button>(&MakeButton(*root_, "Select"));
            made.ui->characterNameText =
                platform::Handle<platform::Text>(&platform::CreateUiObject("Name", root_)
                                                      .gameObject()
                                                      .AddComponent<platform::Text>());
            made.ui->selectedAura = platform::CreateUiObject("Aura", root_).gameObject().handle();
            made.slider->leftArrow =
                platform::Handle<platform::Button>(&MakeButton(*root_, "Left"));
            made.slider->rightArrow =
                platform::Handle<platform::Button>(&MakeButton(*root_, "Right"));
            for (std::size_t i = 0; i < sheets.size(); ++i) {
                // The key is added even for a missing item, so that keys and items stay parallel.
                // With the panther missing the keys are 0, 1, 2 and the items are squirrel, empty,
                // goat.
                made.slider->itemKeys.push_back(static_cast<int>(sheets[i]->playableClass));
                // A list shorter than the sheets leaves the remaining items present.
                if (i < present.size() && !present[i]) {
                    // A reference the scene data left empty.
                    made.slider->items.emplace_back();
                    continue;
                }
                platform::RectTransform& item = platform::CreateUiObject(sheets[i]->name, root_);
                // The slider shows and hides an item through the alpha of this group.
                item.gameObject().AddComponent<platform::CanvasGroup>();
                made.slider->items.push_back(platform::Handle<platform::RectTransform>(&item));
            }
        }
        // Lets the picker and the slider start and settle on their first item before the test
        // looks at them.
        env_.Frames(2);
        return made;
    }

    static std::string Label(const CharacterPickerUI& picker) {
        // Follows the lookup without null checks, so it is meant for buttons made by MakeButton,
        // which have that child and its text.
        return picker.selectButton->gameObject()
            .transform()
            .Find("Label")
            ->GetComponent<platform::Text>()
            ->text();
    }

    // Declared before the environment and therefore destroyed after it, so the folder is still
    // there while the scene is torn down.
    core::testing::DataFolderEnv folder_;
    testing::MenuEnv env_;
    platform::Handle<core::GameManager> manager_;
    platform::RectTransform* root_ = nullptr;
};

TEST_F(HomeTest, TheMenuBeingShownIsSavedAtOnce) {
    // Confirms the starting state, without which the check at the end would prove nothing.
    ASSERT_FALSE(Saved()["menuShown"].get<bool>());
    root_->gameObject().AddComponent<UIMenu>();
    // One frame is enough for the component to start, set the flag and save; nothing else asks for
    // a save here.
    env_.Frames(1);
    EXPECT_TRUE(core::GameManager::Data().menuShown);
    EXPECT_TRUE(Saved()["menuShown"].get<bool>());
}

TEST_F(HomeTest, ArrowsStopAtBothEnds) {
    Picker picker = MakePicker({true, true, true});
    CharacterSlider& slider = *picker.slider;
    EXPECT_EQ(slider.CurrentIndex(), 0);
    // An arrow is hidden when there is nothing further on its side.
    EXPECT_FALSE(slider.leftArrow->gameObject().activeSelf());
    EXPECT_TRUE(slider.rightArrow->gameObject().activeSelf());
    // Called directly because the hidden arrow offers no press; the index must stay at 0 instead
    // of wrapping round to the goat.
    slider.PreviousItem();
    EXPECT_EQ(slider.CurrentIndex(), 0);
    slider.rightArrow->Press();
    slider.rightArrow->Press();
    EXPECT_EQ(slider.CurrentIndex(), 2);
    EXPECT_FALSE(slider.rightArrow->gameObject().activeSelf());
    EXPECT_TRUE(slider.leftArrow->gameObject().activeSelf());
    slider.NextItem();
    EXPECT_EQ(slider.CurrentIndex(), 2);
    EXPECT_EQ(picker.ui->characterNameText->text(), "Goat");
    // The items fade, so their alphas are final only after the animation has run out.
    env_.Settle();
    EXPECT_FLOAT_EQ(slider.items[2]->GetComponent<platform::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(slider.items[0]->GetComponent<platform::CanvasGroup>()->alpha(), 0.0f);

    platform::LogCapture log;
    // One past the last index of three items. The request is refused with a warning and the slider
    // stays where it was, rather than being moved to the nearest item.
    slider.SetSelectedItem(3);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Index out of bounds: 3"));
    EXPECT_EQ(slider.CurrentIndex(), 2);
}

TEST_F(HomeTest, BrowsingShowsTheChoiceAndSelectingSavesAtOnce) {
    Picker picker = MakePicker({true, true, true});
    // The saved character starts as 0, the squirrel, which is also the first item shown.
    EXPECT_EQ(Label(*picker.ui), "SELECTED");
    EXPECT_FALSE(picker.ui->selectButton->interactable());
    EXPECT_TRUE(picker.ui->selectedAura->activeSelf());
    picker.slider->NextItem();
    EXPECT_EQ(Label(*picker.ui), "SELECT");
    EXPECT_TRUE(picker.ui->selectButton->interactable());
    EXPECT_FALSE(picker.ui->selectedAura->activeSelf());
    // Browsing changes the picture and the button but not the save; that waits for the press.
    EXPECT_EQ(Saved()["selectedCharacter"], 0);
    picker.ui->selectButton->Press();
    EXPECT_EQ(Saved()["selectedCharacter"], 1);
    EXPECT_EQ(Label(*picker.ui), "SELECTED");
}

// With the panther's item missing the goat is second in the row: saving must say goat.
TEST_F(HomeTest, ATwoItemRowSavesTheShownCharactersClass) {
    Picker picker = MakePicker({true, false, true});
    // The empty reference is dropped from the row, which moves the goat from index 2 to index 1.
    ASSERT_EQ(picker.slider->ItemCount(), 2);
    picker.slider->NextItem();
    EXPECT_EQ(picker.ui->characterNameText->text(), "Goat");
    picker.ui->selectButton->Press();
    // The slider's index is 1 here, so saving the index would have stored the panther.
    EXPECT_EQ(core::GameManager::Data().selectedCharacter, 2);
    EXPECT_EQ(Saved()["selectedCharacter"], 2);
}

TEST_F(HomeTest, ASavedCharacterOutOfRangeKeepsThePickersPlace) {
    // One value above the range and one below it.
    for (const int saved : {7, -1}) {
        core::GameManager::Data().selectedCharacter = saved;
        // Set up before the picker is made, because the warning comes while it starts.
        platform::LogCapture log;
        Picker picker = MakePicker({true, true, true});
        EXPECT_EQ(picker.slider->CurrentIndex(), 0);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, std::to_string(saved)));
        EXPECT_EQ(picker.ui->characterNameText->text(), "Squirrel");
        // The squirrel is merely shown and not the saved choice, so the button still offers it.
        EXPECT_EQ(Label(*picker.ui), "SELECT");
        // The odd value is left as it is until the player selects a character.
        EXPECT_EQ(core::GameManager::Data().selectedCharacter, saved);
        // Both components sit on the shared menu root, so they have to go before the next pass
        // adds a new pair. The frame after them lets the destruction take effect.
        platform::Destroy(*picker.ui);
        platform::Destroy(*picker.slider);
        env_.Frames(1);
    }
}

TEST_F(HomeTest, HomeShowsTheFiguresFollowsThemAndPlaysOnce) {
    int gameLoads = 0;
    // Replaces loading the real scene with a counter.
    platform::SceneManager::Register("Game", [&] { ++gameLoads; });
    // Set before the component exists, since it takes its first figures from this data when it
    // starts.
    core::GameManager::Data().totalCoins = 12;
    core::GameManager::Data().highScore = 340;
    HomeUI* home = nullptr;
    {
        platform::BuildScope scope;
        home = &root_->gameObject().AddComponent<HomeUI>();
        home->totalCoinsCounter = platform::Handle<platform::Text>(
            &platform::CreateUiObject("Coins", root_).gameObject().AddComponent<platform::Text>());
        home->highScoreCounter = platform::Handle<platform::Text>(
            &platform::CreateUiObject("Best", root_).gameObject().AddComponent<platform::Text>());
        home->buildVersionText =
            platform::Handle<platform::Text>(&platform::CreateUiObject("Version", root_)
                                                  .gameObject()
                                                  .AddComponent<platform::Text>());
        home->playButton = platform::Handle<platform::Button>(&MakeButton(*root_, "Play"));
        home->journeyButton = platform::Handle<platform::Button>(&MakeButton(*root_, "Journey"));
        // Answers that the journey has not been introduced, which must keep its button hidden.
        home->journeyIntroduced = [] { return false; };
    }
    env_.Frames(1);
    EXPECT_EQ(home->totalCoinsCounter->text(), "12");
    EXPECT_EQ(home->highScoreCounter->text(), "340");
    EXPECT_TRUE(home->buildVersionText->text().starts_with("Build Version "));
    EXPECT_FALSE(home->journeyButton->gameObject().activeSelf());
    // The event carries the new total itself: the stored total is still 12, yet the text must
    // follow to 99.
    core::Events::onTotalCoins.Trigger(99);
    EXPECT_EQ(home->totalCoinsCounter->text(), "99");

    home->playButton->Press();
    EXPECT_FALSE(home->playButton->interactable());
    // Goes past the disabled button to reach the handler a second time, which the button alone
    // would have prevented.
    home->OnClickPlay();
    env_.Frames(5);
    // One scene change only: the second press found the first under way.
    EXPECT_EQ(gameLoads, 1);
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

TEST(CharacterStats, LineShowsUpToTwoDecimals) {
    // Hearts, damage and dodge are left at the sheet's defaults and appear as 3, 1 and 5%.
    player::CharacterSheet sheet;
    sheet.movementSpeed = 1.1f;
    sheet.attackRate = 2.25f;
    sheet.critChance = 12.0f;
    EXPECT_EQ(CharacterPickerUI::StatsLine(sheet),
              "HEARTS 3   SPEED 1.1\nDAMAGE 1   RATE 2.25/s\nCRIT 12%   DODGE 5%");
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

// Builds a menu root holding the landscape and a home page below it, with a ground and one tree
// for the landscape to move.
class LandscapeTest : public ::testing::Test {
protected:
    struct Scene {
        HomeLandscape* landscape;
        Page* home;
    };

    Scene Make() {
        platform::RectTransform& root = platform::CreateUiObject("Menu", nullptr);
        root.gameObject().AddComponent<platform::Canvas>();
        platform::RectTransform& page = platform::CreateUiObject("HomePage", &root);
        page.gameObject().AddComponent<platform::CanvasGroup>();
        Scene scene{};
        {
            // The landscape must find its page, ground and tree already assigned when it starts
            // the intro, so all of them are set before the scope ends.
            platform::BuildScope scope;
            scene.home = &page.gameObject().AddComponent<Page>();
            scene.home->animationSpeed = 0.2f;
            scene.landscape = &root.gameObject().AddComponent<HomeLandscape>();
            scene.landscape->homePage = platform::Handle<Page>(scene.home);
            scene.landscape->ground = platform::Handle<platform::RectTransform>(
                &platform::CreateUiObject("Ground", &root));
            scene.landscape->treeLeft =
                platform::Handle<platform::RectTransform>(&platform::CreateUiObject("Tree", &root));
        }
        return scene;
    }

    testing::MenuEnv env_;
};

TEST_F(LandscapeTest, TheIntroHidesHomeThenShowsItAndTheTreesSway) {
    Scene scene = Make();
    env_.Frames(1);
    // After one frame the intro is under way: the page is already hidden and the sway has not
    // begun.
    EXPECT_FALSE(scene.home->IsVisible());
    EXPECT_FALSE(scene.landscape->looping());
    env_.Settle();
    EXPECT_TRUE(scene.home->IsVisible());
    // Looping starts once the intro is over, and it goes on after Settle has returned.
    EXPECT_TRUE(scene.landscape->looping());
    const float before = scene.landscape->treeLeft->transform().localRotation();
    env_.Frames(10);
    // Compares for a difference only, as the angle depends on where in its swing the tree happens
    // to be.
    EXPECT_NE(scene.landscape->treeLeft->transform().localRotation(), before);
}

// The sway never ends by itself: a tree taken away must take its tween with it.
TEST_F(LandscapeTest, ATreeDestroyedMidSwayTakesItsTweenAlong) {
    Scene scene = Make();
    env_.Settle();
    // Makes sure that there is a running tween to lose; without one the count at the end would be
    // zero anyway.
    ASSERT_TRUE(platform::Tweens::IsTweening(scene.landscape->treeLeft.Get()));
    platform::Destroy(scene.landscape->treeLeft->gameObject());
    env_.Frames(3);
    // Zero for the whole scene: the intro's tweens ended during Settle, so the sway was the last
    // one left.
    EXPECT_EQ(platform::Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace ui
