/*
 * Builds menu elements in code from palette colours and sprites. `Box` creates a placed rectangle,
 * `Fill`, `Label` and `Sliced` add a graphic to an existing one, and `Frame`, `MakeButton` and
 * `Icon` combine these steps. New objects are created under the parent passed in, and the returned
 * reference lets the caller go on adjusting the result.
 */
#include "ui/menu_art.h"

#include <utility>

#include "platform/sprites.h"

namespace ui {
namespace {

platform::Image& Sliced(platform::RectTransform& rect, std::string_view sprite, int border) {
    platform::Image& image = rect.gameObject().AddComponent<platform::Image>();
    image.SetSprite(platform::Sprites::Load(sprite));
    // Sliced drawing keeps the corners at their own size and stretches the parts between, so one
    // small sprite fits a panel of any size. The same border width applies to all four sides.
    image.type = platform::ImageType::Sliced;
    image.sliceLeft = image.sliceRight = image.sliceTop = image.sliceBottom = border;
    // Decoration must not catch taps meant for the element it lies on.
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace

platform::Color MenuArt::Colour(std::string_view paletteName) {
    return platform::Sprites::palette().Named(paletteName);
}

platform::RectTransform& MenuArt::Box(platform::RectTransform& parent, std::string name,
                                      platform::Vec2 position, platform::Vec2 size) {
    platform::RectTransform& rect = platform::CreateUiObject(std::move(name), &parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

platform::Image& MenuArt::Fill(platform::RectTransform& rect, std::string_view paletteName) {
    // Unlike `Sliced` and `Label`, this leaves the raycast setting at its default; callers that
    // want a purely decorative fill switch it off themselves.
    platform::Image& image = rect.gameObject().AddComponent<platform::Image>();
    image.SetColor(Colour(paletteName));
    return image;
}

platform::RectTransform& MenuArt::Frame(platform::RectTransform& parent, std::string name,
                                        platform::Vec2 position, platform::Vec2 size,
                                        std::string_view fillName) {
    platform::RectTransform& rect = Box(parent, std::move(name), position, size);
    Fill(rect, fillName);
    platform::RectTransform& border = platform::CreateUiObject("Border", &rect);
    // Stretched over the panel instead of given a size, so the border follows when the panel is
    // resized.
    border.Stretch();
    Sliced(border, "ui_frame", 4);
    // A layout group on the panel arranges its content, not its border.
    border.gameObject().AddComponent<platform::LayoutElement>().ignoreLayout = true;
    return rect;
}

platform::Text& MenuArt::Label(platform::RectTransform& rect, std::string text, float size,
                               platform::HorizontalAlign align, std::string_view colourName) {
    // The text goes on the given object itself. A rectangle that already carries an image should
    // get its text through a child, as `LabelChild` and `MakeButton` do.
    platform::Text& label = rect.gameObject().AddComponent<platform::Text>();
    label.SetText(std::move(text));
    label.fontSize = size;
    label.horizontalAlign = align;
    label.verticalAlign = platform::VerticalAlign::Middle;
    label.SetColor(Colour(colourName));
    label.SetRaycastTarget(false);
    return label;
}

platform::Text& MenuArt::LabelChild(platform::RectTransform& parent, std::string name,
                                    std::string text, float size, platform::HorizontalAlign align,
                                    std::string_view colourName) {
    platform::RectTransform& rect = platform::CreateUiObject(std::move(name), &parent);
    rect.Stretch();
    return Label(rect, std::move(text), size, align, colourName);
}

platform::Button& MenuArt::MakeButton(platform::RectTransform& parent, std::string name,
                                      std::string caption, platform::Vec2 position,
                                      platform::Vec2 size, std::string_view faceName,
                                      std::string_view lipName, float textSize) {
    platform::RectTransform& rect = Box(parent, std::move(name), position, size);
    // The face sits on the button's own object, while the lip, outline and label are children laid
    // over it.
    platform::Image& face = Fill(rect, faceName);
    platform::RectTransform& lip = platform::CreateUiObject("Lip", &rect);
    // Anchored along the whole bottom edge with the pivot on it: a width delta of 0 means the full
    // width of the button, and the lip grows upwards by `Px(3)`.
    lip.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    lip.SetPivot({0.5f, 0.0f});
    lip.SetSizeDelta({0.0f, Px(3)});
    Fill(lip, lipName).SetRaycastTarget(false);
    platform::RectTransform& outline = platform::CreateUiObject("Outline", &rect);
    outline.Stretch();
    Sliced(outline, "ui_outline", 2);
    platform::RectTransform& labelRect = platform::CreateUiObject("Label", &rect);
    labelRect.Stretch(0.0f, Px(2), 0.0f, 0.0f);
    Label(labelRect, std::move(caption), textSize);
    auto& button = rect.gameObject().AddComponent<platform::Button>();
    // The face is the graphic the button works with. The lip, outline and label all have raycasts
    // off, so none of them takes a tap in its place.
    button.SetTargetGraphic(&face);
    return button;
}

platform::Image& MenuArt::Icon(platform::RectTransform& parent, std::string name,
                               std::string_view sprite, platform::Vec2 position, int pixelScale) {
    // Created with an empty size because the real one comes from the sprite; if the sprite does
    // not load, the size stays empty.
    platform::RectTransform& rect = Box(parent, std::move(name), position, {});
    platform::Image& image = rect.gameObject().AddComponent<platform::Image>();
    const platform::Sprite* loaded = platform::Sprites::Load(sprite);
    image.SetSprite(loaded);
    image.preserveAspect = true;
    image.SetRaycastTarget(false);
    if (loaded != nullptr) {
        // One sprite pixel covers `pixelScale` art pixels each way: a 16 by 12 sprite at scale 2
        // measures `Px(32)` by `Px(24)`.
        rect.SetSizeDelta({Px(static_cast<float>(loaded->width() * pixelScale)),
                           Px(static_cast<float>(loaded->height() * pixelScale))});
    }
    return image;
}

}  // namespace ui
