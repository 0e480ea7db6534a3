/*
 * Draws images and texts, and writes down what their look depends on. WriteContextState covers
 * what comes from the canvas side (pixels, scale, alpha, rotation), and WriteDrawState covers the
 * element's own fields. The two must stay in step with Draw: a new field that changes the picture
 * has to be added to one of them, or a change to it would not show in the state.
 */
#include <algorithm>
#include <cmath>

#include "platform/ui_canvas.h"
#include "platform/ui_graphics.h"

namespace platform {

RectTransform& Graphic::rectTransform() const {
    return EnsureRectTransform(gameObject());
}

// The key is this graphic's address, and the captured handle turns false once the graphic is
// destroyed, which ends its tweens. The const_cast only serves to build the handle.
TweenTarget Graphic::tweenTarget() const {
    return {this,
            [h = Handle<Graphic>(const_cast<Graphic*>(this))] { return static_cast<bool>(h); }};
}

void Graphic::Awake() {
    EnsureRectTransform(gameObject());
}

bool Graphic::Raycast(Vec2 screenPoint, const UiDrawContext& context) const {
    return context.space.WorldRect().Contains(screenPoint);
}

// False with nothing written is the default for graphics that do not describe themselves; Image
// and Text override this and return true.
bool Graphic::WriteDrawState(UiDrawState&) const {
    return false;
}

namespace {

void WritePixels(UiDrawState& state, RectInt r) {
    state.Add(r.x);
    state.Add(r.y);
    state.Add(r.width);
    state.Add(r.height);
}

void WriteColour(UiDrawState& state, Color32 c) {
    state.Add(c.r);
    state.Add(c.g);
    state.Add(c.b);
    state.Add(c.a);
}

// Image::Draw turns its picture only past this, around the framebuffer point of its origin.
bool Turned(const UiDrawContext& context) {
    // Shared by Draw and WriteContextState, so the recorded state and the drawing always agree on
    // which path is taken.
    return std::abs(context.rotation) > 0.01f;
}

}  // namespace

// Adds the whole placement, because the base cannot know which parts a derived Draw reads. Image
// and Text override it with just the values they use.
void Graphic::WriteContextState(UiDrawState& state, const UiDrawContext& c) const {
    for (const float v : {c.space.rect.x, c.space.rect.y, c.space.rect.width, c.space.rect.height,
                          c.space.origin.x, c.space.origin.y, c.space.scale.x, c.space.scale.y,
                          c.alpha, c.unitsToPixels, c.rotation}) {
        state.Add(v);
    }
    WritePixels(state, c.pixels);
}

std::optional<Vec2> Graphic::PreferredSize(float) const {
    return std::nullopt;
}

// Multiplies own colour and tint per channel; alpha also takes the cross-fade and the group. Own
// alpha 1, tint 0.5, cross-fade 0.5 and group 1 give 0.25. Only the group's alpha is clamped here.
Color32 Graphic::FinalColour(float groupAlpha) const {
    Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
            color_.a * tint_.a * crossFadeAlpha_ * std::clamp(groupAlpha, 0.0f, 1.0f)};
    return Color32::FromColor(c);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

// Sizes the rectangle in canvas units so that one sprite pixel covers one framebuffer pixel. At
// 1/3 pixel per unit, the value used without a canvas, a sprite 30 pixels wide becomes 90 units
// wide.
void Image::SetNativeSize() {
    if (sprite_ == nullptr) {
        return;
    }
    Canvas* c = rectTransform().canvas();
    const float unitsToPixels = c != nullptr ? c->unitsToFramebufferPixels() : 1.0f / 3.0f;
    if (unitsToPixels <= 0) {
        return;
    }
    RectTransform& rt = rectTransform();
    rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, sprite_->width() / unitsToPixels);
    rt.SetSizeWithCurrentAnchors(RectAxis::Vertical, sprite_->height() / unitsToPixels);
}

// Measures the sprite itself, even while an override sprite is the one drawn.
std::optional<Vec2> Image::PreferredSize(float unitsToPixels) const {
    if (sprite_ == nullptr || unitsToPixels <= 0) {
        return std::nullopt;
    }
    return Vec2{sprite_->width() / unitsToPixels, sprite_->height() / unitsToPixels};
}

void Image::Draw(UiPainter& painter, const UiDrawContext& context) {
    ImageDraw draw;
    draw.rect = context.pixels;
    draw.colour = FinalColour(context.alpha);
    draw.sprite = overrideSprite_ != nullptr ? overrideSprite_ : sprite_;
    // Shrinks the rectangle to the sprite's proportions and centres it; the height checks prevent
    // a division by zero. A 20 x 10 sprite in a 100 x 100 rectangle has aspect 2 against 1, so the
    // height becomes 50 and y moves by 25.
    if (draw.sprite != nullptr && preserveAspect && type == ImageType::Simple &&
        draw.sprite->height() > 0 && draw.rect.height > 0) {
        const float spriteAspect = static_cast<float>(draw.sprite->width()) / draw.sprite->height();
        const float rectAspect = static_cast<float>(draw.rect.width) / draw.rect.height;
        if (spriteAspect > rectAspect) {
            const int h = static_cast<int>(std::lround(draw.rect.width / spriteAspect));
            draw.rect.y += (draw.rect.height - h) / 2;
            draw.rect.height = h;
        } else {
            const int w = static_cast<int>(std::lround(draw.rect.height * spriteAspect));
            draw.rect.x += (draw.rect.width - w) / 2;
            draw.rect.width = w;
        }
    }
    draw.filled = type == ImageType::Filled;
    draw.fillMethod = fillMethod;
    draw.fillAmount = fillAmount_;
    draw.fillOrigin = fillOrigin;
    draw.fillClockwise = fillClockwise;
    // Borders are passed on only for sliced images; the other types keep the defaults of
    // ImageDraw.
    if (type == ImageType::Sliced) {
        draw.sliceLeft = sliceLeft;
        draw.sliceBottom = sliceBottom;
        draw.sliceRight = sliceRight;
        draw.sliceTop = sliceTop;
    }
    if (Turned(context)) {
        painter.DrawImageRotated(draw, UiScreen::ScreenToFramebuffer(context.space.origin),
                                 context.rotation);
        return;
    }
    painter.DrawImage(draw);
}

// Records the final 8-bit colour rather than its factors, so alpha changes too small to alter a
// drawn channel leave the state equal. Pivot and rotation are added only when turned, as the
// upright path ignores them.
void Image::WriteContextState(UiDrawState& state, const UiDrawContext& context) const {
    WritePixels(state, context.pixels);
    WriteColour(state, FinalColour(context.alpha));
    const bool turned = Turned(context);
    state.Add(turned);
    if (turned) {
        const Vec2 pivot = UiScreen::ScreenToFramebuffer(context.space.origin);
        state.Add(pivot.x);
        state.Add(pivot.y);
        state.Add(context.rotation);
    }
}

bool Image::WriteDrawState(UiDrawState& state) const {
    // The colour is in the context's state, as the 8-bit colour drawn.
    // A sprite's address may be reused by another; its id is not.
    for (const Sprite* s : {sprite_, overrideSprite_}) {
        state.Add(s);
        state.Add(s != nullptr ? s->id() : std::uint64_t{0});
    }
    // Fill and slice fields are written whatever the type, which at worst reports a difference
    // that is not visible and never misses one that is.
    state.Add(type);
    state.Add(fillMethod);
    state.Add(fillOrigin);
    state.Add(fillClockwise);
    state.Add(fillAmount_);
    state.Add(sliceLeft);
    state.Add(sliceBottom);
    state.Add(sliceRight);
    state.Add(sliceTop);
    state.Add(preserveAspect);
    return true;
}

// The canvas scale reaches a text only through its whole-number pixel scale, so scales that round
// to the same number give the same state.
void Text::WriteContextState(UiDrawState& state, const UiDrawContext& context) const {
    WritePixels(state, context.pixels);
    state.Add(PixelScale(context.unitsToPixels));
    WriteColour(state, FinalColour(context.alpha));
}

bool Text::WriteDrawState(UiDrawState& state) const {
    // The colour is in the context's state, as the 8-bit colour drawn.
    state.AddText(text_);
    state.Add(fontSize);
    state.Add(bold);
    state.Add(horizontalAlign);
    state.Add(verticalAlign);
    state.Add(wrap);
    state.Add(truncate);
    state.Add(richText);
    state.Add(lineSpacing);
    state.Add(font);
    return true;
}

// Rounds to a whole multiple of the font's pixels, never below 1, so tiny text stays drawable. For
// a font with a line height of 8, size 40 at 1/3 pixel per unit is 13.3 pixels, or 1.67 lines, and
// gives 2.
int Text::PixelScale(float unitsToPixels) const {
    const PixelFont& f = font != nullptr ? *font : PixelFont::Default();
    const float pixels = fontSize * unitsToPixels / static_cast<float>(f.LineHeight(1));
    return std::max(1, static_cast<int>(std::floor(pixels + 0.5f)));
}

TextSettings Text::Settings(float unitsToPixels) const {
    TextSettings s;
    s.font = font;
    s.scale = PixelScale(unitsToPixels);
    s.bold = bold;
    s.horizontal = horizontalAlign;
    s.vertical = verticalAlign;
    s.wrap = wrap;
    s.truncate = truncate;
    s.richText = richText;
    s.lineSpacing = lineSpacing;
    return s;
}

// Rebuilds the layout only when the text, the width or a compared setting changes. Alignment and
// truncation are not compared: they reach the drawing through the settings that Draw passes on.
// The returned reference is to the single cached layout, which the next rebuild overwrites.
const TextLayout& Text::LayoutFor(const TextSettings& s, int width) {
    const TextSettings& c = cachedSettings_;
    const bool same = cachedWidth_ == width && cachedText_ == text_ && c.font == s.font &&
                      c.scale == s.scale && c.bold == s.bold && c.wrap == s.wrap &&
                      c.richText == s.richText && c.lineSpacing == s.lineSpacing;
    if (!same) {
        cached_ = TextLayout::Build(text_, s, width);
        cachedText_ = text_;
        cachedSettings_ = s;
        cachedWidth_ = width;
    }
    return cached_;
}

void Text::Draw(UiPainter& painter, const UiDrawContext& context) {
    if (text_.empty()) {
        return;
    }
    const TextSettings s = Settings(context.unitsToPixels);
    // Unwrapped text uses -1 as its width, so resizing its rectangle does not force a rebuild.
    const TextLayout& layout = LayoutFor(s, s.wrap ? context.pixels.width : -1);
    layout.Draw(painter, context.pixels, s, FinalColour(context.alpha));
}

std::optional<Vec2> Text::PreferredSize(float unitsToPixels) const {
    if (unitsToPixels <= 0) {
        return std::nullopt;
    }
    TextSettings s = Settings(unitsToPixels);
    // Lays the text out with no width given and outside the cache, so measuring does not displace
    // the layout kept for drawing. The result is then turned from pixels back into canvas units.
    const TextLayout layout = TextLayout::Build(text_, s, -1);
    return Vec2{layout.width / unitsToPixels, layout.height / unitsToPixels};
}

}  // namespace platform
