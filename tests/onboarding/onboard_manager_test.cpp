/*
 * Drives an onboarding manager through a small menu: two pages under one canvas, a scrollable list
 * on the second page, and an overlay layer on a canvas of its own. A test creates its controls and
 * hands steps to a helper that adds a phase, marks it as qualified and shows the home page, which
 * starts it. Presses, page changes and frames then move the step index, and the overlay's elements
 * tell what the player would see. The manager's two callbacks are bound to fixture state, one read
 * to choose the phase and the other filled with the ids of completed phases. The phase and its
 * qualification must be in place before the home page is shown, because that is the moment the
 * manager looks for them.
 */
#include "onboarding/onboard_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/store_data_json.h"
#include "economy/inventory_manager.h"
#include "platform/log.h"
#include "platform/persistence.h"
#include "platform/preferences.h"
#include "platform/sprites.h"
#include "ui/menu_game_env.h"
#include "ui/popup_factory.h"

namespace onboarding {
namespace {

using platform::Button;
using platform::Handle;
using platform::LogLevel;
using platform::RectTransform;

// Holds the menu, the overlay and the manager for one test. Nothing is qualified and no phase
// exists until the test adds them, so a fresh fixture shows the pages without onboarding.
class OnboardManagerTest : public ::testing::Test {
protected:
    // Builds from the outside in: pages first, then the overlay elements, then the manager that
    // receives handles to both.
    void SetUp() override {
        // Stays open until SetUp returns, so the objects and the handles assigned to them are
        // complete when the scope closes.
        platform::BuildScope scope;
        canvas_ = &platform::CreateUiObject("Canvas", nullptr);
        canvas_->gameObject().AddComponent<platform::Canvas>();
        home_ = &MakePage("HomePage");
        other_ = &MakePage("OtherPage");
        // The second page starts closed. Steps aimed at the list below it therefore have a target
        // that is not on screen, which the suspension tests depend on.
        other_->Hide(0.0f);
        list_ = &platform::CreateUiObject("List", other_->GetComponent<RectTransform>());
        list_->Stretch();
        scroll_ = &list_->gameObject().AddComponent<platform::ScrollRect>();
        content_ = &platform::CreateUiObject("Content", list_);
        scroll_->SetContent(content_);
        // Gives the list one row whose button sits at the path Row/Buy below the content, the path
        // that the dynamic steps look up.
        MakeRow("Row");

        // The overlay has no parent page, so hiding a menu page does not hide the overlay along
        // with it. Its elements vanish only when they are switched off themselves.
        auto& layer = platform::CreateUiObject("Onboarding", nullptr);
        layer.gameObject().AddComponent<platform::Canvas>().SetSortingOrder(50);
        handler_ = &layer.gameObject().AddComponent<OnboardUIHandler>();
        handler_->canvas = Handle<RectTransform>(&layer);
        ui::CutoutMask& mask = ui::CutoutMask::Create(layer, "CutoutPanel");
        handler_->cutoutPanel = mask.gameObject().handle();
        handler_->cutoutMask = Handle<ui::CutoutMask>(&mask);
        handler_->pointer = Handle<RectTransform>(&platform::CreateUiObject("Pointer", &layer));
        auto& tooltip = platform::CreateUiObject("Tooltip", &layer);
        handler_->tooltip = Handle<RectTransform>(&tooltip);
        handler_->tooltipText =
            Handle<platform::Text>(&tooltip.gameObject().AddComponent<platform::Text>());
        // The button is a child of the tooltip, so it counts as shown only while the tooltip is
        // active too.
        auto& ok = platform::CreateUiObject("TooltipButton", &tooltip);
        ok.gameObject().AddComponent<platform::Image>();
        tooltipOk_ = &ok.gameObject().AddComponent<Button>();
        handler_->tooltipButton = Handle<RectTransform>(&ok);

        manager_ =
            &platform::GameObject::Create("Onboarding Manager").AddComponent<OnboardManager>();
        manager_->uiHandler = Handle<OnboardUIHandler>(handler_);
        manager_->homePage = Handle<ui::Page>(home_);
        // Reads the member at each call instead of a copy, so a test can change the qualified
        // phase between two showings of the home page.
        manager_->qualifiedPhase = [this] { return qualified_; };
        // Keeps duplicates and order, so a phase completed twice would show up as two entries.
        manager_->markPhaseCompleted = [this](const std::string& id) { completed_.push_back(id); };
    }
    ui::Page& MakePage(const char* name) {
        RectTransform& rect = platform::CreateUiObject(name, canvas_);
        rect.Stretch();
        rect.gameObject().AddComponent<platform::CanvasGroup>();
        return rect.gameObject().AddComponent<ui::Page>();
    }
    // Builds a pressable control with a fixed size of 200 by 100. The position matters only to the
    // pointer tests; elsewhere controls may lie on top of each other because they are pressed
    // directly.
    static Button& MakeButton(RectTransform& parent, const std::string& name,
                              platform::Vec2 at = {}) {
        RectTransform& rect = platform::CreateUiObject(name, &parent);
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta({200.0f, 100.0f});
        rect.gameObject().AddComponent<platform::Image>();
        return rect.gameObject().AddComponent<Button>();
    }
    // Puts the button one level below the named row and returns the button, not the row. Calling
    // it again with the same name recreates the same lookup path with a new control.
    Button& MakeRow(const std::string& name) {
        RectTransform& row = platform::CreateUiObject(name, content_);
        return MakeButton(row, "Buy");
    }
    Button& HomeButton(const std::string& name, platform::Vec2 at = {}) {
        return MakeButton(*home_->GetComponent<RectTransform>(), name, at);
    }
    // Makes a step whose message follows from its id: "one" gives "Message of one". For a static
    // step the target is the control itself; for a dynamic or popup step it is the root from which
    // the path is searched.
    static OnboardStep Step(std::string id, RectTransform& target,
                            TargetMode mode = TargetMode::Static, std::string path = "") {
        OnboardStep step;
        step.stepId = std::move(id);
        step.message = "Message of " + step.stepId;
        step.targetMode = mode;
        step.targetElement = Handle<RectTransform>(&target);
        step.targetName = std::move(path);
        return step;
    }
    // Dereferences the lookup unchecked, so the component's object must have a rect transform.
    static RectTransform& Rect(platform::Component& component) {
        return *component.GetComponent<RectTransform>();
    }
    // Appends the phase instead of replacing the list, so tests that loop over cases clear the
    // list first. The frame runs before the home page is shown, and the showing starts the phase
    // even if the page was already open.
    void Run(std::string phaseId, std::vector<OnboardStep> steps) {
        manager_->phases.push_back({phaseId, std::move(steps)});
        qualified_ = phaseId;
        env_.Frames(1);
        home_->Show(0.0f);
    }
    // Reads the step held by the manager, as the one passed to Run was moved or copied into it. It
    // looks at the last phase added and does not check the index.
    const OnboardStep& StepAt(int index) const {
        return manager_->phases.back().steps[static_cast<std::size_t>(index)];
    }
    // Requires the parents to be active as well, and gives false for an empty handle. The cutout
    // panel is checked by its own active flag in the tests instead.
    bool Shown(const Handle<RectTransform>& element) const {
        return element && element->gameObject().activeInHierarchy();
    }
    core::StoreData Saved() const { return env_.Saved(); }
    // Only creates the item, using the id as its name too; putting it in a database is left to the
    // caller.
    std::shared_ptr<economy::Item> AddItem(const std::string& id, int cost,
                                           economy::CurrencyType currency) {
        auto item = std::make_shared<economy::Item>();
        item->SetId(id);
        item->name = id;
        item->cost = cost;
        item->currency = currency;
        return item;
    }
    // Sells the blade for 250 coins and the axe for 15 gems, so a refund can be checked in both
    // currencies. The database is assigned while the build scope is still open.
    economy::InventoryManager& Inventory() {
        auto database = std::make_shared<economy::ItemDatabase>();
        database->items = {AddItem("blade", 250, economy::CurrencyType::Coin),
                           AddItem("axe", 15, economy::CurrencyType::Gem)};
        platform::BuildScope scope;
        auto& inventory =
            platform::GameObject::Create("Inventory").AddComponent<economy::InventoryManager>();
        inventory.itemDatabase = database;
        return inventory;
    }

    // Declared first so that it exists before the reference below binds to its popup handle, and
    // is destroyed after the other members.
    ui::testing::MenuGameEnv env_;
    Handle<ui::PopupFactory>& popups_ = env_.popups;
    // The raw pointers refer to objects created in SetUp and do not own them. They are null before
    // that.
    RectTransform* canvas_ = nullptr;
    ui::Page* home_ = nullptr;
    ui::Page* other_ = nullptr;
    RectTransform* list_ = nullptr;
    RectTransform* content_ = nullptr;
    platform::ScrollRect* scroll_ = nullptr;
    OnboardUIHandler* handler_ = nullptr;
    Button* tooltipOk_ = nullptr;
    OnboardManager* manager_ = nullptr;
    // Empty means that no phase may start; otherwise it holds the id the manager looks up in its
    // list.
    std::optional<std::string> qualified_;
    std::vector<std::string> completed_;
};

// Guards against triggers piling up: were one added at each showing of the home page, a single
// press could complete several steps.
TEST_F(OnboardManagerTest, OneTapCompletesOneStepHoweverOftenHomeIsShownAgain) {
    Button& first = HomeButton("First");
    Button& second = HomeButton("Second");
    Button& third = HomeButton("Third");
    int firstClicks = 0;
    first.onClick.AddListener([&] { ++firstClicks; });
    Run("phase-a",
        {Step("one", Rect(first)), Step("two", Rect(second)), Step("three", Rect(third))});
    ASSERT_EQ(manager_->currentStepIndex(), 0);

    // Each "shown" starts the phase again over the step already set up.
    home_->Show(0.0f);
    home_->Show(0.0f);
    // The counter added above is one listener and the step's trigger the other. Three showings
    // without clean-up would have left four.
    EXPECT_EQ(first.onClick.ListenerCount(), 2) << "its own action and one trigger";
    first.Press();
    EXPECT_EQ(firstClicks, 1) << "the button's own action still runs";
    EXPECT_EQ(manager_->currentStepIndex(), 1);
    EXPECT_TRUE(StepAt(0).IsCompleted);
    EXPECT_FALSE(StepAt(1).IsCompleted);

    home_->Show(0.0f);
    EXPECT_EQ(manager_->currentStepIndex(), 1) << "resumes at the first step not done";
    // The press still reaches the button's own action, but the trigger of the finished step must
    // be gone or step two would be skipped here.
    first.Press();
    EXPECT_EQ(manager_->currentStepIndex(), 1) << "a done step's control no longer counts";
    second.Press();
    EXPECT_EQ(manager_->currentStepIndex(), 2);
    third.Press();
    // The phase is reported once, after the last of its three steps.
    EXPECT_EQ(completed_, std::vector<std::string>{"phase-a"});

    // Nothing current any more: completing again reads nothing and records nothing.
    manager_->CompleteStep();
    third.Press();
    EXPECT_EQ(completed_.size(), 1u);
    EXPECT_EQ(manager_->CurrentStep(), nullptr);
}

// Covers a step whose control lies on a closed page: it becomes current at once, but shows nothing
// and listens to nothing until that page opens.
TEST_F(OnboardManagerTest, ASuspendedStepWaitsForItsPageAndIsArmedOnceWhenItShows) {
    manager_->useSuspension = true;
    Button& start = HomeButton("Start");
    // Found through the content although the page is hidden, because the lookup goes by the object
    // tree.
    Button& buy = *content_->transform().Find("Row/Buy")->GetComponent<Button>();
    Button& last = HomeButton("Last");
    Run("phase-a", {Step("open", Rect(start)), Step("buy", Rect(buy)), Step("last", Rect(last))});
    start.Press();
    ASSERT_EQ(manager_->currentStepIndex(), 1);
    EXPECT_TRUE(manager_->isSuspended());
    // Suspended and armed exclude each other here: a trigger on a hidden control could complete
    // the step before the player has been shown it.
    EXPECT_FALSE(manager_->isTriggerArmed());
    EXPECT_FALSE(Shown(handler_->tooltip));
    EXPECT_FALSE(handler_->cutoutPanel->activeSelf());

    home_->Show(0.0f);  // set up again: suspended again, still one wait
    EXPECT_TRUE(manager_->isSuspended());
    other_->Show(0.0f);
    EXPECT_FALSE(manager_->isSuspended());
    EXPECT_TRUE(manager_->isTriggerArmed());
    EXPECT_TRUE(Shown(handler_->tooltip));
    other_->Show(0.0f);  // a second "shown" of the page sets nothing up again
    // This button has no action of its own, so the one listener is the step's trigger. Two would
    // mean that the step was set up again by the second showing.
    EXPECT_EQ(buy.onClick.ListenerCount(), 1);

    buy.Press();
    EXPECT_EQ(manager_->currentStepIndex(), 2);
    EXPECT_FALSE(StepAt(2).IsCompleted);
}

// Uses a lookup by path, where the control found the first time may be gone by the time the step
// is set up again.
TEST_F(OnboardManagerTest, AStepSetUpAgainFindsItsControlFromTheConfiguredRoot) {
    manager_->useSuspension = true;
    Button& start = HomeButton("Start");
    Button& last = HomeButton("Last");
    Run("phase-a",
        {Step("open", Rect(start)), Step("buy", *content_, TargetMode::Dynamic, "Row/Buy"),
         Step("last", Rect(last))});
    start.Press();
    ASSERT_TRUE(manager_->isSuspended());
    // The first resolution finds the original row, so the check further down proves a new lookup
    // and not a late first one.
    other_->Show(0.0f);
    ASSERT_TRUE(manager_->isTriggerArmed());

    // The list is rebuilt while the page is away, and the step waits for it again.
    other_->Hide(0.0f);
    // Showing the home page starts the phase again at the unfinished step, which suspends because
    // the list's page is closed.
    home_->Show(0.0f);
    ASSERT_TRUE(manager_->isSuspended());
    platform::GameObject* old = content_->transform().Find("Row");
    old->SetActive(false);
    platform::Destroy(*old);
    // The new row has the old one's name, so the path Row/Buy leads to it once the old row is
    // gone. The frame after it passes before the page opens and the path is looked up.
    Button& rebuilt = MakeRow("Row");
    env_.Frames(1);
    other_->Show(0.0f);

    EXPECT_EQ(StepAt(1).resolvedTarget.Get(), &Rect(rebuilt));
    // The control found is kept apart from the configured root. Were the root overwritten by it,
    // the next lookup would start from a destroyed button.
    EXPECT_EQ(StepAt(1).targetElement.Get(), content_) << "the configured root stays";
    rebuilt.Press();
    EXPECT_EQ(manager_->currentStepIndex(), 2);
}

// Covers two ways to lose a control after its step was armed: its page closes, or the row is
// destroyed while the page stays open.
TEST_F(OnboardManagerTest, AStepWhosePageIsClosedWaitsForItAgainAndALostRowIsFoundAgain) {
    manager_->useSuspension = true;
    // Opened before the phase starts, so the step is armed straight away without a first
    // suspension.
    other_->Show(0.0f);
    Button& last = HomeButton("Last");
    Run("phase-a",
        {Step("buy", *content_, TargetMode::Dynamic, "Row/Buy"), Step("last", Rect(last))});
    ASSERT_TRUE(manager_->isTriggerArmed());

    other_->Hide(0.0f);
    // Nothing tells the manager directly in this test that the page has closed; the suspension is
    // expected after one frame.
    env_.Frames(1);
    EXPECT_TRUE(manager_->isSuspended());
    EXPECT_FALSE(handler_->cutoutPanel->activeSelf()) << "the menu is usable again";
    // Suspending must also release the scroll view frozen by the overlay, or the player could not
    // scroll the list while the step waits.
    EXPECT_EQ(scroll_->enabled(), true);
    other_->Show(0.0f);
    ASSERT_TRUE(manager_->isTriggerArmed());

    // The list is rebuilt while the step is set up.
    platform::Destroy(*content_->transform().Find("Row"));
    env_.Frames(1);
    // The row comes back a frame after the old one was destroyed, so for that frame the path leads
    // nowhere. The step has to survive the gap and pick up the new button without another showing
    // of the page.
    Button& rebuilt = MakeRow("Row");
    env_.Frames(1);
    EXPECT_EQ(StepAt(0).resolvedTarget.Get(), &Rect(rebuilt));
    rebuilt.Press();
    EXPECT_EQ(manager_->currentStepIndex(), 1);
}

// Each case breaks the target in a different way, and the phase must go on to the next step
// instead of getting stuck.
TEST_F(OnboardManagerTest, AStepWithoutATargetIsLoggedAndSkipped) {
    Button& next = HomeButton("Next");
    struct Case {
        const char* name;
        bool withRoot;
        TargetMode mode;
        const char* path;
    };
    // The cases are a missing root, a dynamic step with no path, a path to no object, and a popup
    // step while no popup is open.
    const Case cases[] = {
        {"no-root", false, TargetMode::Static, ""},
        {"empty-path", true, TargetMode::Dynamic, ""},
        {"wrong-path", true, TargetMode::Dynamic, "Row/Missing"},
        {"no-popup", true, TargetMode::Popup, "Popup/Container/Buttons/PrimaryButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing both lists makes each case independent, so one completed phase is expected at
        // the end of each and not a growing number.
        manager_->phases.clear();
        completed_.clear();
        OnboardStep missing = Step(c.name, *content_, c.mode, c.path);
        if (!c.withRoot) {
            missing.targetElement.Reset();
        }
        bool ran = false;
        missing.onComplete.push_back([&] { ran = true; });
        // Opened before Run because the error is logged while the phase is being started.
        platform::LogCapture log;
        Run(std::string("phase-") + c.name, {std::move(missing), Step("next", Rect(next))});
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Step '") + c.name +
                                                      "' is missing a valid target element "
                                                      "reference"));
        // The skipped step is marked as done, so showing the home page again would not try it once
        // more.
        EXPECT_TRUE(StepAt(0).IsCompleted);
        EXPECT_FALSE(ran) << "a skipped step's completion actions do not run";
        EXPECT_EQ(manager_->currentStepIndex(), 1);
        // The next step is already set up when Run returns; skipping needs no press and no further
        // frame.
        EXPECT_TRUE(manager_->isTriggerArmed());
        next.Press();
        EXPECT_EQ(completed_.size(), 1u);
    }
}

// Starts phases by index, without the home page. With nothing left to press, waiting for a trigger
// would leave such a phase open forever.
TEST_F(OnboardManagerTest, APhaseWithEveryStepDoneCompletesInTheSameCall) {
    Button& done = HomeButton("Done");
    OnboardStep finished = Step("done", Rect(done));
    // Set before the step is copied into the list, as changing the local step later would not
    // reach the manager's copy.
    finished.IsCompleted = true;
    manager_->phases = {{"phase-empty", {}}, {"phase-done", {finished}}};
    manager_->StartPhase(0);
    EXPECT_EQ(completed_, std::vector<std::string>{"phase-empty"});
    manager_->StartPhase(1);
    EXPECT_EQ(completed_, (std::vector<std::string>{"phase-empty", "phase-done"}));
    EXPECT_FALSE(manager_->isTriggerArmed());
}

// With one phase, 0 is the only valid index. The loop tries two negative values, the first index
// past the end (1) and one further (2).
TEST_F(OnboardManagerTest, APhaseIndexOutsideTheListStartsNothing) {
    Button& only = HomeButton("Only");
    manager_->phases = {{"phase-a", {Step("only", Rect(only))}}};
    for (const int index : {-1, -7, 1, 2}) {
        SCOPED_TRACE(index);
        // Switches the overlay on first, so the checks that it is hidden prove that the call
        // cleared it.
        handler_->ToggleElements(true);
        platform::LogCapture log;
        manager_->StartPhase(index);
        EXPECT_TRUE(log.Contains("All onboarding phases completed!"));
        EXPECT_EQ(manager_->CurrentStep(), nullptr);
        EXPECT_FALSE(manager_->isTriggerArmed());
        EXPECT_FALSE(handler_->cutoutPanel->activeSelf());
        EXPECT_FALSE(Shown(handler_->tooltip));
    }
    EXPECT_TRUE(completed_.empty());
}

// Checks the two reasons for not starting: no phase qualifies, or the qualified id is not in the
// list. Only the second is logged as a warning.
TEST_F(OnboardManagerTest, WithoutAQualifiedPhaseHomeShownStartsNothing) {
    Button& only = HomeButton("Only");
    manager_->phases = {{"phase-a", {Step("only", Rect(only))}}};
    env_.Frames(1);
    // Turned on by hand to tell "left alone" from "hidden": unlike an index out of range, a
    // missing qualification must not touch the elements.
    handler_->ToggleElements(true);
    home_->Show(0.0f);
    EXPECT_EQ(manager_->CurrentStep(), nullptr);
    EXPECT_TRUE(handler_->cutoutPanel->activeSelf()) << "the elements are left as they are";

    qualified_ = "phase-unknown";
    platform::LogCapture log;
    home_->Show(0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Phase with ID phase-unknown not found!"));
    EXPECT_EQ(manager_->CurrentStep(), nullptr);
}

// A toggle reports changes in both directions, but only switching it on may complete the step.
TEST_F(OnboardManagerTest, AToggleCompletesItsStepOnceWhenSwitchedOn) {
    RectTransform& rect = platform::CreateUiObject("Switch", home_->GetComponent<RectTransform>());
    rect.gameObject().AddComponent<platform::Image>();
    auto& toggle = rect.gameObject().AddComponent<platform::Toggle>();
    // Starts in the on position without an event, so the first change is to off and the later one
    // to on is a real change.
    toggle.SetIsOnWithoutNotify(true);
    Button& after = HomeButton("After");
    int completions = 0;
    OnboardStep step = Step("switch", rect);
    step.onComplete.push_back([&] { ++completions; });
    Run("phase-a", {std::move(step), Step("after", Rect(after))});

    toggle.SetIsOn(false);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(manager_->currentStepIndex(), 0);
    toggle.SetIsOn(true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager_->currentStepIndex(), 1);
    // Off and on again after the step is done: a trigger left on the toggle would raise the count
    // to 2 or complete the next step.
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager_->currentStepIndex(), 1);
}

// Compares three phase and step pairs. The step's message replaces the popup's description only
// for step2-popup of phase-purchase, while the second button is hidden in all three.
TEST_F(OnboardManagerTest, ThePurchasePopupStepShowsItsMessageAndCannotBeDeclined) {
    struct Case {
        const char* phase;
        const char* step;
        bool messageShown;
    };
    const Case cases[] = {
        {"phase-purchase", "step2-popup", true},
        {"phase-purchase", "step3-popup", false},
        {"phase-journey", "step2-popup", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.phase) + " " + c.step);
        manager_->phases.clear();
        completed_.clear();
        // The popup is opened before the phase starts, because the step looks for its primary
        // button as soon as it is set up.
        ui::Popup* popup = popups_->ShowPurchasePopup({.title = "Blade",
                                                       .description = "Sure?",
                                                       .primaryButtonText = "250",
                                                       .secondaryButtonText = "No"},
                                                      nullptr);
        ASSERT_NE(popup, nullptr);
        // The path starts at the popup factory's own transform and leads down to the open popup's
        // primary button.
        Run(c.phase, {Step(c.step, Rect(*popups_), TargetMode::Popup,
                           "Popup/Container/Buttons/PrimaryButton")});
        EXPECT_EQ(popup->descriptionText->text(),
                  c.messageShown ? std::string("Message of ") + c.step : "Sure?");
        EXPECT_EQ(popup->titleText->text(), "Blade");
        EXPECT_FALSE(popup->secondaryButton->gameObject().activeSelf());
        // The popup guides the player by itself, so the overlay, tooltip and pointer stay off.
        EXPECT_FALSE(handler_->cutoutPanel->activeSelf());
        EXPECT_FALSE(Shown(handler_->tooltip));
        EXPECT_FALSE(Shown(handler_->pointer));
        ASSERT_EQ(StepAt(0).resolvedTarget.Get(),
                  popup->primaryButton->GetComponent<RectTransform>());
        popup->primaryButton->Press();
        EXPECT_EQ(completed_.size(), 1u);
        // Lets the pressed popup finish before the next case opens another one under the same
        // path.
        env_.Settle();
    }
}

// Popup steps are absent from the table because they show none of these elements; the popup test
// covers them.
TEST_F(OnboardManagerTest, EachModeShowsItsElements) {
    struct Case {
        TargetMode mode;
        bool tooltip;
        bool tooltipButton;
        bool pointer;
        bool overlay;
    };
    const Case cases[] = {
        {TargetMode::Static, true, false, true, true},
        {TargetMode::Dynamic, true, false, true, true},
        {TargetMode::Tooltip, true, true, false, true},
    };
    Button& target = HomeButton("Target");
    RectTransform& holder =
        platform::CreateUiObject("Holder", home_->GetComponent<RectTransform>());
    MakeButton(holder, "Inner");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        manager_->phases.clear();
        // The dynamic case is given the holder and finds Inner below it, while the other two point
        // at their control directly. No step is completed, so each case replaces a phase still in
        // progress.
        Run("phase-a", {c.mode == TargetMode::Dynamic ? Step("s", holder, c.mode, "Inner")
                                                      : Step("s", Rect(target), c.mode)});
        EXPECT_EQ(Shown(handler_->tooltip), c.tooltip);
        EXPECT_EQ(handler_->tooltipText->text(), "Message of s");
        EXPECT_EQ(Shown(handler_->tooltipButton), c.tooltipButton);
        EXPECT_EQ(Shown(handler_->pointer), c.pointer);
        EXPECT_EQ(handler_->cutoutPanel->activeSelf(), c.overlay);
        // The cutout has to surround the control that was found. For the dynamic case that is
        // Inner, not the holder configured as the root.
        EXPECT_EQ(handler_->cutoutMask->target(), StepAt(0).resolvedTarget.Get());
    }
}

// The step points at the tooltip itself, so no control of the menu is involved and the tooltip's
// button is the only way on. It disappears again because the next step is static.
TEST_F(OnboardManagerTest, ATooltipStepIsCompletedByTheTooltipsOwnButton) {
    Button& after = HomeButton("After");
    Run("phase-a",
        {Step("note", *handler_->tooltip, TargetMode::Tooltip), Step("after", Rect(after))});
    EXPECT_TRUE(Shown(handler_->tooltipButton));
    tooltipOk_->Press();
    EXPECT_EQ(manager_->currentStepIndex(), 1);
    EXPECT_FALSE(Shown(handler_->tooltipButton));
}

// A frozen list keeps the highlighted control in place under the cutout. With the overlay disabled
// there is no cutout to line up with, so scrolling stays free.
TEST_F(OnboardManagerTest, TheOverlayFreezesTheScrollViewUnlessDisabled) {
    struct Case {
        OverlayMode overlay;
        bool panel;
        bool drawn;
        bool scrollFree;
    };
    const Case cases[] = {
        {OverlayMode::Visible, true, true, false},
        {OverlayMode::Invisible, true, false, false},
        {OverlayMode::Disabled, false, false, true},
    };
    // The list's page is opened so that the target inside the scroll view is on screen.
    other_->Show(0.0f);
    Button& buy = *content_->transform().Find("Row/Buy")->GetComponent<Button>();
    Button& after = HomeButton("After");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.overlay));
        manager_->phases.clear();
        OnboardStep step = Step("buy", Rect(buy));
        step.overlayMode = c.overlay;
        Run("phase-a", {std::move(step), Step("after", Rect(after))});
        EXPECT_EQ(handler_->cutoutPanel->activeSelf(), c.panel);
        // The mask is examined only where its panel is active. In the invisible mode the mask is
        // on but its image is not drawn.
        if (c.panel) {
            EXPECT_EQ(handler_->cutoutMask->isImageDrawn(), c.drawn);
            EXPECT_TRUE(handler_->cutoutMask->isOn());
        }
        EXPECT_EQ(scroll_->enabled(), c.scrollFree);
        // The scroll view is remembered even when it is not frozen, so this holds for the disabled
        // overlay too.
        EXPECT_EQ(handler_->currentScrollRect(), scroll_);
        buy.Press();
        EXPECT_TRUE(scroll_->enabled()) << "free again once the step is done";
        EXPECT_EQ(handler_->currentScrollRect(), nullptr);
    }
}

// Computes the expected place from the control's corner and the handler's own offsets, so changing
// those offsets does not break the test.
TEST_F(OnboardManagerTest, ThePointerStandsAtTheControlsCornerAndBobsUp) {
    Button& target = HomeButton("Target", {100.0f, -300.0f});
    Run("phase-a", {Step("s", Rect(target))});
    RectTransform& pointer = *handler_->pointer;
    // Converts the corner from world to canvas coordinates. The pointer is a direct child of that
    // canvas, so its local position can be compared with the result.
    const platform::Vec2 corner =
        handler_->canvas->InverseTransformPoint(Rect(target).GetWorldCorners()[1]);
    const platform::Vec2 start = pointer.localPosition();
    EXPECT_NEAR(start.x, corner.x + handler_->pointerOffset.x, 0.01f);
    EXPECT_NEAR(start.y, corner.y + handler_->pointerOffset.y, 0.01f);
    env_.Frames(30);  // one half of the bob
    EXPECT_NEAR(pointer.localPosition().y, start.y + handler_->pointerAnimationOffset, 1.0f);
    // The second half brings the pointer back to its start, which makes 60 frames for a full bob.
    env_.Frames(30);
    EXPECT_NEAR(pointer.localPosition().y, start.y, 1.0f);
}

// Mirrors the usual placement for a control high on the screen: another corner, the other sprite,
// and an offset and bob that go down instead of up.
TEST_F(OnboardManagerTest, NearTheTopThePointerPointsUpFromBelowTheControl) {
    // The fixture's pointer has no image, so one is added here together with both sprites before
    // the phase starts.
    auto& image = handler_->pointer->gameObject().AddComponent<platform::Image>();
    handler_->pointerImage = Handle<platform::Image>(&image);
    handler_->pointerDownSprite = platform::Sprites::Load("ui_pointer");
    handler_->pointerUpSprite = platform::Sprites::Load("ui_pointer_up");
    handler_->pointer->SetSizeDelta({36.0f, 54.0f});
    RectTransform& top = Rect(HomeButton("Top", {0.0f, 880.0f}));
    Run("phase-a", {Step("s", top)});
    RectTransform& pointer = *handler_->pointer;
    const platform::Vec2 corner = handler_->canvas->InverseTransformPoint(top.GetWorldCorners()[0]);
    EXPECT_EQ(image.sprite(), handler_->pointerUpSprite);
    // With the pivot at the top edge, the pointer's position is that of its tip and the rest of
    // the hand hangs below the control.
    EXPECT_FLOAT_EQ(pointer.pivot().y, 1.0f) << "the fingertip is the hand's top";
    // The offset is subtracted here, where the ordinary placement adds it.
    EXPECT_NEAR(pointer.localPosition().y, corner.y - handler_->pointerOffset.y, 0.01f);
    const float start = pointer.localPosition().y;
    env_.Frames(30);
    EXPECT_NEAR(pointer.localPosition().y, start - handler_->pointerAnimationOffset, 1.0f);
}

// The reported index counts from 0 and is empty both before a phase starts and after its last
// step, so "no phase" cannot be mistaken for the first step.
TEST_F(OnboardManagerTest, TheReportedStepIsTheCurrentOneWhileAPhaseRuns) {
    manager_->useSuspension = true;
    Button& first = HomeButton("First");
    Button& buy = *content_->transform().Find("Row/Buy")->GetComponent<Button>();
    EXPECT_EQ(manager_->ReportedStep(), std::nullopt);
    Run("phase-a", {Step("one", Rect(first)), Step("two", Rect(buy))});
    EXPECT_EQ(manager_->ReportedStep(), 0);
    first.Press();
    EXPECT_EQ(manager_->ReportedStep(), 1) << "also while it waits for its page";
    other_->Show(0.0f);
    buy.Press();
    EXPECT_EQ(manager_->ReportedStep(), std::nullopt);
}

// Buys one item in each currency and takes both back. Equipping the blade first makes the rollback
// deal with a slot that still refers to it.
TEST_F(OnboardManagerTest, RollingBackAPurchaseRefundsItAndEmptiesTheSlot) {
    economy::InventoryManager& inventory = Inventory();
    core::StoreData& data = core::GameManager::Data();
    data.totalCoins = 300;
    data.totalGems = 20;
    ASSERT_TRUE(inventory.AddItem("blade", 1));
    ASSERT_TRUE(inventory.AddItem("axe", 1));
    ASSERT_TRUE(inventory.EquipItem("blade"));
    // 300 coins less 250 for the blade leaves 50. The axe costs 15 of the 20 gems.
    ASSERT_EQ(data.totalCoins, 50);

    manager_->RollbackPurchase("blade");
    manager_->RollbackPurchase("axe");
    // A second refund would bring the coins to 550, so the total of 300 below also proves that
    // this call changed nothing.
    manager_->RollbackPurchase("blade");  // no longer owned: nothing
    const core::StoreData saved = Saved();
    EXPECT_EQ(saved.totalCoins, 300);
    EXPECT_EQ(saved.totalGems, 20);
    EXPECT_FALSE(inventory.IsItemPurchased("blade"));
    EXPECT_FALSE(inventory.IsItemPurchased("axe"));
    EXPECT_NE(saved.equippedWeapon, "blade");
    // The slot goes back to whatever a new save holds, taken from a default object so that the
    // test does not name the weapon.
    EXPECT_EQ(saved.equippedWeapon, core::StoreData{}.equippedWeapon);
}

}  // namespace
}  // namespace onboarding
