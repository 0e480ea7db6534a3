#include "scenes/tutorial_assembly.h"

#include <array>
#include <string>
#include <string_view>

#include "onboarding/tutorial_autoplay.h"
#include "onboarding/tutorial_steps_loader.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/sprites.h"
#include "platform/ui.h"
#include "player/hold_button.h"
#include "player/world_tiles.h"
#include "scenes/run_assembly.h"
#include "ui/cutout_mask.h"
#include "ui/menu_art.h"
#include "ui/ui_game.h"
#include "world/game_layers.h"
#include "world/tile.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::RectTransform;
using ui::MenuArt;

// Surface heights of the strip, one a step from step 0. The walk ends on the third landing
// (step 3) and a jump buffered during that flight may still carry the player to step 4 after
// the input is locked; the strip goes two steps further so the player always lands on ground.
constexpr std::array<float, 7> kStrip = {0.0f, 0.0f, 0.0f, 0.25f, 0.5f, 0.5f, 0.25f};
// Ground behind the start, so the view's left edge shows no gap; at negative steps they are
// scenery, never registered as tiles.
constexpr int kTilesBehind = 3;
// Ground beyond the strip, drawn only (no body, not a tile), so the view ahead of the last
// reachable step does not end in a cliff.
constexpr int kSceneryAhead = 6;

// Above the overlay's canvas, so the instruction and the end button stay bright.
constexpr int kTutorialCanvasOrder = ui::CutoutMask::kSortingOrder + 10;

GameObject& BuildStrip() {
    GameObject& container = GameObject::Create("Tutorial Tiles");
    // The landing finds each step's tile in the world's register, which the manager fills.
    container.AddComponent<player::WorldTiles>();
    const int count = static_cast<int>(kStrip.size());
    for (int i = -kTilesBehind; i < count; ++i) {
        GameObject& tile = GameObject::Create("Tile " + std::to_string(i), &container.transform());
        const float height = i < 0 ? 0.0f : kStrip[static_cast<std::size_t>(i)];
        tile.transform().SetPosition({static_cast<float>(i), height});
        tile.SetLayer(world::GameLayers::Ground);
        tile.SetTag("Ground");
        const char* sprite = (i + kTilesBehind) % 3 == 1 ? "tile_jungle_b" : "tile_jungle_a";
        tile.AddComponent<platform::SpriteRenderer>(platform::Sprites::Load(sprite));
        // The sprites' pivot is on the walking surface; the solid box hangs below it.
        tile.AddComponent<platform::BoxCollider2D>(
            platform::BoxColliderDef{.size = {1.0f, 1.0f}, .offset = {0.0f, -0.5f}});
        tile.AddComponent<world::Tile>(i == 0 ? world::TileKind::Start : world::TileKind::Base,
                                       false);
    }
    GameObject& scenery = GameObject::Create("Tutorial Scenery");
    for (int i = 0; i < kSceneryAhead; ++i) {
        GameObject& ground =
            GameObject::Create("Ground " + std::to_string(i), &scenery.transform());
        ground.transform().SetPosition({static_cast<float>(count + i), kStrip.back()});
        ground.AddComponent<platform::SpriteRenderer>(
            platform::Sprites::Load(i % 3 == 1 ? "tile_jungle_b" : "tile_jungle_a"));
    }
    return container;
}

// The pause panel and the biome's progress have no place on the strip.
void HideRunOnlyParts(RectTransform& hud) {
    for (const char* name : {"Pause", "Biome Progress", "Biome Title"}) {
        if (GameObject* part = hud.transform().Find(name)) {
            part->SetActive(false);
        }
    }
}

struct TutorialInterface {
    platform::CanvasGroup* root = nullptr;
    platform::Text* text = nullptr;
    platform::Button* endButton = nullptr;
};

TutorialInterface BuildInterface() {
    TutorialInterface built;
    RectTransform& canvas = platform::CreateUiObject("Tutorial Canvas", nullptr);
    canvas.gameObject().AddComponent<platform::Canvas>().SetSortingOrder(kTutorialCanvasOrder);
    built.root = &canvas.gameObject().AddComponent<platform::CanvasGroup>();

    RectTransform& panel =
        MenuArt::Frame(canvas, "Instruction", {0.0f, 330.0f}, {960.0f, 260.0f}, "ink");
    panel.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    RectTransform& textRect = platform::CreateUiObject("Instruction Text", &panel);
    textRect.Stretch(36.0f, 24.0f, 36.0f, 24.0f);
    platform::Text& text =
        MenuArt::Label(textRect, "", MenuArt::kMedium, platform::HorizontalAlign::Center, "cream");
    text.verticalAlign = platform::VerticalAlign::Middle;
    text.wrap = true;
    built.text = &text;
    // The instruction only informs: taps go through it to the overlay and the controls.
    for (platform::Graphic* graphic :
         panel.gameObject().GetComponentsInChildren<platform::Graphic>(true)) {
        graphic->SetRaycastTarget(false);
    }

    platform::Button& end =
        MenuArt::MakeButton(canvas, "EndButton", "START RUN", {0.0f, 0.0f}, {640.0f, 200.0f});
    // Where the on-screen buttons were, above the bottom edge on any screen's height.
    RectTransform& endRect = *end.gameObject().GetComponent<RectTransform>();
    endRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    endRect.SetAnchoredPosition({0.0f, 300.0f});
    auto& endGroup = end.gameObject().AddComponent<platform::CanvasGroup>();
    endGroup.SetAlpha(0.0f);
    endGroup.SetInteractable(false);
    endGroup.SetBlocksRaycasts(false);
    end.gameObject().SetActive(false);
    built.endButton = &end;
    return built;
}

}  // namespace

onboarding::TutorialManager& BuildTutorial() {
    GameObject& strip = BuildStrip();
    const RunObjects run = AssembleRun({.tiles = RunTiles::None, .intro = false, .tutorial = true});

    ui::UIGame* game = platform::FindObjectOfType<ui::UIGame>();
    platform::CanvasGroup* hud = game != nullptr ? game->HUD.Get() : nullptr;
    if (hud != nullptr) {
        HideRunOnlyParts(*hud->gameObject().GetComponent<RectTransform>());
    }
    GameObject* buttons = run.buttons.Get();
    auto button = [buttons](std::string_view name) -> GameObject* {
        return buttons != nullptr ? buttons->transform().Find(name) : nullptr;
    };
    GameObject* jump = button("Jump");
    // Taught as a single hop first; the hold step lets it repeat.
    player::HoldButton* hold = jump != nullptr ? jump->GetComponent<player::HoldButton>() : nullptr;
    if (hold != nullptr) {
        hold->repeats = false;
    }

    ui::CutoutMask& mask = ui::CutoutMask::CreateOnOwnCanvas("TutorialCutout");
    const TutorialInterface view = BuildInterface();

    auto& manager =
        GameObject::Create("Tutorial Manager").AddComponent<onboarding::TutorialManager>();
    manager.cutoutMask = platform::Handle<ui::CutoutMask>(&mask);
    manager.tilesContainer = strip.handle();
    manager.hudGroup = hud != nullptr ? hud->gameObject().handle() : platform::Handle<GameObject>();
    manager.endButton = view.endButton->gameObject().handle();
    manager.rootCanvasGroup = platform::Handle<platform::CanvasGroup>(view.root);
    manager.tutorialText = platform::Handle<platform::Text>(view.text);
    const auto element = [&](const std::string& name) -> GameObject* {
        if (name.empty()) {
            return nullptr;
        }
        if (name == "EndButton") {
            return &view.endButton->gameObject();
        }
        GameObject* found = button(name);
        if (found == nullptr) {
            platform::Logger::LogWarning("[Tutorial] No element \"" + name + "\" to light up.");
        }
        return found;
    };
    for (const onboarding::TutorialStepRecord& record :
         onboarding::TutorialStepsLoader::Shipped()) {
        manager.tutorialSteps.push_back(
            {.highlightElement = platform::Handle<GameObject>(element(record.highlight)),
             .instructionMessage = record.message});
    }
    const platform::Handle<onboarding::TutorialManager> target(&manager);
    view.endButton->onClick.AddListener([target] {
        if (onboarding::TutorialManager* tutorial = target.Get()) {
            tutorial->EndTutorial();
        }
    });

    auto& bot = manager.gameObject().AddComponent<onboarding::TutorialAutoplay>();
    bot.tutorial = target;
    bot.jump = platform::Handle<player::HoldButton>(hold);
    if (GameObject* guard = button("Guard")) {
        bot.guard = platform::Handle<player::BtnDefenseToggle>(
            guard->GetComponent<player::BtnDefenseToggle>());
    }
    bot.endButton = platform::Handle<platform::Button>(view.endButton);
    return manager;
}

}  // namespace scenes
