#pragma once

#include <optional>
#include <string>

#include "platform/objects.h"
#include "platform/sprite_sheet.h"
#include "platform/tween.h"
#include "platform/ui_behaviour.h"
#include "platform/ui_draw_state.h"
#include "platform/ui_painter.h"
#include "platform/ui_text_layout.h"

namespace platform {

/// Where and how strongly one element is drawn this frame, worked out by the stage.
struct UiDrawContext {
    RectSpace space;                    ///< the element's placement in screen space
    RectInt pixels;                     ///< its rectangle in framebuffer pixels
    float alpha = 1.0f;                 ///< product of the groups above
    float unitsToPixels = 1.0f / 3.0f;  ///< reference units to framebuffer pixels
    /// Degrees counter-clockwise, the sum of the Transform rotations down the tree. Images
    /// turn their picture around their pivot by it; layout and hits ignore it.
    float rotation = 0.0f;
};

/// An element that draws something in its rectangle and can be hit by the pointer. The drawn
/// colour is `color()` times the tint that controls apply (a button's pressed look) times the
/// groups' alpha.
class Graphic : public UiBehaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    void SetAlpha(float a) { color_.a = a; }
    /// Whether the pointer can hit this element (it then stops at it).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    /// The colour a control's transition multiplies in (not part of `color()`).
    Color transitionTint() const { return tint_; }
    void SetTransitionTint(Color tint) { tint_ = tint; }
    /// An extra alpha that controls apply (a toggle hides its checkmark with 0).
    float crossFadeAlpha() const { return crossFadeAlpha_; }
    void SetCrossFadeAlpha(float alpha) { crossFadeAlpha_ = alpha; }

    RectTransform& rectTransform() const;
    TweenTarget tweenTarget() const;

    /// Draws the element; the painter's clip is already set. Not called when the groups above
    /// make the element fully transparent (a context alpha of 0 draws nothing).
    virtual void Draw(UiPainter& painter, const UiDrawContext& context) = 0;
    /// True when a pointer at `screenPoint` hits this element (already known to be inside the
    /// clip of the masks above).
    virtual bool Raycast(Vec2 screenPoint, const UiDrawContext& context) const;
    /// Writes everything `Draw` reads apart from the context, and returns true; or returns
    /// false when the drawing depends on more than the element's own fields (time, other
    /// elements). While every graphic drawn writes its state and no state changes, the stage
    /// reuses the last frame's interface instead of drawing it again.
    virtual bool WriteDrawState(UiDrawState& state) const;
    /// Writes what `Draw` reads of `context`; the stage calls it before `WriteDrawState`. The
    /// default writes all of it. A graphic that reads less writes less, so that a change too
    /// small to show (a fraction of a pixel, of an 8-bit colour step) draws nothing again.
    virtual void WriteContextState(UiDrawState& state, const UiDrawContext& context) const;
    /// Natural size in reference units (text extent, sprite size); none when it has none.
    virtual std::optional<Vec2> PreferredSize(float unitsToPixels) const;

    void Awake() override;

protected:
    /// The final colour as 8-bit, with the groups' alpha applied.
    Color32 FinalColour(float groupAlpha) const;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    float crossFadeAlpha_ = 1.0f;
    bool raycastTarget_ = true;
};

enum class ImageType { Simple, Sliced, Filled };

/// A rectangle of colour, or a sprite stretched over the rectangle (nine-sliced or cut by a
/// fill when asked).
class Image : public Graphic {
public:
    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    /// Shown instead of `sprite()` while set (a button's pressed sprite).
    const Sprite* overrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(const Sprite* sprite) { overrideSprite_ = sprite; }

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// See ImageDraw::fillOrigin.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Nine-slice borders in sprite pixels (left, bottom, right, top) for ImageType::Sliced.
    int sliceLeft = 0;
    int sliceBottom = 0;
    int sliceRight = 0;
    int sliceTop = 0;
    /// Keep the sprite's aspect ratio inside the rectangle (Simple only).
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to [0, 1].
    void SetFillAmount(float amount);

    /// Sizes the rectangle to the sprite at one framebuffer pixel per sprite pixel.
    void SetNativeSize();

    void Draw(UiPainter& painter, const UiDrawContext& context) override;
    std::optional<Vec2> PreferredSize(float unitsToPixels) const override;
    bool WriteDrawState(UiDrawState& state) const override;
    /// Its rectangle in pixels and final colour (which its own state leaves out), and where and
    /// how far it turns when it does.
    void WriteContextState(UiDrawState& state, const UiDrawContext& context) const override;

private:
    const Sprite* sprite_ = nullptr;
    const Sprite* overrideSprite_ = nullptr;
    float fillAmount_ = 1.0f;
};

/// A block of text in the pixel font. The font size is in reference units and picks the
/// nearest whole pixel scale of the font (at least 1), so glyphs stay crisp; at the reference
/// resolution 30 units give the 5x7 font at scale 1 and 60 units at scale 2.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    float fontSize = 30.0f;
    bool bold = false;
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    /// Break lines to the rectangle's width (otherwise one line per '\n').
    bool wrap = true;
    /// Drop lines that do not fit the rectangle's height (otherwise they spill out).
    bool truncate = false;
    bool richText = true;
    /// Extra pixels between lines, at the font's scale 1.
    int lineSpacing = 0;
    /// Null uses the built-in font.
    const PixelFont* font = nullptr;

    /// The whole-number scale the font is drawn at for this canvas.
    int PixelScale(float unitsToPixels) const;
    TextSettings Settings(float unitsToPixels) const;

    void Draw(UiPainter& painter, const UiDrawContext& context) override;
    /// Unwrapped size of the text, in reference units.
    std::optional<Vec2> PreferredSize(float unitsToPixels) const override;
    bool WriteDrawState(UiDrawState& state) const override;
    /// Its box in pixels, the glyphs' pixel scale and the final colour (which its own state
    /// leaves out).
    void WriteContextState(UiDrawState& state, const UiDrawContext& context) const override;

private:
    const TextLayout& LayoutFor(const TextSettings& settings, int width);

    std::string text_;
    // The last layout and what it was built from: texts rarely change between frames.
    TextLayout cached_;
    std::string cachedText_;
    TextSettings cachedSettings_;
    int cachedWidth_ = -2;
};

}  // namespace platform
