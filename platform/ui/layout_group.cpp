/*
 * Measures the children of layout containers and writes sizes and positions into their
 * RectTransforms. Measuring and placing are separate passes: PreferredSize says how large a
 * container wants to be and moves nothing, while UiLayout gathers the participating children,
 * works out their sizes and hands each one to Place. Measuring recurses, since a child that is
 * itself an enabled group is asked for its own preferred size. ContentSizeFitter::Fit uses the
 * same measurements to resize its own rectangle instead of its children. Positions are computed
 * downwards from the top-left corner, and Place alone turns them into the upward y of the
 * rectangles.
 */
#include <algorithm>
#include <span>

#include "platform/ui/scratch_list.h"
#include "platform/ui/ui_tree_cache.h"
#include "platform/ui_canvas.h"
#include "platform/ui_graphics.h"
#include "platform/ui_layout.h"

namespace platform {

// Allocates a new vector on each call; the overload below refills one the caller owns, which is
// how the layout passes reuse a ScratchList.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> result;
    LayoutChildren(result);
    return result;
}

// The result keeps sibling order, and that order decides who is placed first. A child without a
// RectTransform is skipped in the uncached path, and a disabled LayoutElement has no say, even
// with ignoreLayout set.
void LayoutGroup::LayoutChildren(std::vector<RectTransform*>& result) const {
    result.clear();
    const ui_detail::UiTreeCache& cache = ui_detail::UiTreeCache::Instance();
    for (Transform* child : transform().children()) {
        GameObject& object = child->gameObject();
        // Inactive children take no slot and no spacing, so their siblings close up.
        if (!object.activeInHierarchy()) {
            continue;
        }
        // Every layout pass asks this of every child: the interface's cache knows.
        if (const ui_detail::UiTreeCache::Element* cached = cache.ElementOf(object)) {
            // This test must stay the same as the one on the uncached path below, or a child would
            // join or leave the layout depending on whether the cache holds it.
            const LayoutElement* element = cached->layoutElement;
            if (!(element != nullptr && element->enabled() && element->ignoreLayout)) {
                result.push_back(cached->rect);
            }
            continue;
        }
        const LayoutElement* element = object.GetComponent<LayoutElement>();
        if (element != nullptr && element->enabled() && element->ignoreLayout) {
            continue;
        }
        if (RectTransform* rect = object.GetComponent<RectTransform>()) {
            result.push_back(rect);
        }
    }
}

// Framebuffer pixels per canvas unit. Without a canvas three units make one pixel, so 300 units
// measure as 100 pixels.
float LayoutGroup::unitsToPixels() const {
    const Canvas* c = GetComponentInParent<Canvas>(true);
    return c != nullptr ? c->unitsToFramebufferPixels() : 1.0f / 3.0f;
}

// Each axis is decided separately: an uncontrolled axis keeps the child's current size; a
// controlled one takes the LayoutElement's preference, else the measured content, else the current
// size again. A 100x40 child with only its width controlled and preferredWidth 160 comes out as
// 160x40.
Vec2 LayoutGroup::ChildSize(RectTransform& child, bool controlWidth, bool controlHeight) const {
    const Rect r = child.rect();
    Vec2 size{r.width, r.height};
    // Leaves before any measuring, which may walk a whole subtree of nested groups.
    if (!controlWidth && !controlHeight) {
        return size;
    }
    const ui_detail::UiTreeCache& cache = ui_detail::UiTreeCache::Instance();
    const ui_detail::UiTreeCache::Element* cached = cache.ElementOf(child);
    std::optional<Vec2> content;
    // An enabled nested group outranks graphics on the same object, so a panel with a background
    // is sized by its contents. A disabled group falls through to the graphics.
    if (const LayoutGroup* nested =
            cached != nullptr ? cached->layoutGroup : child.GetComponent<LayoutGroup>();
        nested && nested->enabled()) {
        content = nested->PreferredSize();
    } else {
        // The span below may view this list's vector, so the list has to live as long as the loop
        // that reads the span.
        ui_detail::ScratchList<Graphic*> found;
        std::span<Graphic* const> graphics;
        if (cached != nullptr) {
            graphics = cache.GraphicsOf(*cached);
        } else {
            child.gameObject().GetComponents(found.get());
            graphics = found.get();
        }
        for (const Graphic* g : graphics) {
            if (g->enabled()) {
                // The assignment is also the test: a graphic that reports no size is passed over,
                // and the first enabled one that does report a size ends the search.
                if ((content = g->PreferredSize(unitsToPixels()))) {
                    break;
                }
            }
        }
    }
    const LayoutElement* element =
        cached != nullptr ? cached->layoutElement : child.GetComponent<LayoutElement>();
    // From here on a disabled element counts as absent.
    if (element != nullptr && !element->enabled()) {
        element = nullptr;
    }
    if (controlWidth) {
        // Negative means no preference; zero is a real width and collapses the child.
        if (element != nullptr && element->preferredWidth >= 0) {
            size.x = element->preferredWidth;
        } else if (content) {
            size.x = content->x;
        }
    }
    if (controlHeight) {
        if (element != nullptr && element->preferredHeight >= 0) {
            size.y = element->preferredHeight;
        } else if (content) {
            size.y = content->y;
        }
    }
    return size;
}

// Pins both anchors to the parent's top-left corner, so the size delta is the size itself and the
// anchored position runs from that corner to the pivot. The y is negated because rectangles grow
// upwards: top-left (10, 20), size 100x40 and a centred pivot give (60, -40).
void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) const {
    const Vec2 pivot = child.pivot();
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    child.SetAnchoredPosition(
        {topLeft.x + size.x * pivot.x, -(topLeft.y + size.y * (1 - pivot.y))});
}

namespace {

// How far along the leftover space content sits: 0 start (left or top), 1 end.
float AlignX(TextAnchor a) {
    // Relies on the anchor values running row by row, three to a row: value 5 is column 2, row 1,
    // so AlignX gives 1 and AlignY 0.5.
    const int column = static_cast<int>(a) % 3;
    return column * 0.5f;
}
float AlignY(TextAnchor a) {
    const int row = static_cast<int>(a) / 3;
    return row * 0.5f;
}

}  // namespace

// Sizes add up along the main axis, and the largest one counts across it. Horizontal children of
// 50x20 and 70x30 with spacing 10 and padding 5 on each side give 140x40.
Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    ui_detail::ScratchList<RectTransform*> childList;
    std::vector<RectTransform*>& children = childList.get();
    LayoutChildren(children);
    float main = 0;
    float cross = 0;
    for (RectTransform* child : children) {
        const Vec2 s = ChildSize(*child, childControlWidth, childControlHeight);
        main += vertical_ ? s.y : s.x;
        cross = std::max(cross, vertical_ ? s.x : s.y);
    }
    // size() is unsigned, so subtracting one from zero would wrap to a huge spacing. An empty
    // group measures as its padding alone.
    if (!children.empty()) {
        main += spacing * static_cast<float>(children.size() - 1);
    }
    const float padX = padding.left + padding.right;
    const float padY = padding.top + padding.bottom;
    return vertical_ ? Vec2{cross + padX, main + padY} : Vec2{main + padX, cross + padY};
}

// All sizes are collected before anything is placed, because the leftover space depends on their
// total. The vertical_ flag only swaps which axis is main and which is cross.
void HorizontalOrVerticalLayoutGroup::UiLayout() {
    ui_detail::ScratchList<RectTransform*> childList;
    std::vector<RectTransform*>& children = childList.get();
    LayoutChildren(children);
    // Also protects the gap count and the division by the number of children below.
    if (children.empty()) {
        return;
    }
    const Rect own = GetComponent<RectTransform>()->rect();
    const float innerW = own.width - padding.left - padding.right;
    const float innerH = own.height - padding.top - padding.bottom;
    const float innerMain = vertical_ ? innerH : innerW;
    const float innerCross = vertical_ ? innerW : innerH;
    const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;

    ui_detail::ScratchList<Vec2> sizeList;
    std::vector<Vec2>& sizes = sizeList.get();
    float total = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* child : children) {
        sizes.push_back(ChildSize(*child, childControlWidth, childControlHeight));
        total += vertical_ ? sizes.back().y : sizes.back().x;
    }
    // Leftover space along the main axis goes to the children (controlled) or to their slots.
    float slotExtra = 0;
    // Only a surplus is shared; children that overflow are not shrunk. With 300 units inside and
    // two children of 100 at spacing 20, the total is 220 and each share is 40: controlled
    // children grow to 140, others stay at 100 in slots of 140.
    if (expandMain && innerMain > total) {
        const float share = (innerMain - total) / static_cast<float>(children.size());
        if (controlMain) {
            for (Vec2& s : sizes) {
                (vertical_ ? s.y : s.x) += share;
            }
        } else {
            slotExtra = share;
        }
        // The surplus is now spent, so the starting offset below becomes zero and alignment isn't
        // applied to it a second time.
        total = innerMain;
    }
    const float mainAlign = vertical_ ? AlignY(childAlignment) : AlignX(childAlignment);
    const float crossAlign = vertical_ ? AlignX(childAlignment) : AlignY(childAlignment);
    // Negative when the content overflows: 260 units centred in 200 start at -30 and stick out
    // equally at both ends.
    float pen = (innerMain - total) * mainAlign;
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vec2 size = sizes[i];
        // Refers into the local copy, so stretching it below changes the size given to Place but
        // not the measured list.
        float& crossSize = vertical_ ? size.x : size.y;
        if (controlCross && expandCross) {
            crossSize = innerCross;
        }
        const float mainSize = vertical_ ? size.y : size.x;
        const float crossPos = (innerCross - crossSize) * crossAlign;
        // Aligns the child inside its widened slot: a centred child of 100 in a slot of 140 starts
        // 20 in.
        const float mainPos = pen + slotExtra * mainAlign;
        const Vec2 topLeft = vertical_ ? Vec2{padding.left + crossPos, padding.top + mainPos}
                                       : Vec2{padding.left + mainPos, padding.top + crossPos};
        Place(*children[i], topLeft, size);
        pen += mainSize + slotExtra + spacing;
    }
}

// Returns columns, then rows. A count below one is treated as one, so both are at least 1 and an
// empty grid still measures as one cell when flexible.
std::pair<int, int> GridLayoutGroup::GridShape(int count) const {
    const Rect own = GetComponent<RectTransform>()->rect();
    int columns = 1;
    int rows = 1;
    const int n = std::max(1, count);
    switch (constraint) {
        case Constraint::Flexible: {
            const float inner = own.width - padding.left - padding.right;
            const float step = cellSize.x + spacing.x;
            // The last column needs no gap after it, so one spacing is added before dividing: 320
            // units with cells of 100 and spacing 10 give 330 / 110 = 3 columns. A step of zero or
            // less can't be divided by and yields one column.
            columns = step > 0 ? std::max(1, static_cast<int>((inner + spacing.x) / step)) : 1;
            columns = std::min(columns, n);
            rows = (n + columns - 1) / columns;
            break;
        }
        case Constraint::FixedColumnCount:
            columns = std::max(1, constraintCount);
            // Rounds up so that a partly filled row counts: 7 children in 3 columns need 3 rows.
            rows = (n + columns - 1) / columns;
            break;
        case Constraint::FixedRowCount:
            rows = std::max(1, constraintCount);
            columns = (n + rows - 1) / rows;
            break;
    }
    return {columns, rows};
}

// With the flexible constraint the answer depends on the width the grid has now, since GridShape
// reads it.
Vec2 GridLayoutGroup::PreferredSize() const {
    const auto [columns, rows] = GridShape(static_cast<int>(LayoutChildren().size()));
    return {padding.left + padding.right + columns * cellSize.x + (columns - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + (rows - 1) * spacing.y};
}

void GridLayoutGroup::UiLayout() {
    ui_detail::ScratchList<RectTransform*> childList;
    std::vector<RectTransform*>& children = childList.get();
    LayoutChildren(children);
    if (children.empty()) {
        return;
    }
    const int count = static_cast<int>(children.size());
    auto [columns, rows] = GridShape(count);
    // A fixed count may exceed the children: two children in four columns form a block two wide,
    // and that block is what gets aligned.
    const int usedColumns = std::min(columns, count);
    const Rect own = GetComponent<RectTransform>()->rect();
    const float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    const float innerW = own.width - padding.left - padding.right;
    const float innerH = own.height - padding.top - padding.bottom;
    const float x0 = padding.left + (innerW - blockW) * AlignX(childAlignment);
    const float y0 = padding.top + (innerH - blockH) * AlignY(childAlignment);
    for (int i = 0; i < count; ++i) {
        // Fills each row from the left before starting the next below: index 5 in 3 columns lands
        // in column 2, row 1.
        const int column = i % columns;
        const int row = i / columns;
        Place(*children[i],
              {x0 + column * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y)},
              cellSize);
    }
}

// Takes the size from the first source that applies: an enabled group, then an enabled text, then
// the first enabled graphic that reports one. An axis that isn't set to PreferredSize is left
// alone.
void ContentSizeFitter::Fit() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr ||
        (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)) {
        return;
    }
    std::optional<Vec2> preferred;
    if (const LayoutGroup* group = GetComponent<LayoutGroup>(); group && group->enabled()) {
        preferred = group->PreferredSize();
    } else if (Text* text = GetComponent<Text>(); text && text->enabled()) {
        const Canvas* c = GetComponentInParent<Canvas>(true);
        const float k = c != nullptr ? c->unitsToFramebufferPixels() : 1.0f / 3.0f;
        // A wrapping text that keeps its width grows downwards to fit its lines.
        const int width = horizontalFit == FitMode::Unconstrained && text->wrap
                              ? static_cast<int>(rect->rect().width * k)
                              : -1;
        const TextLayout layout = TextLayout::Build(text->text(), text->Settings(k), width);
        preferred = Vec2{layout.width / k, layout.height / k};
    } else {
        ui_detail::ScratchList<Graphic*> graphics;
        gameObject().GetComponents(graphics.get());
        for (const Graphic* g : graphics.get()) {
            // This first call mainly finds out whether the graphic has a size; under a canvas it
            // is asked again at the real scale, and that answer replaces the first.
            if (g->enabled() && (preferred = g->PreferredSize(1.0f / 3.0f))) {
                if (const Canvas* c = GetComponentInParent<Canvas>(true)) {
                    preferred = g->PreferredSize(c->unitsToFramebufferPixels());
                }
                break;
            }
        }
    }
    // Nothing could be measured, so the rectangle keeps its size.
    if (!preferred) {
        return;
    }
    if (horizontalFit == FitMode::PreferredSize) {
        rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, preferred->x);
    }
    if (verticalFit == FitMode::PreferredSize) {
        rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, preferred->y);
    }
}

}  // namespace platform
