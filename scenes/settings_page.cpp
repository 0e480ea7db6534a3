/*
 * Lays out the settings page as a column of rows hung from the top of the body, with a caption on
 * the left and a control on the right. The helpers nest: a row is made first, then a switch or a
 * pair of boxes is put into it. Handles to the finished controls go to the SettingsUI component on
 * the same body. Nothing here reads or saves a setting.
 */
#include "scenes/settings_page.h"

#include <string>

#include "ui/menu_art.h"
#include "ui/settings_ui.h"
#include "ui/toggle_switch.h"

namespace scenes {
namespace {

using platform::Handle;
using platform::RectTransform;
using ui::MenuArt;

// One row of the page: its caption on the left, its control area on the right.
RectTransform& Row(RectTransform& body, const std::string& name, const std::string& caption,
                   float y, float textSize = MenuArt::kMedium) {
    RectTransform& row = MenuArt::Box(body, name, {0.0f, y}, {960.0f, 170.0f});
    // Anchored to the body's top centre, so a more negative y is further down. Rows at -120 and
    // -320 are 200 apart and 170 tall, which leaves 30 between them.
    row.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    RectTransform& label = MenuArt::Box(row, "Caption", {-200.0f, 0.0f}, {560.0f, 170.0f});
    MenuArt::Label(label, caption, textSize, platform::HorizontalAlign::Left);
    return row;
}

// A box that lights up while its toggle is on, with a caption inside.
platform::Toggle& ToggleBox(RectTransform& parent, const std::string& name, platform::Vec2 at,
                            platform::Vec2 size, const std::string& caption,
                            platform::Text*& label) {
    RectTransform& rect = MenuArt::Frame(parent, name, at, size, "slate");
    auto& toggle = rect.gameObject().AddComponent<platform::Toggle>();
    RectTransform& lit = platform::CreateUiObject("Lit", &rect);
    // The inset on all four sides keeps the slate frame showing around the lit fill.
    lit.Stretch(MenuArt::Px(3), MenuArt::Px(3), MenuArt::Px(3), MenuArt::Px(3));
    toggle.SetGraphic(&MenuArt::Fill(lit, "leaf"));
    // Handed back through the reference so that Switch can pass it on to its ToggleSwitch.
    label = &MenuArt::LabelChild(rect, "Label", caption, MenuArt::kMedium);
    return toggle;
}

// Puts the ToggleSwitch on the object that already holds the Toggle, then wires it to that toggle
// and its text, with one text colour for each state.
ui::ToggleSwitch& Switch(RectTransform& row) {
    platform::Text* label = nullptr;
    platform::Toggle& toggle =
        ToggleBox(row, "Switch", {270.0f, 0.0f}, {300.0f, 130.0f}, "ON", label);
    auto& knob = toggle.gameObject().AddComponent<ui::ToggleSwitch>();
    knob.toggle = Handle<platform::Toggle>(&toggle);
    knob.label = Handle<platform::Text>(label);
    knob.onTextColor = MenuArt::Colour("paper");
    knob.offTextColor = MenuArt::Colour("mist");
    return knob;
}

}  // namespace

void BuildSettingsPage(RectTransform& body) {
    auto& settings = body.gameObject().AddComponent<ui::SettingsUI>();
    settings.musicToggle = Handle<ui::ToggleSwitch>(&Switch(Row(body, "Music", "MUSIC", -120.0f)));
    settings.effectsToggle =
        Handle<ui::ToggleSwitch>(&Switch(Row(body, "Effects", "EFFECTS", -320.0f)));

    // Where the jump button sits: on the left (the usual order) or on the right.
    RectTransform& layout = Row(body, "Layout", "JUMP SIDE", -520.0f);
    // Two boxes 220 wide with centres 234 apart leave a gap of 14 and take 454 of these 460 units.
    RectTransform& choices = MenuArt::Box(layout, "Choices", {250.0f, 0.0f}, {460.0f, 130.0f});
    auto& group = choices.gameObject().AddComponent<platform::ToggleGroup>();
    // ToggleBox needs somewhere to put its label; these two captions stay as built, so the pointer
    // is not kept.
    platform::Text* label = nullptr;
    // The left-to-right choice comes first and carries "LTR" in its name.
    ToggleBox(choices, "LayoutLTR", {-117.0f, 0.0f}, {220.0f, 130.0f}, "LEFT", label)
        .SetGroup(&group);
    ToggleBox(choices, "LayoutReversed", {117.0f, 0.0f}, {220.0f, 130.0f}, "RIGHT", label)
        .SetGroup(&group);
    settings.toggleGroup = Handle<platform::ToggleGroup>(&group);

    settings.reduceMotionToggle =
        Handle<ui::ToggleSwitch>(&Switch(Row(body, "ReduceMotion", "REDUCE MOTION", -720.0f)));
    RectTransform& note = MenuArt::Box(body, "Note", {0.0f, -900.0f}, {960.0f, 120.0f});
    note.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    MenuArt::Label(note, "NO CAMERA SHAKES, FLASHES OR WAVING SCENERY", MenuArt::kSmall,
                   platform::HorizontalAlign::Center, "mist")
        .wrap = true;

    settings.batterySaverToggle =
        Handle<ui::ToggleSwitch>(&Switch(Row(body, "BatterySaver", "BATTERY SAVER", -1080.0f)));
    RectTransform& rate = MenuArt::Box(body, "BatteryNote", {0.0f, -1260.0f}, {960.0f, 120.0f});
    rate.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    MenuArt::Label(rate, "30 FPS INSTEAD OF 60: THE BATTERY LASTS LONGER", MenuArt::kSmall,
                   platform::HorizontalAlign::Center, "mist")
        .wrap = true;
}

}  // namespace scenes
