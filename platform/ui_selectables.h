#pragma once

#include <vector>

#include "platform/objects.h"
#include "platform/tween.h"
#include "platform/ui_behaviour.h"
#include "platform/ui_graphics.h"

namespace platform {

/// How a control shows its state on its target graphic.
enum class SelectableTransition { None, ColorTint, SpriteSwap };

/// Tints multiplied into the target graphic by state (ColorTint).
struct SelectableColors {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

/// Sprites shown on an Image target by state (SpriteSwap); null keeps the image's own.
struct SelectableSprites {
    const Sprite* pressed = nullptr;
    const Sprite* disabled = nullptr;
};

/// Base of the controls (buttons, toggles, sliders): interactable flag, the look of the
/// normal, pressed and disabled states on a target graphic, and selection on press.
class Selectable : public UiBehaviour {
public:
    enum class State { Normal, Pressed, Disabled };

    SelectableTransition transition = SelectableTransition::ColorTint;
    SelectableColors colors;
    SelectableSprites sprites;

    /// The graphic that shows the state; the Graphic on the same object when not set.
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = Handle(graphic); }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    /// Interactable, enabled, active, and no group above forbids it.
    bool IsInteractable() const;
    State state() const;
    bool isPointerDown() const { return pointerDown_; }
    bool isPointerInside() const { return pointerInside_; }

    std::uint32_t HandledPointerEvents() const override {
        return kPointerDown | kPointerUp | kPointerEnter | kPointerExit;
    }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void UiLayout() override;
    void Awake() override;
    void OnDisable() override;

    TweenTarget tweenTarget() const;

private:
    Handle<Graphic> targetGraphic_;
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

/// A push button: `onClick` runs when the pointer is released over the button after a press
/// that started on it, while the button is interactable.
class Button : public Selectable {
public:
    UiEvent<> onClick;

    std::uint32_t HandledPointerEvents() const override {
        return Selectable::HandledPointerEvents() | kPointerClick;
    }
    void OnPointerClick(const PointerEventData& e) override;
    /// Clicks the button as the pointer would (if interactable).
    void Press();
};

class ToggleGroup;

/// An on/off switch; a click flips it. In a group, at most one toggle is on.
class Toggle : public Selectable {
public:
    /// Runs with the new value whenever it changes (not when set to the same value).
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Changes the value and runs `onValueChanged`; in a group, turning on turns the others
    /// off first (their notifications come before this one's).
    void SetIsOn(bool on);
    /// Changes the value without notifications.
    void SetIsOnWithoutNotify(bool on);

    /// Shown while on (a checkmark); hidden while off.
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic) { graphic_ = Handle(graphic); }

    ToggleGroup* group() const { return group_.Get(); }
    /// Joins `group` (nullptr: none). Joining while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* group);

    std::uint32_t HandledPointerEvents() const override {
        return Selectable::HandledPointerEvents() | kPointerClick;
    }
    void OnPointerClick(const PointerEventData& e) override;
    void UiLayout() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);

    bool isOn_ = false;
    Handle<Graphic> graphic_;
    Handle<ToggleGroup> group_;
};

/// Keeps at most one of its toggles on. Without `allowSwitchOff`, clicking the toggle that is
/// on leaves it on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    /// The toggles that are on (at most one after any change through the group).
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();
    std::vector<Toggle*> toggles() const;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);

    std::vector<Handle<Toggle>> toggles_;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value in [minValue, maxValue] set by pressing or dragging along the slider. The fill
/// rectangle's anchors and the handle's anchors follow the value.
class Slider : public Selectable {
public:
    UiEvent<float> onValueChanged;
    SliderDirection direction = SliderDirection::LeftToRight;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    /// Clamped to the range (and rounded with whole numbers); notifies when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    RectTransform* fillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* rect) { fill_ = Handle(rect); }
    RectTransform* handleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* rect) { handle_ = Handle(rect); }

    std::uint32_t HandledPointerEvents() const override {
        return Selectable::HandledPointerEvents() | kInitializePotentialDrag | kDrag;
    }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void UiLayout() override;

private:
    void Set(float value, bool notify);
    void UpdateFromPointer(Vec2 screenPoint);
    float Clean(float value) const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Handle<RectTransform> fill_;
    Handle<RectTransform> handle_;
};

}  // namespace platform
