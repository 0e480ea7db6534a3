#pragma once

#include <vector>

#include "platform/notification.h"
#include "platform/objects.h"
#include "platform/ui.h"

namespace ui {

/// Browses a row of display items with two arrows, one item shown at a time: the current one
/// slides to `activePosition`, grows to full size and fades in; the others slide aside by
/// `inactivePositionOffset` (to the left for items before it), shrink and fade out. No
/// wrap-around: each arrow hides at its end.
class CharacterSlider : public platform::Component {
public:
    platform::Handle<platform::Button> leftArrow;
    platform::Handle<platform::Button> rightArrow;
    /// The display items (each with a CanvasGroup); missing entries are dropped at start,
    /// keeping the order.
    std::vector<platform::Handle<platform::RectTransform>> items;
    /// What each item stands for (a character's class), parallel to `items` and dropped with
    /// them, so that a missing item never shifts what the others mean. Empty: the position.
    std::vector<int> itemKeys;
    float transitionTime = 0.5f;
    platform::Vec2 activePosition{};
    platform::Vec2 inactivePositionOffset{600.0f, 0.0f};

    /// With the new index after every change.
    platform::Notification<int> OnItemSwitched;

    /// Drops missing items; binds the arrows.
    void Start() override;

    /// Makes `index` current; out of range is refused with a warning.
    void SetSelectedItem(int index);
    void PreviousItem();
    void NextItem();
    int CurrentIndex() const { return currentIndex_; }
    int ItemCount() const { return static_cast<int>(items.size()); }
    /// The key of the item at `index` (see `itemKeys`).
    int KeyAt(int index) const;
    /// The index of the item with `key`, or -1.
    int IndexOfKey(int key) const;

private:
    void DropMissing();
    void UpdateDisplay();

    int currentIndex_ = 0;
    bool started_ = false;
};

}  // namespace ui
