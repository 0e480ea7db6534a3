// The interface keeps what it found in the tree and the rectangles a layout pass worked out;
// these are the places where something kept too long would show.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/frame.h"
#include "platform/ui/ui_tree.h"
#include "platform/ui/ui_tree_cache.h"
#include "ui_test_support.h"

namespace platform {
namespace {

using ui_test::UiTest;

// Keeps its own width at another element's, read during the pass (after the groups above it
// have placed that element), as the game's width matchers do.
class WidthFollower : public UiBehaviour {
public:
    Handle<RectTransform> target;

    // The width read is the target's own rect(), not its worldRect(). When the handle gives no
    // target, the follower keeps the size it already has.
    void UiLayout() override {
        if (RectTransform* t = target.Get()) {
            GetComponent<RectTransform>()->SetSizeWithCurrentAnchors(RectAxis::Horizontal,
                                                                     t->rect().width);
        }
    }
};

// A column of a fitted title, a box the column stretches, a hidden box, and a follower keeping
// the box's width; a second column to move things into.
struct Panel {
    RectTransform* column = nullptr;
    Text* title = nullptr;
    RectTransform* box = nullptr;
    RectTransform* hidden = nullptr;
    RectTransform* follower = nullptr;
    RectTransform* other = nullptr;

    // Takes two rectangles for each element because each shows what the other hides: when the
    // column moves to {-120, 90}, rect() keeps its width while worldRect() shifts. The order is
    // fixed, so two results can be compared entry by entry.
    std::vector<Rect> Rects() const {
        std::vector<Rect> rects;
        for (const RectTransform* r :
             {column, &title->rectTransform(), box, hidden, follower, other}) {
            rects.push_back(r->worldRect());
            rects.push_back(r->rect());
        }
        return rects;
    }
};

class LayoutPassTest : public UiTest {
protected:
    Panel MakePanel() {
        Canvas& canvas = MakeCanvas();
        Panel p;
        p.column = &Element(canvas.rectTransform(), "column", {0, 0}, {600, 900});
        auto& group = p.column->gameObject().AddComponent<VerticalLayoutGroup>();
        // Width control with forced expansion ties the box to the column: widening the column from
        // 600 to 750 has to widen the box, and through it the follower.
        group.childControlWidth = true;
        group.childForceExpandWidth = true;
        group.spacing = 30;
        p.title = &ElementWith<Text>(*p.column, "title", {0, 0}, {30, 30});
        p.title->SetText("AB");
        auto& fitter = p.title->gameObject().AddComponent<ContentSizeFitter>();
        // Fitting the height to the text is what makes added lines push down whatever the column
        // holds below the title.
        fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        p.title->gameObject().AddComponent<LayoutElement>().preferredWidth = 300;
        p.box = &Element(*p.column, "box", {0, 0}, {300, 150});
        p.hidden = &Element(*p.column, "hidden", {0, 0}, {300, 210});
        p.hidden->gameObject().SetActive(false);
        // The follower is a child of the canvas, not of the column, so the column's group does not
        // set its width and the hook alone does.
        p.follower = &Element(canvas.rectTransform(), "follower", {0, -600}, {90, 90});
        p.follower->gameObject().AddComponent<WidthFollower>().target = Handle(p.box);
        p.other = &Element(canvas.rectTransform(), "other", {0, 600}, {450, 300});
        p.other->gameObject().AddComponent<HorizontalLayoutGroup>();
        return p;
    }
};

// Each round compares three snapshots: the settled panel, the panel one pass after the change, and
// the panel two passes later. The first two must differ and the last two must match, so a
// rectangle that needs a second pass to arrive fails the test.
TEST_F(LayoutPassTest, OnePassAfterAChangeLaysOutAsManyPassesDo) {
    struct Change {
        std::string name;
        std::function<void(Panel&)> apply;
    };
    const std::vector<Change> changes = {
        {"text grows, its fitter resizes it and the column moves the box down",
         [](Panel& p) { p.title->SetText("AB\nCD\nEF"); }},
        {"a hidden child is shown and the column makes room",
         [](Panel& p) { p.hidden->gameObject().SetActive(true); }},
        {"the screen changes size", [](Panel&) { Screen::SetSize(1080, 2340); }},
        {"a tween moves the column",
         [](Panel& p) {
             p.column->SetAnchoredPosition({-120, 90});
         }},
        {"the column is stretched by its edges",
         [](Panel& p) {
             // The column spans -300 to 300 about its centre anchor, so moving its right edge by
             // 150 leaves the left one in place and makes it 750 wide.
             p.column->SetOffsetMax(p.column->offsetMax() + Vec2{150, 0});
         }},
        {"the box moves to the other group",
         [](Panel& p) { p.box->transform().SetParent(&p.other->transform()); }},
        {"the title leaves the column",
         [](Panel& p) { p.title->transform().SetParent(&p.other->transform()); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // SetUp runs once for the whole loop, so the 1080x2340 set by one entry has to be put back
        // before the next panel is built.
        Screen::SetSize(1080, 1920);
        Panel panel = MakePanel();
        // The passes before the first snapshot let the panel settle, so that what differs
        // afterwards comes from the change and not from the first layout.
        UiStage::Layout();
        UiStage::Layout();
        const std::vector<Rect> before = panel.Rects();
        change.apply(panel);
        UiStage::Layout();
        const std::vector<Rect> once = panel.Rects();
        // Without this check a change that did nothing would pass the comparison below.
        EXPECT_NE(once, before) << "the change shows";
        UiStage::Layout();
        UiStage::Layout();
        EXPECT_EQ(once, panel.Rects());
        // The follower kept the box's width within the same pass.
        EXPECT_EQ(panel.follower->rect().width, panel.box->rect().width);
        ResetRuntime();
    }
}

// A hook moving rectangles others read later in the same pass, through each way of setting
// one: each must be seen at once.
TEST_F(LayoutPassTest, RectanglesSetDuringAPassAreSeenByLaterHooks) {
    struct Setter {
        std::string name;
        std::function<void(RectTransform&)> apply;
    };
    // An entry must leave the parent with a width other than 600, or the check after the pass
    // proves nothing. With offsets, the right edge stays at 300 and the left goes to -420, giving
    // 720; with anchors, 0.8 of the canvas's 1080 plus the size delta of 600 gives 1464.
    const std::vector<Setter> setters = {
        {"size delta",
         [](RectTransform& r) {
             r.SetSizeDelta({720, 450});
         }},
        {"anchors",
         [](RectTransform& r) {
             r.SetAnchors({0.1f, 0.2f}, {0.9f, 0.6f});
         }},
        {"size with anchors",
         [](RectTransform& r) { r.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 840); }},
        {"inset from an edge",
         [](RectTransform& r) { r.SetInsetAndSizeFromParentEdge(RectEdge::Left, 30, 510); }},
        {"stretch", [](RectTransform& r) { r.Stretch(60, 0, 90, 0); }},
        {"offsets",
         [](RectTransform& r) {
             r.SetOffsetMin({-420, -30});
         }},
    };
    // Reads the child's rectangle, then changes the parent's (so a kept child rectangle would
    // be stale), as a hook higher up the tree may.
    class Resizer : public UiBehaviour {
    public:
        std::function<void(RectTransform&)> apply;
        RectTransform* child = nullptr;
        // The order matters: reading the child first gives the tree a rectangle it could keep, and
        // only then does the parent change beneath it. With the read left out, there might be
        // nothing kept to go wrong.
        void UiLayout() override {
            (void)child->rect();
            apply(*GetComponent<RectTransform>());
        }
    };
    for (const Setter& setter : setters) {
        SCOPED_TRACE(setter.name);
        Canvas& canvas = MakeCanvas();
        RectTransform& parent = Element(canvas.rectTransform(), "parent", {0, 0}, {600, 300});
        RectTransform& child = Element(parent, "child", {0, 0}, {0, 0});
        // Anchors at the parent's corners with a zero size delta make the child exactly as large
        // as its parent, so it starts 600 wide and must change with the parent although nothing is
        // set on the child itself.
        child.SetAnchors({0, 0}, {1, 1});
        // The follower is made after the parent, and the last check holds only if its hook runs
        // after the Resizer's. Its starting width of 10 matches none of the widths the setters
        // give, so it cannot pass by standing still.
        RectTransform& follower = Element(canvas.rectTransform(), "follower", {0, 0}, {10, 10});
        Resizer& resizer = parent.gameObject().AddComponent<Resizer>();
        resizer.apply = setter.apply;
        resizer.child = &child;
        follower.gameObject().AddComponent<WidthFollower>().target = Handle(&child);
        UiStage::Layout();
        // A width of 600 here would mean that the child still reports the rectangle read before
        // its parent changed.
        EXPECT_NE(child.rect().width, 600);
        EXPECT_EQ(follower.rect().width, child.rect().width);
        ResetRuntime();
    }
}

TEST_F(LayoutPassTest, TheWorldComingAndGoingKeepsTheInterfaceFoundAndAChangeUnderItIsSeen) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas.rectTransform(), "play", {0, 0}, {300, 150}, &clicks);
    GameObject& world = GameObject::Create("world");
    UiStage::Layout();
    // The stamp is read after a layout, once the tree has been found, so that a later difference
    // can only come from the frames that follow.
    const std::uint64_t stamp = ui_detail::UiTreeCache::Current().stamp();
    // The tiles hang under an object outside the canvas. Making and destroying them must not count
    // as a change to the interface, or a busy world would have the tree searched again each frame.
    for (int i = 0; i < 5; ++i) {
        GameObject& tile = GameObject::Create("tile", &world.transform());
        Destroy(tile);
        FrameLoop::Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(ui_detail::UiTreeCache::Current().stamp(), stamp);
    // The equal stamp alone would not show that what was kept still works, so a press and release
    // at the centre must reach the button.
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);

    // What reaches the pointer, after each change to the tree under the canvas.
    struct Change {
        std::string name;
        std::function<void(RectTransform& spot)> apply;
        bool hit;
    };
    const std::vector<Change> changes = {
        {"an image added to an element",
         [](RectTransform& spot) { spot.gameObject().AddComponent<Image>(); }, true},
        {"an element moved in from the world",
         [](RectTransform& spot) {
             // The stray gets its size and image while it has no parent, so moving it under the
             // spot is the only change made beneath the canvas.
             RectTransform& stray = CreateUiObject("stray", nullptr);
             stray.SetSizeDelta({150, 150});
             stray.gameObject().AddComponent<Image>();
             stray.transform().SetParent(&spot.transform());
         },
         true},
        {"an element moved out to the world",
         [](RectTransform& spot) {
             spot.gameObject().AddComponent<Image>();
             // The layout lets the interface find the image before it leaves. Without it, there
             // would be no kept element for the move to invalidate.
             UiStage::Layout();
             spot.transform().SetParent(nullptr);
         },
         false},
    };
    // Reference point {0, 600} is framebuffer pixel {180, 120}, the middle of the spot. The play
    // button reaches only 75 units above the centre, so it cannot be what is hit.
    const auto hitsSpot = [] {
        return UiStage::Raycast(UiScreen::FramebufferToScreen(Px({0, 600}))) != nullptr;
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        RectTransform& spot = Element(canvas.rectTransform(), "spot", {0, 600}, {150, 150});
        // An element without an image does not catch the pointer. This also shows that the spot of
        // the round before is gone.
        EXPECT_FALSE(hitsSpot());
        change.apply(spot);
        EXPECT_EQ(hitsSpot(), change.hit);
        Destroy(spot.gameObject());
        FrameLoop::Frame(1.0f / 60.0f);
    }
}

// The interface's tree keeps each element's node while it and what is above it stand still.
// After frames of standing still and one change, every node must be what the element's own
// values give now: its pixels, alpha, turn and clip.
TEST_F(LayoutPassTest, TheTreeFollowsEveryChangeAfterStandingStill) {
    struct Scene {
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        RectTransform* panel = nullptr;
        RectTransform* box = nullptr;
        RectTransform* dot = nullptr;
    };
    struct Change {
        std::string name;
        std::function<void(Scene&)> apply;
    };
    // Fills a new list on each call, so whatever carries over between two builds is kept by the
    // tree and not by the caller.
    const auto build = [](ui_detail::TreeFor use) {
        std::vector<ui_detail::UiNode> nodes;
        ui_detail::BuildTree(nodes, use);
        return nodes;
    };
    const std::vector<Change> changes = {
        {"the box moves",
         [](Scene& s) {
             s.box->SetAnchoredPosition({90, -60});
         }},
        {"the panel moves, its children's own values stay",
         [](Scene& s) {
             s.panel->SetAnchoredPosition({-150, 300});
         }},
        {"the panel grows",
         [](Scene& s) {
             s.panel->SetLocalScale({1.5f, 0.5f});
         }},
        {"the box turns", [](Scene& s) { s.box->transform().SetLocalRotation(30); }},
        {"the panel fades", [](Scene& s) { s.group->SetAlpha(0.5f); }},
        {"the panel moves while faded out and comes back",
         [&](Scene& s) {
             // Both uses are built while the panel is invisible, before and after it moves. When
             // the alpha returns, the nodes must show the panel at {240, -420} and not where it
             // stood before it faded.
             s.group->SetAlpha(0.0f);
             (void)build(ui_detail::TreeFor::Drawing);
             (void)build(ui_detail::TreeFor::Everything);
             s.panel->SetAnchoredPosition({240, -420});
             (void)build(ui_detail::TreeFor::Drawing);
             (void)build(ui_detail::TreeFor::Everything);
             s.group->SetAlpha(1.0f);
         }},
        {"the box clips the dot", [](Scene& s) { s.box->SetClipsChildren(true); }},
        {"the screen changes", [](Scene&) { Screen::SetSize(1170, 2532); }},
        {"the framebuffer changes",
         [](Scene&) {
             UiScreen::SetFramebufferSize({390, 844});
         }},
        {"the canvas's reference changes",
         [](Scene& s) {
             // The reference is assigned directly, with no Set call to announce it, so the tree
             // has to find the difference by itself.
             s.canvas->scaler.referenceResolution = {720, 1280};
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Some entries change the screen or the framebuffer, so both sizes are put back before
        // each scene is built.
        Screen::SetSize(1080, 1920);
        UiScreen::SetFramebufferSize({360, 640});
        Scene s;
        s.canvas = &MakeCanvas();
        s.panel = &Element(s.canvas->rectTransform(), "panel", {0, 0}, {600, 600});
        s.group = &s.panel->gameObject().AddComponent<CanvasGroup>();
        s.box = &ElementWith<Image>(*s.panel, "box", {0, 0}, {300, 300}).rectTransform();
        // The dot reaches from 45 to 195 units on both axes while the box ends at 150, so part of
        // it lies outside the box when clipping is turned on.
        s.dot = &ElementWith<Image>(*s.box, "dot", {120, 120}, {150, 150}).rectTransform();
        for (int frame = 0; frame < 3; ++frame) {
            (void)build(ui_detail::TreeFor::Drawing);
            (void)build(ui_detail::TreeFor::Everything);
        }
        change.apply(s);
        for (const ui_detail::TreeFor use :
             {ui_detail::TreeFor::Drawing, ui_detail::TreeFor::Everything}) {
            const std::vector<ui_detail::UiNode> nodes = build(use);
            // The four nodes are the canvas, panel, box and dot, each the parent of the next. The
            // size must be right before the loop below can rely on that chain.
            ASSERT_EQ(nodes.size(), 4u);
            // Read after the change, because one entry makes the framebuffer 390x844 and an
            // unclipped node must then have the new bounds.
            const RectInt screen{0, 0, static_cast<int>(UiScreen::FramebufferSize().x),
                                 static_cast<int>(UiScreen::FramebufferSize().y)};
            float rotation = 0.0f;
            for (const ui_detail::UiNode& node : nodes) {
                SCOPED_TRACE(node.object->name());
                // A running sum equals the turn from the root only because the nodes form one
                // chain, parents first. With the box at 30 degrees the sums are 0, 0, 30 and 30; a
                // sibling added to the scene would need another way of working this out.
                rotation += node.object->transform().localRotation();
                EXPECT_EQ(node.context.pixels, node.rect->framebufferRect());
                // The group sits on the panel, so the canvas above it keeps an alpha of 1 while
                // the panel, box and dot take the group's.
                EXPECT_EQ(node.context.alpha,
                          node.rect == &s.canvas->rectTransform() ? 1.0f : s.group->alpha());
                EXPECT_EQ(node.context.rotation, rotation);
                // Clipping applies to the children and not to the box itself, so only the dot gets
                // the narrower bounds: {130, 270, 100, 100} in the 360x640 framebuffer.
                const bool clipped = node.rect == s.dot && s.box->clipsChildren();
                EXPECT_EQ(
                    node.clipPixels,
                    clipped ? UiPainter::Intersect(screen, s.box->framebufferRect()) : screen);
            }
        }
        ResetRuntime();
    }
}

}  // namespace
}  // namespace platform
