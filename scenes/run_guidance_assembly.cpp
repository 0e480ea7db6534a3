/*
 * Creates the speech bubbles on the HUD and the onboarding controller that works with them.
 * `BuildRunGuidance` builds the bubble layer first, then looks up the two home buttons by path
 * under the pause and game-over panels, so those panels must already have their buttons when it is
 * called. The parts are joined by handles stored in the controller and in the bubble manager. A
 * part that is not found leaves its handle unset, and building goes on with the next.
 */
#include "scenes/run_guidance_assembly.h"

#include <string>

#include "onboarding/onboard_game_manager.h"
#include "onboarding/speech_bubble.h"
#include "onboarding/speech_bubble_demo.h"
#include "onboarding/speech_bubble_manager.h"
#include "platform/sprites.h"
#include "ui/menu_art.h"

namespace scenes {
namespace {

using onboarding::SpeechBubble;
using platform::RectTransform;
using platform::Vec2;
using ui::MenuArt;

// World units above the character's feet where the mini bubble's tail points.
constexpr float kHeadHeight = 1.6f;

// The same border on the four sides lets a small frame sprite grow to any box size with its
// corners undistorted. Raycasts are off so that the picture does not take presses meant for what
// lies beneath it.
platform::Image& Sliced(RectTransform& rect, std::string_view sprite, int border) {
    auto& image = rect.gameObject().AddComponent<platform::Image>();
    image.SetSprite(platform::Sprites::Load(sprite));
    image.type = platform::ImageType::Sliced;
    image.sliceLeft = image.sliceRight = image.sliceTop = image.sliceBottom = border;
    image.SetRaycastTarget(false);
    return image;
}

// A bubble: a box of `size` whose pivot is `pivot`, its text, and a tail sprite placed at
// `tailAt` (from the box's centre) at two framebuffer pixels a sprite pixel, as the box's edge.
SpeechBubble& Bubble(RectTransform& layer, std::string name, Vec2 size, Vec2 pivot,
                     std::string_view tail, Vec2 tailAt, float textSize) {
    // Both anchors are at the layer's centre, so the positions set later by `BuildBubbles` are
    // offsets from the middle of the HUD, and `size` is the bubble's real size.
    RectTransform& rect = platform::CreateUiObject(std::move(name), &layer);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    // The group lets presses through for the whole bubble, including the tail and text, so a
    // bubble over the HUD does not block a button.
    rect.gameObject().AddComponent<platform::CanvasGroup>().SetBlocksRaycasts(false);

    RectTransform& box = platform::CreateUiObject("Box", &rect);
    box.Stretch();
    Sliced(box, "bubble_frame", 6);
    MenuArt::Icon(box, "Tail", tail, tailAt, 2);

    RectTransform& textRect = platform::CreateUiObject("Text", &box);
    // The insets keep the wrapped lines off the frame's edge.
    textRect.Stretch(MenuArt::Px(6), MenuArt::Px(5), MenuArt::Px(6), MenuArt::Px(4));
    platform::Text& text =
        MenuArt::Label(textRect, "", textSize, platform::HorizontalAlign::Center, "ink");
    text.wrap = true;

    auto& bubble = rect.gameObject().AddComponent<SpeechBubble>();
    // `parentRect` is the layer the bubble was created under, so both rectangles handed over
    // belong to one hierarchy.
    bubble.parentRect = platform::Handle<RectTransform>(&layer);
    bubble.bubbleRect = platform::Handle<RectTransform>(&rect);
    bubble.messageText = platform::Handle<platform::Text>(&text);
    return bubble;
}

// Without a HUD this returns an empty handle before creating anything, so there is no demo either.
// Without a player both bubbles are still built and only `miniBubbleTarget` stays unset.
platform::Handle<onboarding::SpeechBubbleManager> BuildBubbles(const RunGuidanceConfig& config) {
    RectTransform* hud = config.hud.Get();
    if (hud == nullptr) {
        return {};
    }
    RectTransform& layer = platform::CreateUiObject("Speech Bubbles", hud);
    layer.Stretch();
    auto& manager = layer.gameObject().AddComponent<onboarding::SpeechBubbleManager>();

    // The mini bubble stands on its tail, which points at the anchor over the character.
    const Vec2 miniSize{MenuArt::Px(84), MenuArt::Px(24)};
    // The pivot is the middle of the bottom edge, so the box extends upwards from its position.
    // The tail goes half the height down from the centre and two pixels further, just past that
    // edge.
    SpeechBubble& mini = Bubble(layer, "Mini Bubble", miniSize, {0.5f, 0.0f}, "bubble_tail",
                                {0.0f, -miniSize.y / 2 - MenuArt::Px(2)}, MenuArt::kSmall);
    mini.bubbleRect->SetAnchoredPosition({0.0f, MenuArt::Px(40)});
    manager.miniBubble = platform::Handle<SpeechBubble>(&mini);
    if (platform::GameObject* player = config.player.Get()) {
        platform::GameObject& anchor =
            platform::GameObject::Create("Bubble Anchor", &player->transform());
        // As a child of the player the anchor moves with it, and no code here has to update its
        // position.
        anchor.transform().SetLocalPosition({0.0f, kHeadHeight});
        manager.miniBubbleTarget = anchor.handle();
    }

    // The mono bubble sits under the biome title, its thoughts trailing towards the character.
    const Vec2 monoSize{MenuArt::Px(300), MenuArt::Px(46)};
    // Counted in `Px` units, the tail is at -150 + 40 = -110 across and -23 - 7 = -30 down: 40 in
    // from the left edge and 7 below the bottom.
    SpeechBubble& mono = Bubble(
        layer, "Mono Bubble", monoSize, {0.5f, 0.5f}, "bubble_thought",
        {-monoSize.x / 2 + MenuArt::Px(40), -monoSize.y / 2 - MenuArt::Px(7)}, MenuArt::kMedium);
    mono.bubbleRect->SetAnchoredPosition({0.0f, MenuArt::Px(60)});
    manager.monoBubble = platform::Handle<SpeechBubble>(&mono);

    // The demo component is added in either case; `bubbleDemo` only sets its mode.
    auto& demo = layer.gameObject().AddComponent<onboarding::SpeechBubbleDemo>();
    demo.speechBubbleManager = platform::Handle<onboarding::SpeechBubbleManager>(&manager);
    demo.demoMode = config.bubbleDemo;
    return platform::Handle<onboarding::SpeechBubbleManager>(&manager);
}

// A missing panel and a missing path both give null, so callers need a single test.
platform::GameObject* Child(const platform::Component* panel, std::string_view path) {
    return panel != nullptr ? panel->gameObject().transform().Find(path) : nullptr;
}

}  // namespace

platform::Handle<onboarding::OnboardGameManager> BuildRunGuidance(const RunGuidanceConfig& config) {
    platform::GameObject& object = platform::GameObject::Create("Run Onboarding");
    auto& guidance = object.AddComponent<onboarding::OnboardGameManager>();
    guidance.speechBubbleManager = BuildBubbles(config);

    // The path is relative to the panel and must match the object names in its hierarchy. Only the
    // button's name comes from a shared constant; if `Content` or `Buttons` is renamed, the lookup
    // fails without a message and the handle stays unset.
    const std::string pauseHome =
        "Content/Buttons/" + std::string(run_end::RunEndPanels::kPauseHomeButton);
    if (platform::GameObject* button = Child(config.runEnd.pause.Get(), pauseHome)) {
        guidance.pauseHomeButton = button->handle();
    }
    const std::string gameOverHome =
        "Content/LeaveButtons/" + std::string(run_end::RunEndPanels::kHomeButton);
    if (platform::GameObject* button = Child(config.runEnd.gameOver.Get(), gameOverHome)) {
        guidance.gameOverHomeButton = button->handle();
        // The direct parent is the `LeaveButtons` row, so the highlight becomes a sibling of the
        // button.
        platform::Transform* row = button->transform().parent();
        RectTransform* contentRect =
            row != nullptr ? row->gameObject().GetComponent<RectTransform>() : nullptr;
        if (contentRect != nullptr) {
            // Drawn after the button, so over it; the outline follows the button's rectangle.
            RectTransform& rect = platform::CreateUiObject("Home Highlight", contentRect);
            rect.Stretch();
            // A layout group on the parent would otherwise place and size the highlight as one
            // more item, undoing the stretch.
            rect.gameObject().AddComponent<platform::LayoutElement>().ignoreLayout = true;
            auto& pulse = rect.gameObject().AddComponent<platform::HighlightPulse>();
            pulse.SetColor(MenuArt::Colour("glow"));
            pulse.scaleAmount = 0.06f;
            guidance.gameOverHomeHighlight = platform::Handle<platform::HighlightPulse>(&pulse);
        }
    }
    return platform::Handle<onboarding::OnboardGameManager>(&guidance);
}

}  // namespace scenes
