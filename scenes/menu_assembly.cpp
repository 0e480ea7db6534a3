/*
 * Builds the menu scene in one pass: camera, phase table, canvas with its landscape, inventory,
 * home page, four pushed sheet pages, popup layer, guide and, when asked for, a bot. The builders
 * above AssembleMenu create widgets and store handles to them in the UI components, which do the
 * work at run time. AssembleMenu then joins the parts with click listeners and small callbacks.
 * Order matters throughout: later siblings draw over earlier ones, and a page must exist before a
 * button can be linked to it. Data files that fail to load are logged and replaced by empty lists,
 * so the menu is still built.
 */
#include "scenes/menu_assembly.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "economy/inventory_manager.h"
#include "economy/item_catalog_loader.h"
#include "onboarding/phase_manager.h"
#include "platform/cameras.h"
#include "platform/log.h"
#include "platform/sprites.h"
#include "platform/ui.h"
#include "player/autoplay.h"
#include "player/character_sheet_loader.h"
#include "progression/journey_ui.h"
#include "scenes/guided_onboarding.h"
#include "scenes/settings_page.h"
#include "ui/character_picker_ui.h"
#include "ui/character_slider.h"
#include "ui/displacer.h"
#include "ui/home_landscape.h"
#include "ui/home_ui.h"
#include "ui/menu_art.h"
#include "ui/menu_autoplay.h"
#include "ui/menu_state_report.h"
#include "ui/menu_tab_manager.h"
#include "ui/popup_factory.h"
#include "ui/selectable_disabler.h"
#include "ui/shop_screens.h"
#include "ui/ui_menu.h"
#include "world/tier_level.h"
#include "world/world_content.h"

namespace scenes {
namespace {

using platform::Handle;
using platform::RectTransform;
using platform::Vec2;
using ui::MenuArt;

constexpr float kPageFade = 0.25f;

/// Anchors `rect` to a point on the vertical centre line: 0 the bottom, 0.5 the middle, 1 the
/// top, so that layouts follow the screen's height.
RectTransform& At(RectTransform& rect, float anchorY, Vec2 position) {
    // With both anchors on one point, the rect keeps its own size on any screen and the position
    // is an offset from that point. At anchorY 1 a y of -110 therefore lies 110 units below the
    // parent's top; at 0 a y of 210 lies 210 above its bottom.
    rect.SetAnchors({0.5f, anchorY}, {0.5f, anchorY});
    rect.SetAnchoredPosition(position);
    return rect;
}

// The page covers the whole canvas and starts fully transparent, so building several pages on top
// of each other shows none of them; revealing one is left to the page component and the menu
// manager. An empty `slide` gives a page that has a fade time but no offset.
ui::Page& MakePage(RectTransform& canvas, const std::string& id, Vec2 slide) {
    RectTransform& rect = platform::CreateUiObject(id, &canvas);
    rect.Stretch();
    rect.gameObject().AddComponent<platform::CanvasGroup>().SetAlpha(0.0f);
    auto& page = rect.gameObject().AddComponent<ui::Page>();
    page.animationSpeed = kPageFade;
    page.slideOffset = slide;
    return page;
}

// A pushed page: a framed sheet over the screen with a back button and a title.
struct PageParts {
    // Both point at components owned by their scene objects; the struct just carries them from
    // AddSheetPage to the function that fills the page. `body` is the area under the header, where
    // content belongs.
    ui::Page* page;
    RectTransform* body;
};

// Builds everything the pushed pages have in common and leaves `body` empty for the caller.
// Because it appends to `canvas`, a sheet made after the home page lies over it.
PageParts AddSheetPage(RectTransform& canvas, ui::MenuManager& menu, const std::string& id,
                       const std::string& title) {
    ui::Page& page = MakePage(canvas, id, {MenuArt::Px(40), 0.0f});
    auto& rect = *page.GetComponent<RectTransform>();
    RectTransform& shade = platform::CreateUiObject("Shade", &rect);
    shade.Stretch();
    // At 0.85 the shade lets a little of the page below show through around the sheet, which is
    // inset from the screen's edges by Px(6).
    MenuArt::Fill(shade, "ink").SetAlpha(0.85f);
    RectTransform& sheet = MenuArt::Frame(rect, "Sheet", {}, {}, "cave_deep");
    sheet.Stretch(MenuArt::Px(6), MenuArt::Px(6), MenuArt::Px(6), MenuArt::Px(6));
    // Taps on the sheet stop here instead of reaching the page below.
    sheet.gameObject().GetComponent<platform::Image>()->SetRaycastTarget(true);

    RectTransform& header =
        At(MenuArt::Box(sheet, "Header", {}, {1000.0f, 150.0f}), 1.0f, {0.0f, -110.0f});
    platform::Button& back = MenuArt::MakeButton(header, "BackButton", "<", {-400.0f, 0.0f},
                                                 {150.0f, 120.0f}, "slate", "cave_deep");
    // The listener keeps a handle instead of the `menu` reference and tests it on the click, so a
    // press after the manager has gone does nothing.
    back.onClick.AddListener([handle = Handle<ui::MenuManager>(&menu)] {
        if (handle) {
            handle->PopPage();
        }
    });
    MenuArt::LabelChild(header, "Title", title, MenuArt::kLarge, platform::HorizontalAlign::Center,
                        "glow");

    RectTransform& body = platform::CreateUiObject("Body", &sheet);
    // The 220 inset clears the header: that is 150 tall and centred 110 below the sheet's top, so
    // it ends at 185 and leaves 35 units of air above the content.
    body.Stretch(0.0f, 0.0f, 0.0f, 220.0f);
    return {&page, &body};
}

void BuildShop(PageParts parts) {
    ui::BuildShopScreen(*parts.body);
}

// ---- Home ----

struct Home {
    ui::Page* page = nullptr;
    // Kept for the autoplay bot, which AssembleMenu gives a handle to it; the home page's own
    // handle is already set inside BuildHome.
    platform::Button* play = nullptr;
};

// Must run before any page is added to `canvas`, since its place as an early sibling is what keeps
// the scenery behind the pages. The fills have raycasts off, so they take no taps.
void BuildLandscape(RectTransform& canvas, ui::HomeLandscape& landscape) {
    RectTransform& land = platform::CreateUiObject("Landscape", &canvas);
    land.Stretch();
    RectTransform& hills = platform::CreateUiObject("Hills", &land);
    // Anchored across the full width at mid-height with the pivot at the bottom, the hills reach
    // from 60 to 300 units above the middle of the screen. The ground, drawn later, rises to 90
    // and so covers their lowest 30 units, leaving no gap at any screen height.
    hills.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    hills.SetPivot({0.5f, 0.0f});
    hills.SetSizeDelta({0.0f, 240.0f});
    hills.SetAnchoredPosition({0.0f, 60.0f});
    MenuArt::Fill(hills, "cave_deep").SetRaycastTarget(false);

    RectTransform& ground = platform::CreateUiObject("Ground", &land);
    ground.SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
    ground.SetOffsetMin({0.0f, 0.0f});
    // The characters of the picker stand on its edge.
    ground.SetOffsetMax({0.0f, 90.0f});
    MenuArt::Fill(ground, "jungle_deep").SetRaycastTarget(false);
    RectTransform& grass = platform::CreateUiObject("Grass", &ground);
    grass.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // The pivot at the top makes the strip hang down from the ground's upper edge, inside the
    // ground, so the grass does not raise the line on which things stand.
    grass.SetPivot({0.5f, 1.0f});
    grass.SetSizeDelta({0.0f, MenuArt::Px(4)});
    MenuArt::Fill(grass, "leaf").SetRaycastTarget(false);

    // The icon is first made at a provisional place and then moved: anchored to the ground's top
    // edge, with its pivot at its foot, it stands 6 units below that edge. The position is set
    // last because it is measured from the new anchor and pivot.
    const auto tree = [&](const char* name, float x) -> RectTransform& {
        platform::Image& image = MenuArt::Icon(ground, name, "home_tree", {x, 0.0f}, 6);
        auto& rect = *image.GetComponent<RectTransform>();
        rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect.SetPivot({0.5f, 0.0f});
        rect.SetAnchoredPosition({x, -6.0f});
        return rect;
    };
    landscape.ground = Handle<RectTransform>(&ground);
    landscape.treeLeft = Handle<RectTransform>(&tree("TreeLeft", -450.0f));
    landscape.treeRight = Handle<RectTransform>(&tree("TreeRight", 450.0f));
}

// `counter` is an output: the caller passes a field of its HomeUI, which then refers to the text
// made here. The text reads "0" until something writes to it.
void AddBalance(RectTransform& bar, const char* name, const char* icon, float x,
                Handle<platform::Text>& counter) {
    RectTransform& box = MenuArt::Box(bar, name, {x, 0.0f}, {300.0f, 110.0f});
    MenuArt::Fill(box, "ink").SetAlpha(0.8f);
    MenuArt::Icon(box, "Icon", icon, {-105.0f, 0.0f}, 3);
    RectTransform& value = MenuArt::Box(box, "Value", {40.0f, 0.0f}, {200.0f, 110.0f});
    counter = Handle<platform::Text>(
        &MenuArt::Label(value, "0", MenuArt::kMedium, platform::HorizontalAlign::Left, "paper"));
}

// With an empty `sheets` the stage, arrows, texts and button are still built and the slider simply
// has no items.
void BuildPicker(RectTransform& page,
                 const std::vector<std::shared_ptr<const player::CharacterSheet>>& sheets) {
    RectTransform& picker =
        At(MenuArt::Box(page, "Picker", {}, {1080.0f, 800.0f}), 0.5f, {0.0f, -60.0f});
    auto& ui = picker.gameObject().AddComponent<ui::CharacterPickerUI>();
    auto& slider = picker.gameObject().AddComponent<ui::CharacterSlider>();
    ui.slider = Handle<ui::CharacterSlider>(&slider);
    ui.characterSheets = sheets;
    // The active character stands at the centre of the row, and 420 units sideways is the offset
    // for inactive ones.
    slider.activePosition = {0.0f, 0.0f};
    slider.inactivePositionOffset = {420.0f, 0.0f};
    slider.transitionTime = 0.35f;

    RectTransform& stage = MenuArt::Box(picker, "Stage", {0.0f, 280.0f}, {1080.0f, 300.0f});
    // Created before the row so that it is drawn behind the characters.
    platform::Image& aura = MenuArt::Icon(stage, "SelectedAura", "ui_aura", {0.0f, -120.0f}, 3);
    ui.selectedAura = aura.gameObject().handle();
    RectTransform& row = MenuArt::Box(stage, "Characters", {0.0f, 0.0f}, {1080.0f, 300.0f});
    for (const auto& sheet : sheets) {
        // The box starts with no size because the size depends on the art, which is loaded two
        // steps later.
        RectTransform& item = MenuArt::Box(row, sheet->name, {}, {});
        item.gameObject().AddComponent<platform::CanvasGroup>().SetAlpha(0.0f);
        platform::Image& art = MenuArt::Icon(item, "Art", sheet->sprite + ":0", {}, 5);
        auto& artRect = *art.GetComponent<RectTransform>();
        // The item takes the picture's size before the picture is stretched over it. The order
        // cannot be swapped: stretching replaces the art's own size with insets, and the item
        // would end up with no area.
        item.SetSizeDelta(artRect.sizeDelta());
        artRect.Stretch();
        // `items` and `itemKeys` are parallel lists, in the order of `characterSheets`; entry i of
        // each belongs to the same character. Add to or reorder them together. The key is the
        // sheet's playable class as an integer, not its index.
        slider.items.push_back(Handle<RectTransform>(&item));
        slider.itemKeys.push_back(static_cast<int>(sheet->playableClass));
    }
    // The arrows come after the row, which spans the full 1080 units, so they lie on top of it.
    platform::Button& left = MenuArt::MakeButton(stage, "LeftArrow", "", {-380.0f, 0.0f},
                                                 {150.0f, 150.0f}, "slate", "cave_deep");
    MenuArt::Icon(*left.GetComponent<RectTransform>(), "Arrow", "ui_arrow_left", {}, 3);
    platform::Button& right = MenuArt::MakeButton(stage, "RightArrow", "", {380.0f, 0.0f},
                                                  {150.0f, 150.0f}, "slate", "cave_deep");
    MenuArt::Icon(*right.GetComponent<RectTransform>(), "Arrow", "ui_arrow_right", {}, 3);
    slider.leftArrow = Handle<platform::Button>(&left);
    slider.rightArrow = Handle<platform::Button>(&right);

    RectTransform& name = MenuArt::Box(picker, "Name", {0.0f, 60.0f}, {900.0f, 90.0f});
    ui.characterNameText = Handle<platform::Text>(
        &MenuArt::Label(name, "", MenuArt::kMedium, platform::HorizontalAlign::Center, "glow"));
    RectTransform& trait = MenuArt::Box(picker, "Trait", {0.0f, -40.0f}, {900.0f, 90.0f});
    auto& traitText = MenuArt::Label(trait, "", MenuArt::kSmall);
    traitText.wrap = true;
    ui.characterTraitText = Handle<platform::Text>(&traitText);
    RectTransform& stats = MenuArt::Box(picker, "Stats", {0.0f, -160.0f}, {900.0f, 100.0f});
    ui.characterStatsText = Handle<platform::Text>(
        &MenuArt::Label(stats, "", MenuArt::kSmall, platform::HorizontalAlign::Center, "mist"));
    platform::Button& select = MenuArt::MakeButton(
        picker, "SelectButton", "SELECT", {0.0f, -300.0f}, {480.0f, 130.0f}, "blue", "cave_deep");
    ui.selectButton = Handle<platform::Button>(&select);
    // The chosen character's button sits pressed into its lip.
    auto* selectLabel = select.gameObject().transform().Find("Label");
    // The displacer sits on the label and not on the button, so it is the caption that is offset
    // while the button's own rect stays put.
    auto& displacer = selectLabel->AddComponent<ui::Displacer>();
    displacer.offsetY = MenuArt::Px(2);
}

// Returns the page and Play button, and hands the HomeUI back through `homeUi`, because
// AssembleMenu still has to give it the journey condition, which needs the phase table.
Home BuildHome(RectTransform& canvas, ui::HomeUI*& homeUi,
               const std::vector<std::shared_ptr<const player::CharacterSheet>>& sheets) {
    ui::Page& page = MakePage(canvas, "HomePage", {});
    auto& rect = *page.GetComponent<RectTransform>();
    // The component is added before its widgets exist, so its handles are empty at first and get
    // filled as the page is built below.
    auto& home = rect.gameObject().AddComponent<ui::HomeUI>();
    homeUi = &home;

    RectTransform& bar =
        At(MenuArt::Box(rect, "Balances", {}, {1080.0f, 120.0f}), 1.0f, {0.0f, -90.0f});
    // The three boxes share the 1080-wide bar without touching: coins cover -510 to -210, gems
    // -190 to 110 and the high score 170 to 510. Widening one means moving the others.
    AddBalance(bar, "Coins", "icon_coin", -360.0f, home.totalCoinsCounter);
    AddBalance(bar, "Gems", "icon_gem", -40.0f, home.totalGemsCounter);
    RectTransform& best = MenuArt::Box(bar, "HighScore", {340.0f, 0.0f}, {340.0f, 110.0f});
    MenuArt::Fill(best, "ink").SetAlpha(0.8f);
    MenuArt::LabelChild(best, "Caption", "BEST", MenuArt::kSmall, platform::HorizontalAlign::Left,
                        "mist")
        .GetComponent<RectTransform>()
        ->Stretch(24.0f, 0.0f, 0.0f, 0.0f);
    RectTransform& bestValue = MenuArt::Box(best, "Value", {40.0f, 0.0f}, {220.0f, 110.0f});
    home.highScoreCounter = Handle<platform::Text>(&MenuArt::Label(
        bestValue, "0", MenuArt::kMedium, platform::HorizontalAlign::Right, "glow"));

    RectTransform& title =
        At(MenuArt::Box(rect, "Title", {}, {1000.0f, 120.0f}), 1.0f, {0.0f, -270.0f});
    MenuArt::Label(title, "TILERUN", MenuArt::kLarge, platform::HorizontalAlign::Center, "gold");

    BuildPicker(rect, sheets);

    // Play and the blocks below it are anchored to the bottom edge, so they keep their spacing on
    // tall screens. Measured from the bottom, the version line covers 30 to 90, the navigation row
    // 125 to 295 and Play 340 to 500.
    platform::Button& play = MenuArt::MakeButton(rect, "PlayButton", "PLAY", {}, {600.0f, 160.0f},
                                                 "leaf", "jungle_deep", MenuArt::kLarge);
    At(*play.GetComponent<RectTransform>(), 0.0f, {0.0f, 420.0f});
    home.playButton = Handle<platform::Button>(&play);

    RectTransform& nav = At(MenuArt::Box(rect, "Nav", {}, {1000.0f, 170.0f}), 0.0f, {0.0f, 210.0f});
    const auto navButton = [&](const char* name, const char* caption, const char* icon,
                               float x) -> platform::Button& {
        // The button gets an empty caption of its own, as the icon and a smaller caption under it
        // are added as separate children.
        platform::Button& button =
            MenuArt::MakeButton(nav, name, "", {x, 0.0f}, {300.0f, 170.0f}, "slate", "cave_deep");
        auto& buttonRect = *button.GetComponent<RectTransform>();
        MenuArt::Icon(buttonRect, "Icon", icon, {0.0f, 28.0f}, 3);
        RectTransform& label = MenuArt::Box(buttonRect, "Caption", {0.0f, -50.0f}, {300.0f, 50.0f});
        MenuArt::Label(label, caption, MenuArt::kSmall);
        return button;
    };
    // These object names are looked up again by AssembleMenu under "Nav/" when it links the
    // buttons to their pages, so a rename has to be made in both places.
    navButton("ShopButton", "SHOP", "tab_shop", -340.0f);
    navButton("GearButton", "GEAR", "tab_gear", 0.0f);
    // Unlike its two neighbours this button is also kept by HomeUI, which is given a condition for
    // whether the journey has been introduced.
    home.journeyButton =
        Handle<platform::Button>(&navButton("JourneyButton", "JOURNEY", "tab_journey", 340.0f));

    RectTransform& version =
        At(MenuArt::Box(rect, "Version", {}, {1000.0f, 60.0f}), 0.0f, {0.0f, 60.0f});
    home.buildVersionText = Handle<platform::Text>(
        &MenuArt::Label(version, "", MenuArt::kSmall, platform::HorizontalAlign::Center, "mist"));
    return {&page, &play};
}

// ---- Journey ----

void BuildRow(platform::GameObject& root) {
    // Runs as the builder of the "ShardObjectiveRow" template, so it fills a root object it is
    // given and has to make sure that object has a rect. The icon and "0/0" are the row's starting
    // content.
    RectTransform& rect = platform::EnsureRectTransform(root);
    rect.SetSizeDelta({260.0f, 110.0f});
    MenuArt::Fill(rect, "ink").SetAlpha(0.8f);
    MenuArt::Icon(rect, "ShardIcon", "shard_jungle", {-70.0f, 0.0f}, 4);
    RectTransform& text =
        MenuArt::Box(rect, "ShardProgressionText", {50.0f, 0.0f}, {150.0f, 110.0f});
    MenuArt::Label(text, "0/0", MenuArt::kMedium);
}

// The JourneyUI lives on the sheet's body but also gets the page itself, so it can refer to the
// page it is shown on.
void BuildJourney(PageParts parts) {
    RectTransform& body = *parts.body;
    auto& journey = body.gameObject().AddComponent<progression::JourneyUI>();
    journey.page = Handle<ui::Page>(parts.page);
    for (const auto& biome : world::WorldContent::Get().biomes) {
        journey.biomes.push_back(biome);
    }

    RectTransform& map =
        At(MenuArt::Box(body, "Map", {}, {1000.0f, 620.0f}), 1.0f, {0.0f, -330.0f});
    // Lays out at most four biomes in two columns and two rows: index 1 goes to (245, 150), upper
    // right, and index 2 to (-245, -150), lower left. Piece i belongs to `journey.biomes[i]`; with
    // more than four biomes the list of pieces is the shorter one, so check its length before
    // indexing.
    for (std::size_t i = 0; i < journey.biomes.size() && i < 4; ++i) {
        const world::Biome& biome = *journey.biomes[i];
        const Vec2 at{i % 2 == 0 ? -245.0f : 245.0f, i < 2 ? 150.0f : -150.0f};
        RectTransform& piece = MenuArt::Box(map, "Piece_" + biome.Id(), at, {470.0f, 300.0f});
        // The sprite name is derived from the biome's id, here and in the popup shown on
        // advancing, so a new biome needs a matching "land_" sprite.
        platform::Image& land =
            MenuArt::Icon(piece, "LandPiece", "land_" + biome.Id(), {0.0f, 20.0f}, 3);
        auto& landRect = *land.GetComponent<RectTransform>();
        RectTransform& border = platform::CreateUiObject("SelectedBorder", &landRect);
        // Negative insets push the border 24 units outside the land on all four sides. As a child
        // of the land it follows the land's size.
        border.Stretch(-24.0f, -24.0f, -24.0f, -24.0f);
        auto& frame = border.gameObject().AddComponent<platform::Image>();
        frame.SetSprite(platform::Sprites::Load("ui_frame"));
        // Slicing keeps the 4-pixel corners of the frame unstretched while its edges grow to fit
        // the land.
        frame.type = platform::ImageType::Sliced;
        frame.sliceLeft = frame.sliceRight = frame.sliceTop = frame.sliceBottom = 4;
        frame.SetRaycastTarget(false);
        platform::Image& flag = MenuArt::Icon(landRect, "SelectedIcon", "icon_flag", {}, 3);
        auto& flagRect = *flag.GetComponent<RectTransform>();
        // Anchored at the land's top centre with the pivot in the flag's lower left corner, so
        // that corner lands on the vertical centre line, 90 units below the top edge.
        flagRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        flagRect.SetPivot({0.0f, 0.0f});
        flagRect.SetAnchoredPosition({0.0f, -90.0f});
        // A child of the piece and not of the land, created between the land and the name: the
        // tint covers the land with its border and flag, but the name stays readable above it.
        RectTransform& corruption = platform::CreateUiObject("CorruptionT2", &piece);
        corruption.Stretch(30.0f, 70.0f, 30.0f, 30.0f);
        MenuArt::Fill(corruption, "crimson").SetAlpha(0.35f);
        corruption.gameObject().GetComponent<platform::Image>()->SetRaycastTarget(false);
        RectTransform& name = MenuArt::Box(piece, "Name", {0.0f, -120.0f}, {470.0f, 50.0f});
        MenuArt::Label(name, biome.displayName, MenuArt::kSmall);
        journey.biomeLandPieces.push_back(piece.gameObject().handle());
    }

    // The map hangs from the top of the body, this box is tied to the middle and the quest block
    // to the bottom, so a taller screen widens the gaps between them and not the blocks.
    RectTransform& info =
        At(MenuArt::Box(body, "Info", {}, {1000.0f, 300.0f}), 0.5f, {0.0f, -140.0f});
    MenuArt::Fill(info, "ink").SetAlpha(0.6f);
    platform::Image& icon = MenuArt::Icon(info, "BiomeIcon", "shard_jungle", {-410.0f, 60.0f}, 5);
    journey.biomeIconImage = Handle<platform::Image>(&icon);
    RectTransform& biomeName = MenuArt::Box(info, "BiomeName", {60.0f, 90.0f}, {820.0f, 80.0f});
    journey.biomeNameText = Handle<platform::Text>(
        &MenuArt::Label(biomeName, "", MenuArt::kMedium, platform::HorizontalAlign::Left, "glow"));
    RectTransform& tierName = MenuArt::Box(info, "TierName", {60.0f, 25.0f}, {820.0f, 50.0f});
    journey.tierNameText = Handle<platform::Text>(
        &MenuArt::Label(tierName, "", MenuArt::kSmall, platform::HorizontalAlign::Left, "mist"));
    RectTransform& lore = MenuArt::Box(info, "Lore", {0.0f, -80.0f}, {940.0f, 120.0f});
    auto& loreText = MenuArt::Label(lore, "", MenuArt::kSmall);
    loreText.wrap = true;
    journey.biomeInfoText = Handle<platform::Text>(&loreText);

    RectTransform& quest =
        At(MenuArt::Box(body, "Quest", {}, {1000.0f, 460.0f}), 0.0f, {0.0f, 260.0f});
    // The container holds the caption, the objective rows and the advance button, so switching
    // this one object hides or shows all of them.
    journey.questContainer = quest.gameObject().handle();
    RectTransform& caption = MenuArt::Box(quest, "Caption", {0.0f, 190.0f}, {1000.0f, 60.0f});
    MenuArt::Label(caption, "SHARDS TO MOVE ON", MenuArt::kSmall, platform::HorizontalAlign::Center,
                   "mist");
    // Left empty here; the layout group spaces whatever rows are added. With rows 260 wide and 40
    // between them, three take 860 of the 1000 units.
    RectTransform& rows = MenuArt::Box(quest, "Objectives", {0.0f, 70.0f}, {1000.0f, 120.0f});
    auto& rowLayout = rows.gameObject().AddComponent<platform::HorizontalLayoutGroup>();
    rowLayout.spacing = 40.0f;
    rowLayout.childAlignment = platform::TextAnchor::MiddleCenter;
    journey.shardObjectiveContainer = Handle<RectTransform>(&rows);
    platform::Button& advance =
        MenuArt::MakeButton(quest, "AdvanceButton", "ADVANCE", {0.0f, -120.0f}, {600.0f, 170.0f},
                            "orange", "ember_deep", MenuArt::kMedium);
    journey.advanceButton = Handle<platform::Button>(&advance);
    journey.advanceButtonDisabler = Handle<ui::SelectableDisabler>(
        &advance.gameObject().AddComponent<ui::SelectableDisabler>());

    // The listener captures nothing and looks the popup factory up when the event fires, since the
    // popup layer is built after this page. Without a factory no dialog appears. The tier is also
    // read at that moment, so the saved tier must be updated before `OnAdvanced` is raised for the
    // subtitle to name the new one.
    journey.OnAdvanced.Add([](const world::Biome& biome) {
        if (ui::PopupFactory* popups = ui::PopupFactory::Instance()) {
            popups->ShowDialogPopup({
                .title = "ONWARD!",
                .subtitle = biome.displayName + " - " +
                            world::TierLevelExtensions::ToDisplayName(static_cast<world::TierLevel>(
                                core::GameManager::Data().currentTier)),
                .description = "Your next run starts here.",
                .topImage = platform::Sprites::Load("land_" + biome.Id()),
                .primaryButtonText = "OK",
            });
        }
    });
}

// Errors are logged whether or not the load gave a result, so a partly faulty file still reports
// its problems. With no result the list is empty, not an exception, and the picker has no
// characters.
std::vector<std::shared_ptr<const player::CharacterSheet>> LoadSheets(const std::string& root) {
    std::vector<std::string> errors;
    auto loaded = player::CharacterSheetLoader::Load(root + "/characters/characters.json", errors);
    for (const std::string& error : errors) {
        platform::Logger::LogError(error);
    }
    return loaded ? std::move(*loaded)
                  : std::vector<std::shared_ptr<const player::CharacterSheet>>{};
}

// The result is never null: a failed load yields an empty database, so the inventory has an object
// to ask even when it knows no items.
std::shared_ptr<economy::ItemDatabase> LoadItems(const std::string& root) {
    std::vector<std::string> errors;
    auto loaded = economy::ItemCatalogLoader::Load(root + "/items/items.json", errors);
    for (const std::string& error : errors) {
        platform::Logger::LogError(error);
    }
    return std::make_shared<economy::ItemDatabase>(loaded ? std::move(*loaded)
                                                          : economy::ItemDatabase{});
}

// The guide runs the phase the phase table allows now, reports it completed there, and names
// its step in the phase manager's state-file entry.
void ConnectPhases(onboarding::OnboardManager& guide, onboarding::PhaseManager& phases) {
    // The two components refer to each other through handles that are tested on each call. If one
    // is destroyed first, the other gets "no phase" or "no step", and a completion report is
    // dropped.
    const platform::Handle<onboarding::PhaseManager> table(&phases);
    const platform::Handle<onboarding::OnboardManager> self(&guide);
    // Copies the id out of the table's state, so the guide holds a string of its own instead of a
    // pointer into the table. No qualified phase becomes an empty optional.
    guide.qualifiedPhase = [table]() -> std::optional<std::string> {
        const onboarding::PhaseState* phase = table ? table->GetQualifiedPhase() : nullptr;
        return phase != nullptr ? std::optional<std::string>(phase->phaseId) : std::nullopt;
    };
    guide.markPhaseCompleted = [table](const std::string& id) {
        if (table) {
            table->MarkPhaseCompleted(id);
        }
    };
    // The opposite direction: here the table asks the guide, so that the reported step is the
    // current one and is not stored twice.
    phases.currentStep = [self]() -> std::optional<int> {
        return self ? self->ReportedStep() : std::nullopt;
    };
}

}  // namespace

// AssembleMenu does not call this. The templates have to be registered before anything creates a
// "ShardObjectiveRow" or a shop template by name.
void RegisterMenuTemplates() {
    platform::Templates::Register("ShardObjectiveRow", BuildRow);
    ui::RegisterShopTemplates();
}

MenuObjects AssembleMenu(const MenuAssemblyConfig& config) {
    // A configured root redirects the character and item files; sprites still load through
    // `platform::Sprites`.
    const std::string root =
        config.assetRoot.empty() ? platform::Sprites::Root() : config.assetRoot;
    platform::GameObject& camera = platform::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<platform::Camera>().SetBackgroundColor(MenuArt::Colour("ink"));
    // Before the home page, which reads the selected phase when it starts.
    auto& phases =
        platform::GameObject::Create("Phase Manager").AddComponent<onboarding::PhaseManager>();

    RectTransform& canvas = platform::CreateUiObject("Menu Canvas", nullptr);
    canvas.gameObject().AddComponent<platform::Canvas>();
    canvas.gameObject().AddComponent<platform::CanvasGroup>();
    canvas.gameObject().AddComponent<ui::UIMenu>();
    auto& landscape = canvas.gameObject().AddComponent<ui::HomeLandscape>();
    // Done before BuildHome and the sheets so that the scenery stays the rearmost of them.
    BuildLandscape(canvas, landscape);
    auto& menu = canvas.gameObject().AddComponent<ui::MenuManager>();

    // The shop and the equipment page act through the inventory.
    auto& inventory =
        platform::GameObject::Create("Inventory").AddComponent<economy::InventoryManager>();
    // Set before the shop and gear screens are built further down, so they find the catalogue in
    // place.
    inventory.itemDatabase = LoadItems(root);
    inventory.coinIcon = "icon_coin";
    inventory.gemIcon = "icon_gem";

    MenuObjects objects;
    objects.menu = Handle<ui::MenuManager>(&menu);
    ui::HomeUI* homeUi = nullptr;
    // `homeUi` is set by reference inside this call and may be used from here on.
    const Home home = BuildHome(canvas, homeUi, LoadSheets(root));
    // The journey shows once the guided onboarding introduces it (or has done so).
    homeUi->journeyIntroduced = [table = Handle<onboarding::PhaseManager>(&phases)] {
        // A missing table counts as introduced, so the journey is not hidden for want of phases.
        // The active phase counts too, because the guide has to lead the player to the journey
        // while "phase-journey" is still running. During "phase-purchase", with the journey phase
        // not completed, the answer is false.
        return !table || table->IsPhaseCompleted("phase-journey") ||
               table->activePhaseId() == std::optional<std::string_view>("phase-journey");
    };
    menu.homePage = Handle<ui::Page>(home.page);
    landscape.homePage = Handle<ui::Page>(home.page);
    // A zero duration takes the time out of the landscape's intro; otherwise the component's
    // default stands.
    if (!config.intro) {
        landscape.introDuration = 0.0f;
    }
    objects.home = Handle<ui::Page>(home.page);

    const PageParts journey = AddSheetPage(canvas, menu, "JourneyPage", "JOURNEY");
    BuildJourney(journey);
    objects.journey = Handle<ui::Page>(journey.page);
    const PageParts shop = AddSheetPage(canvas, menu, "ShopPage", "SHOP");
    BuildShop(shop);
    objects.shop = Handle<ui::Page>(shop.page);
    const PageParts gear = AddSheetPage(canvas, menu, "GearPage", "GEAR");
    ui::BuildEquipScreen(*gear.body);
    objects.gear = Handle<ui::Page>(gear.page);
    const PageParts settings = AddSheetPage(canvas, menu, "SettingsPage", "SETTINGS");
    BuildSettingsPage(*settings.body);
    objects.settings = Handle<ui::Page>(settings.page);
    // Built late because it needs the settings page, yet it is a child of the home page, so the
    // sheets still cover it. It shares the title's height and overlaps the left end of the title's
    // box, over which it lies as the later sibling.
    platform::Button& settingsButton =
        MenuArt::MakeButton(*home.page->GetComponent<RectTransform>(), "SettingsButton", "", {},
                            {150.0f, 130.0f}, "slate", "cave_deep");
    At(*settingsButton.GetComponent<RectTransform>(), 1.0f, {-440.0f, -270.0f});
    MenuArt::Icon(*settingsButton.GetComponent<RectTransform>(), "Icon", "icon_settings", {}, 3);
    // The handles are copied into the listener because `objects` is a local that is gone once this
    // function returns.
    settingsButton.onClick.AddListener([menuHandle = objects.menu, page = objects.settings] {
        if (menuHandle && page) {
            menuHandle->PushPage(*page);
        }
    });

    // The home page's buttons to the other pages.
    const auto link = [&](const char* button, const Handle<ui::Page>& page) {
        // The path combines the row's name with the button's, both given in BuildHome. A name that
        // is not found is skipped without a message, leaving that button without an action.
        auto* object = home.page->gameObject().transform().Find(std::string("Nav/") + button);
        if (object == nullptr) {
            return;
        }
        object->GetComponent<platform::Button>()->onClick.AddListener(
            [menuHandle = objects.menu, page] {
                if (menuHandle && page) {
                    menuHandle->PushPage(*page);
                }
            });
    };
    // Linking copies the page handle as it is now, so these calls must follow the creation of the
    // pages; a handle copied earlier would stay empty.
    link("ShopButton", objects.shop);
    link("GearButton", objects.gear);
    link("JourneyButton", objects.journey);

    canvas.gameObject().AddComponent<ui::MenuStateReport>().menu = objects.menu;
    // The popup layer comes before the guide because the guide's configuration takes the layer's
    // canvas as the place for its popups.
    ui::PopupFactory& popups = ui::BuildPopupLayer();
    onboarding::OnboardManager& guide = BuildGuidedOnboarding({
        .home = objects.home,
        .shop = objects.shop,
        .gear = objects.gear,
        .journey = objects.journey,
        .popupLayer = popups.canvasTransform,
    });
    ConnectPhases(guide, phases);
    objects.guide = Handle<onboarding::OnboardManager>(&guide);
    // An explicit setting wins over the global switch: `false` means no bot even when autoplay is
    // enabled, and an unset value follows AutoplayEnabled().
    if (config.autoplay.value_or(player::AutoplayEnabled())) {
        auto& bot = canvas.gameObject().AddComponent<ui::MenuAutoplay>();
        bot.playButton = Handle<platform::Button>(home.play);
        bot.homePage = objects.home;
        bot.menu = objects.menu;
        // The bot is given questions to ask and not a snapshot, as the guide's step changes while
        // the menu runs. A guide counts as running while it has a current step.
        bot.guideRunning = [guide = objects.guide] { return guide && guide->CurrentStep(); };
        bot.guidedControl = [guide = objects.guide]() -> platform::Selectable* {
            return guide ? guide->CurrentControl() : nullptr;
        };
        // An empty id means there is no step at present or the guide is gone.
        bot.guidedStepId = [guide = objects.guide] {
            const onboarding::OnboardStep* step = guide ? guide->CurrentStep() : nullptr;
            return step != nullptr ? step->stepId : std::string();
        };
    }
    return objects;
}

}  // namespace scenes
