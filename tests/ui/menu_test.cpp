/*
 * Drives the page stack, single page fades and tab strips on a test runtime and checks the state
 * after a given number of frames. A menu test puts pages under one root object, adds the manager
 * to that root, and then lets env_ move time on. Stack changes can be checked at once, while the
 * results of fades need Frames or Settle first. The tab tests reuse the same root but build
 * toggles and contents in place of pages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_probe.h"
#include "platform/input.h"
#include "platform/log.h"
#include "ui/menu_manager.h"
#include "ui/menu_tab_manager.h"
#include "ui/menu_test_env.h"
#include "ui/popup_factory.h"

namespace ui {
namespace {

class MenuTest : public ::testing::Test {
protected:
    // env_ is constructed with the fixture, before SetUp runs, so the runtime is already in place
    // when the root object is created.
    void SetUp() override {
        root_ = &platform::CreateUiObject("Menu", nullptr);
        root_->gameObject().AddComponent<platform::Canvas>();
    }

    // The page starts at alpha 0, so a test that later finds it visible knows that something
    // raised the alpha.
    Page& MakePage(const std::string& name) {
        platform::RectTransform& rect = platform::CreateUiObject(name, root_);
        rect.Stretch();
        rect.gameObject().AddComponent<platform::CanvasGroup>().SetAlpha(0.0f);
        auto& page = rect.gameObject().AddComponent<Page>();
        page.animationSpeed = 0.2f;
        return page;
    }

    // Puts the manager on the root, with its backdrop kept in backdrop_ for the checks. The frame
    // at the end lets it wake and stack the home page, so callers can push onto a stack that
    // already holds home.
    MenuManager& MakeManager(Page* home) {
        platform::GameObject& shade = platform::GameObject::Create("Backdrop");
        backdrop_ = shade.handle();
        // Declared outside the block because the build scope has to end before the frame below
        // runs, and the manager is still needed after that.
        MenuManager* manager = nullptr;
        {
            // As a scene builder does: the fields are set before the manager wakes.
            platform::BuildScope scope;
            manager = &root_->gameObject().AddComponent<MenuManager>();
            manager->homePage = platform::Handle<Page>(home);
            manager->backdrop = shade.handle();
        }
        env_.Frames(1);
        return *manager;
    }

    // Lists the ids from the bottom of the stack to the top, so home comes first and the page in
    // front comes last.
    std::vector<std::string> Ids(const MenuManager& manager) const {
        std::vector<std::string> ids;
        for (const Page* page : manager.Stack()) {
            ids.push_back(page->id());
        }
        return ids;
    }

    // Declared first, so it is built before the other members and destroyed after them; the handle
    // below is released while the runtime still exists.
    testing::MenuEnv env_;
    // Parent of the pages and tabs, and the object that carries the managers under test.
    platform::RectTransform* root_ = nullptr;
    platform::Handle<platform::GameObject> backdrop_;
};

TEST_F(MenuTest, PopWithOnlyHomeHidesTheBackdropAndKeepsTheStack) {
    Page& home = MakePage("Home");
    MenuManager& menu = MakeManager(&home);
    // Switched on by hand, so the check below shows that PopPage turned the backdrop off and not
    // that it was never on.
    backdrop_->SetActive(true);
    menu.PopPage();
    EXPECT_FALSE(backdrop_->activeSelf());
    EXPECT_EQ(Ids(menu), (std::vector<std::string>{"Home"}));
    // Gives a wrongly started fade out the time to finish; home must still be visible afterwards.
    env_.Settle();
    EXPECT_TRUE(home.IsVisible());
}

TEST_F(MenuTest, ReplaceOnThreePagesSwapsTheTopAndShowsTheBackdrop) {
    Page& home = MakePage("Home");
    Page& shop = MakePage("Shop");
    Page& gear = MakePage("Gear");
    Page& journey = MakePage("Journey");
    MenuManager& menu = MakeManager(&home);
    menu.PushPage(shop);
    menu.PushPage(gear);
    env_.Settle();
    // Only the top entry changes: Home, Shop, Gear becomes Home, Shop, Journey. The list is
    // checked before any frame runs, while visibility has to wait for the fades to end.
    menu.ReplacePage(journey);
    EXPECT_TRUE(backdrop_->activeSelf());
    EXPECT_EQ(Ids(menu), (std::vector<std::string>{"Home", "Shop", "Journey"}));
    env_.Settle();
    EXPECT_FALSE(gear.IsVisible());
    EXPECT_TRUE(journey.IsVisible());
    EXPECT_TRUE(menu.IsPageOnTopOfStack(journey));
    EXPECT_TRUE(menu.IsPageInStack(shop));
    EXPECT_FALSE(menu.IsPageInStack(gear));
}

TEST_F(MenuTest, PopAllLeavesHomeAndEndsOnAnEmptyStack) {
    Page& home = MakePage("Home");
    std::vector<Page*> pages{&MakePage("A"), &MakePage("B"), &MakePage("C")};
    MenuManager& menu = MakeManager(&home);
    for (Page* page : pages) {
        menu.PushPage(*page);
    }
    env_.Settle();
    // Three pushes on top of home make four entries, and one call has to bring them down to one.
    menu.PopAllPages();
    env_.Settle();
    EXPECT_EQ(Ids(menu), (std::vector<std::string>{"Home"}));
    for (Page* page : pages) {
        EXPECT_FALSE(page->IsVisible());
    }

    // A menu without a home page has an empty stack: popping all must still return.
    platform::Destroy(menu);
    // Destroy was given the component and not its object, so root_ survives and can carry a second
    // manager. The frame lets the removal take effect first.
    env_.Frames(1);
    auto& bare = root_->gameObject().AddComponent<MenuManager>();
    env_.Frames(1);
    bare.PopAllPages();
    EXPECT_TRUE(bare.Stack().empty());
    // With nothing on the stack there is no top page, so the query has to answer false for
    // whatever page it is given.
    EXPECT_FALSE(bare.IsPageOnTopOfStack(home));
}

// Home is stacked when the manager is enabled, so enabling it again meets a stack that already
// holds home. A second push would give Home, Home.
TEST_F(MenuTest, EnablingAgainDoesNotStackHomeTwice) {
    Page& home = MakePage("Home");
    MenuManager& menu = MakeManager(&home);
    menu.SetEnabled(false);
    menu.SetEnabled(true);
    EXPECT_EQ(Ids(menu), (std::vector<std::string>{"Home"}));
    menu.PopPage();
    env_.Settle();
    EXPECT_TRUE(home.IsVisible());
}

TEST_F(MenuTest, BackPopsOnePageAndWaitsWhileAPopupIsOpen) {
    RegisterPopupTemplates();
    PopupFactory& popups = BuildPopupLayer();
    Page& home = MakePage("Home");
    Page& journey = MakePage("Journey");
    MenuManager& menu = MakeManager(&home);
    menu.PushPage(journey);
    env_.Settle();

    popups.ShowDialogPopup({.title = "Sure?", .primaryButtonText = "Ok"});
    // The key is down for one frame and up for the next, which makes one press. Without the
    // release, the second press below would not count as a new one.
    platform::Input::SetKey(platform::Key::Escape, true);
    env_.Frames(1);
    platform::Input::SetKey(platform::Key::Escape, false);
    env_.Frames(1);
    EXPECT_EQ(Ids(menu), (std::vector<std::string>{"Home", "Journey"}));

    popups.OpenPopups().front()->Hide();
    // No frames run between Hide and this press, so a popup that is still fading out must no
    // longer hold back the menu.
    platform::Input::SetKey(platform::Key::Escape, true);
    env_.Frames(1);
    platform::Input::SetKey(platform::Key::Escape, false);
    env_.Frames(1);
    EXPECT_EQ(Ids(menu), (std::vector<std::string>{"Home"}));
}

TEST_F(MenuTest, BackIsIgnoredWhileTheMenuCanvasIsOff) {
    Page& home = MakePage("Home");
    Page& journey = MakePage("Journey");
    MenuManager& menu = MakeManager(&home);
    menu.PushPage(journey);
    root_->gameObject().GetComponent<platform::Canvas>()->SetEnabled(false);
    // Called directly, without a key press or a frame, so the disabled canvas is what has to stop
    // it. Home and Journey both stay.
    menu.OnCancel();
    EXPECT_EQ(menu.Stack().size(), 2u);
}

// Follows the raycast and input flags through a show that is cut short by a hide. The event list
// also proves the order of the callbacks.
TEST_F(MenuTest, PageBlocksAtOnceButTakesInputOnlyWhenShown) {
    Page& page = MakePage("Page");
    std::vector<std::string> events;
    page.OnShow.Add([&](Page&) { events.push_back("show"); });
    page.OnShown.Add([&](Page&) { events.push_back("shown"); });
    page.OnHide.Add([&](Page&) { events.push_back("hide"); });
    page.OnHidden.Add([&](Page&) { events.push_back("hidden"); });
    env_.Frames(1);
    EXPECT_FALSE(page.raycaster()->enabled());
    page.Show();
    EXPECT_TRUE(page.canvasGroup()->blocksRaycasts());
    EXPECT_TRUE(page.raycaster()->enabled());
    // Three frames are 0.05 seconds at the rate Settle assumes, 120 frames for two seconds. They
    // have to end before the show does, or "shown" would enter the list.
    env_.Frames(3);
    page.Hide();  // interrupts the show: its "shown" never comes
    EXPECT_FALSE(page.canvasGroup()->interactable());
    // Input goes off at once but blocking stays on until the page is hidden, so clicks during the
    // fade out do not fall through to what lies beneath.
    EXPECT_TRUE(page.canvasGroup()->blocksRaycasts());
    env_.Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"show", "hide", "hidden"}));
    EXPECT_FALSE(page.canvasGroup()->blocksRaycasts());
    EXPECT_FALSE(page.raycaster()->enabled());
}

TEST_F(MenuTest, VisibilityNeedsMoreThanHalfAlphaAndBlocking) {
    Page& page = MakePage("Page");
    env_.Frames(1);
    page.canvasGroup()->SetAlpha(0.5f);
    EXPECT_FALSE(page.IsVisible());
    // Full alpha alone is not enough. Blocking is the only thing that changes before the last
    // check, so that check shows both are needed.
    page.canvasGroup()->SetAlpha(1.0f);
    page.canvasGroup()->SetBlocksRaycasts(false);
    EXPECT_FALSE(page.IsVisible());
    page.canvasGroup()->SetBlocksRaycasts(true);
    EXPECT_TRUE(page.IsVisible());
}

TEST_F(MenuTest, FadesRunWhileTheGameIsPausedAndDieWithThePage) {
    // Scaled time stands still at 0, so the page can only become visible if its fade runs on
    // unscaled time. MenuEnv puts the scale back to 1 when it is destroyed.
    platform::Time::SetTimeScale(0.0f);
    Page& page = MakePage("Page");
    int hidden = 0;
    page.OnHidden.Add([&](Page&) { ++hidden; });
    env_.Frames(1);
    page.Show();
    env_.Settle();
    EXPECT_TRUE(page.IsVisible());
    page.Hide();
    // The page is destroyed two frames into its fade out. Settle then runs long enough for the
    // fade to have ended, so a completion left behind would raise the counter.
    env_.Frames(2);
    platform::Destroy(page.gameObject());
    env_.Settle();
    EXPECT_EQ(hidden, 0);
}

// Adds a tab strip to the root that MenuTest creates. The manager pairs tabs and contents by
// index, so toggles[i] belongs to contents[i].
class TabTest : public MenuTest {
protected:
    struct Tabs {
        TabManager* manager;
        std::vector<platform::Toggle*> toggles;
        std::vector<platform::GameObject*> contents;
    };

    // The two counts may differ, which is how the refusal test gets its bad lists. The manager is
    // added while its lists are empty and they are filled afterwards, so its set-up has to happen
    // in the frame at the end.
    Tabs MakeTabs(int toggles, int contents) {
        Tabs made;
        auto& group = root_->gameObject().AddComponent<platform::ToggleGroup>();
        made.manager = &root_->gameObject().AddComponent<TabManager>();
        for (int i = 0; i < toggles; ++i) {
            platform::RectTransform& rect =
                platform::CreateUiObject("Tab" + std::to_string(i), root_);
            rect.gameObject().AddComponent<platform::Image>();
            auto& toggle = rect.gameObject().AddComponent<platform::Toggle>();
            toggle.SetGroup(&group);
            // Only the first tab starts on, and it is set without notifying, so building the strip
            // raises no change event.
            toggle.SetIsOnWithoutNotify(i == 0);
            // LabelColour finds the label by this name, so the two have to change together.
            platform::RectTransform& label = platform::CreateUiObject("TabName", &rect);
            label.gameObject().AddComponent<platform::Text>();
            platform::CreateUiObject("TabIcon", &label)
                .gameObject()
                .AddComponent<platform::Image>();
            made.manager->tabs.push_back(platform::Handle<platform::Toggle>(&toggle));
            made.toggles.push_back(&toggle);
        }
        for (int i = 0; i < contents; ++i) {
            platform::GameObject& content =
                platform::CreateUiObject("Content" + std::to_string(i), root_).gameObject();
            made.manager->tabContents.push_back(content.handle());
            made.contents.push_back(&content);
        }
        env_.Frames(1);
        return made;
    }

    // Works only for tabs made by MakeTabs, because the result of Find is used without a null
    // check.
    static platform::Color LabelColour(platform::Toggle& tab) {
        return tab.gameObject()
            .transform()
            .Find("TabName")
            ->GetComponent<platform::Text>()
            ->color();
    }
};

TEST_F(TabTest, SwitchingShowsOnlyTheChosenContentAndColoursItsTab) {
    Tabs tabs = MakeTabs(3, 3);
    std::vector<platform::Toggle*> switched;
    // Added after MakeTabs has run its frame, so the list holds only the switches made by the test
    // itself.
    tabs.manager->OnTabSwitched.AddListener([&](platform::Toggle* t) { switched.push_back(t); });
    EXPECT_TRUE(tabs.contents[0]->activeSelf());
    EXPECT_FALSE(tabs.contents[1]->activeSelf());
    // Turning tab 2 on makes the group turn tab 0 off, and the event is raised for both changes,
    // so one call gives two entries.
    tabs.toggles[2]->SetIsOn(true);
    EXPECT_FALSE(tabs.contents[0]->activeSelf());
    EXPECT_TRUE(tabs.contents[2]->activeSelf());
    EXPECT_EQ(tabs.manager->currentTab(), tabs.toggles[2]);
    EXPECT_EQ(LabelColour(*tabs.toggles[2]), tabs.manager->onColor);
    EXPECT_EQ(LabelColour(*tabs.toggles[0]), tabs.manager->offColor);
    // The group switches the old tab off first, then the new one on.
    EXPECT_EQ(switched, (std::vector<platform::Toggle*>{tabs.toggles[0], tabs.toggles[2]}));
}

TEST_F(TabTest, OnlyATabThePlayerChoseClicks) {
    audio::testing::SoundProbe sounds({"TabButton"});
    Tabs tabs = MakeTabs(2, 2);
    // Nothing is selected in the event system yet, so this counts as a change made by code and
    // stays silent.
    tabs.toggles[1]->SetIsOn(true);
    EXPECT_TRUE(sounds.Played().empty());
    platform::EventSystem::SetSelectedGameObject(&tabs.toggles[0]->gameObject());
    // Tab 0 is now the selected object, so its change clicks. Tab 1 goes off in the same step and
    // must not add a second sound.
    tabs.toggles[0]->SetIsOn(true);
    EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"TabButton"}));
}

TEST_F(TabTest, MismatchedOrEmptyListsAreRefused) {
    struct Case {
        int toggles;
        int contents;
    };
    // 3 tabs with 2 contents fail because the counts differ; 0 and 0 match but are refused for
    // being empty.
    for (const Case c : {Case{3, 2}, Case{0, 0}}) {
        // Created anew for each case, so the error logged by the first cannot satisfy the check of
        // the second.
        platform::LogCapture log;
        Tabs tabs = MakeTabs(c.toggles, c.contents);
        EXPECT_FALSE(tabs.manager->configured());
        EXPECT_TRUE(
            log.Contains(platform::LogLevel::Error,
                         "TabManager: Mismatch between tabs and tabContents or null lists."));
        EXPECT_EQ(tabs.manager->currentTab(), nullptr);
        // A refused manager must leave everything as it was: no listeners on the toggles and each
        // content still active. With 0 and 0 both loops are empty, and the checks above decide.
        for (platform::Toggle* toggle : tabs.toggles) {
            EXPECT_EQ(toggle->onValueChanged.ListenerCount(), 0);
        }
        for (platform::GameObject* content : tabs.contents) {
            EXPECT_TRUE(content->activeSelf());
        }
    }
}

}  // namespace
}  // namespace ui
