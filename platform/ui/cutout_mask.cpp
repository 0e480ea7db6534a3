/*
 * Covers its rectangle with a colour except for a padded hole, and lets pointer hits through that
 * hole. Draw and Raycast both ask hole() afresh, so the visible gap and the clickable gap follow a
 * moving target together.
 */
#include "platform/ui_effects.h"

namespace platform {

std::optional<Rect> CutoutMask::hole() const {
    Rect r;
    // A fixed hole wins over a target; with neither, the overlay is solid.
    if (fixedHole_) {
        r = *fixedHole_;
    } else if (RectTransform* t = target_.Get()) {
        r = t->worldRect();
    } else {
        return std::nullopt;
    }
    // Padding is in this overlay's reference units; turn it into screen pixels.
    const Vec2 scale =
        GetComponent<RectTransform>() ? GetComponent<RectTransform>()->space().scale : Vec2{1, 1};
    const float pad = holePadding * std::abs(scale.x);
    return Rect{r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad};
}

void CutoutMask::Draw(UiPainter& painter, const UiDrawContext& context) {
    if (!drawOverlay) {
        return;
    }
    const Color32 colour = FinalColour(context.alpha);
    const RectInt all = context.pixels;
    const std::optional<Rect> h = hole();
    if (!h) {
        painter.FillRect(all, colour);
        return;
    }
    // Clipping to the overlay keeps all four band sizes from going negative.
    const RectInt cut = UiPainter::Intersect(UiScreen::ScreenRectToFramebuffer(*h), all);
    if (cut.width <= 0 || cut.height <= 0) {
        painter.FillRect(all, colour);
        return;
    }
    // Four bands around the hole: above, below, left and right of it.
    painter.FillRect({all.x, all.y, all.width, cut.y - all.y}, colour);
    painter.FillRect(
        {all.x, cut.y + cut.height, all.width, all.y + all.height - cut.y - cut.height}, colour);
    // The side bands span only the hole's height, so no pixel is filled twice. For a 100 x 200
    // overlay at 0,0 and a 30 x 40 hole at 20,50, they are 20 and 50 wide.
    painter.FillRect({all.x, cut.y, cut.x - all.x, cut.height}, colour);
    painter.FillRect({cut.x + cut.width, cut.y, all.x + all.width - cut.x - cut.width, cut.height},
                     colour);
}

bool CutoutMask::Raycast(Vec2 screenPoint, const UiDrawContext& context) const {
    if (!context.space.WorldRect().Contains(screenPoint)) {
        return false;
    }
    const std::optional<Rect> h = hole();
    return !(h && h->Contains(screenPoint));
}

}  // namespace platform
