/*
 * Keeps one current index over a row of items and animates the row to match it. The arrows and
 * SetSelectedItem change currentIndex_, then UpdateDisplay starts the tweens, shows or hides the
 * arrows and raises OnItemSwitched. DropMissing keeps items and itemKeys the same length, and the
 * key lookups rely on that pairing.
 */
#include "ui/character_slider.h"

#include <string>

#include "platform/log.h"

namespace ui {

void CharacterSlider::Start() {
    DropMissing();
    // The listeners are added once only; a second set would make one click move two items.
    if (started_) {
        return;
    }
    started_ = true;
    const auto self = platform::Handle<CharacterSlider>(this);
    if (platform::Button* arrow = leftArrow.Get()) {
        arrow->onClick.AddListener([self] {
            if (self) {
                self->PreviousItem();
            }
        });
    }
    if (platform::Button* arrow = rightArrow.Get()) {
        arrow->onClick.AddListener([self] {
            if (self) {
                self->NextItem();
            }
        });
    }
}

// Rebuilds both lists together. With keys {4, 7, 9} and the second item missing, the keys become
// {4, 9}. If the lengths differ, the keys are replaced by the original positions; from then on the
// lengths match, so a repeated call keeps those positions even when more items go missing.
void CharacterSlider::DropMissing() {
    const bool keyed = itemKeys.size() == items.size();
    std::vector<platform::Handle<platform::RectTransform>> kept;
    std::vector<int> keptKeys;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]) {
            kept.push_back(items[i]);
            keptKeys.push_back(keyed ? itemKeys[i] : static_cast<int>(i));
        }
    }
    items = std::move(kept);
    itemKeys = std::move(keptKeys);
}

// An index outside itemKeys is handed back unchanged, which also serves as the key while itemKeys
// is still empty.
int CharacterSlider::KeyAt(int index) const {
    if (index < 0 || index >= static_cast<int>(itemKeys.size())) {
        return index;
    }
    return itemKeys[static_cast<std::size_t>(index)];
}

int CharacterSlider::IndexOfKey(int key) const {
    for (int i = 0; i < ItemCount(); ++i) {
        if (KeyAt(i) == key) {
            return i;
        }
    }
    return -1;
}

void CharacterSlider::SetSelectedItem(int index) {
    // The picker may ask before this slider's own start has run.
    DropMissing();
    // With no items left, every index is refused here, and OnItemSwitched is not raised.
    if (index < 0 || index >= ItemCount()) {
        platform::Logger::LogWarning("Index out of bounds: " + std::to_string(index));
        return;
    }
    currentIndex_ = index;
    UpdateDisplay();
}

void CharacterSlider::PreviousItem() {
    if (currentIndex_ > 0) {
        --currentIndex_;
        UpdateDisplay();
    }
}

void CharacterSlider::NextItem() {
    // For an empty row the limit is -1, so nothing moves.
    if (currentIndex_ < ItemCount() - 1) {
        ++currentIndex_;
        UpdateDisplay();
    }
}

void CharacterSlider::UpdateDisplay() {
    for (int i = 0; i < ItemCount(); ++i) {
        platform::RectTransform* item = items[static_cast<std::size_t>(i)].Get();
        if (item == nullptr) {
            continue;
        }
        item->gameObject().SetActive(true);
        // Ends the tweens of the previous switch, so quick clicks do not leave two of them pulling
        // one item to different places. The CanvasGroup's fade has its own target and is ended
        // separately below.
        platform::Tweens::Kill(item);
        const bool current = i == currentIndex_;
        // With the default positions, items before the current one go to x = -600 and those after
        // it to x = 600; the value is not used for the current item.
        const float side = i < currentIndex_ ? -1.0f : 1.0f;
        const platform::Vec2 target =
            current ? activePosition : activePosition + inactivePositionOffset * side;
        platform::UiTweens::AnchorPos(*item, target, transitionTime)
            .SetEase(platform::Ease::OutQuad)
            .SetUpdate(true);
        platform::UiTweens::Scale(*item, current ? 1.0f : 0.8f, transitionTime)
            .SetEase(current ? platform::Ease::OutBack : platform::Ease::InQuad)
            .SetUpdate(true);
        if (auto* group = item->GetComponent<platform::CanvasGroup>()) {
            platform::Tweens::Kill(group);
            platform::UiTweens::Fade(*group, current ? 1.0f : 0.0f, transitionTime)
                .SetEase(current ? platform::Ease::OutQuad : platform::Ease::InQuad)
                .SetUpdate(true);
        }
    }
    // With a single item both conditions are false and both arrows are hidden.
    if (platform::Button* arrow = leftArrow.Get()) {
        arrow->gameObject().SetActive(currentIndex_ > 0);
    }
    if (platform::Button* arrow = rightArrow.Get()) {
        arrow->gameObject().SetActive(currentIndex_ < ItemCount() - 1);
    }
    // Raised last, so listeners find the new index and arrows in place. It also fires when
    // SetSelectedItem repeats the current index.
    OnItemSwitched.Raise(currentIndex_);
}

}  // namespace ui
