/*
 * Turns pointer events and the enabled state of the surrounding canvas groups into one of three
 * looks for a control: normal, pressed or disabled. The pointer handlers only record two flags;
 * state() combines them with IsInteractable() when asked, and UiLayout() pushes the result onto a
 * graphic. A change of state therefore shows at the next UiLayout(), not when the event arrives.
 */
#include "platform/ui/ui_tree_cache.h"
#include "platform/ui_canvas.h"
#include "platform/ui_event_system.h"
#include "platform/ui_selectables.h"

namespace platform {

void Selectable::Awake() {
    EnsureRectTransform(gameObject());
}

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) {
        return false;
    }
    // Up the interface's tree through what its cache found, then on above it the slow way.
    const Transform* at = &transform();
    const ui_detail::UiTreeCache& cache = ui_detail::UiTreeCache::Instance();
    for (const ui_detail::UiTreeCache::Element* element = cache.ElementOf(gameObject());
         element != nullptr;) {
        // A disabled group neither blocks the control nor stops the walk.
        if (const CanvasGroup* group = element->group; group != nullptr && group->enabled()) {
            if (!group->interactable()) {
                return false;
            }
            // Tested after interactable(), so a group that ignores its parents can still block by
            // itself.
            if (group->ignoreParentGroups()) {
                return true;
            }
        }
        // Kept one step above the element just checked, so the slow walk below resumes there
        // without testing a group twice. With no cached element it starts at this object.
        at = element->object->transform().parent();
        element = element->parent >= 0
                      ? &cache.elements()[static_cast<std::size_t>(element->parent)]
                      : nullptr;
        if (at == nullptr) {
            return true;
        }
    }
    for (; at != nullptr; at = at->parent()) {
        const CanvasGroup* group = at->gameObject().GetComponent<CanvasGroup>();
        if (group == nullptr || !group->enabled()) {
            continue;
        }
        if (!group->interactable()) {
            return false;
        }
        if (group->ignoreParentGroups()) {
            break;
        }
    }
    return true;
}

Selectable::State Selectable::state() const {
    if (!IsInteractable()) {
        return State::Disabled;
    }
    // Dragging off while held gives Normal, and dragging back gives Pressed again.
    return pointerDown_ && pointerInside_ ? State::Pressed : State::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) {
        EventSystem::SetSelectedGameObject(&gameObject());
    }
    // Set even when not interactable, so a control enabled under a held pointer shows Pressed.
    pointerDown_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
}
void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
}
void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
}

// Clears both flags so that a press cut short by disabling does not reappear on enabling.
void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
}

void Selectable::UiLayout() {
    Graphic* target = targetGraphic_.Get();
    if (target == nullptr) {
        target = GetComponent<Graphic>();
    }
    if (target == nullptr) {
        return;
    }
    const State s = state();
    switch (transition) {
        case SelectableTransition::None:
            break;
        case SelectableTransition::ColorTint:
            target->SetTransitionTint(s == State::Disabled  ? colors.disabled
                                      : s == State::Pressed ? colors.pressed
                                                            : colors.normal);
            break;
        case SelectableTransition::SpriteSwap:
            if (auto* image = dynamic_cast<Image*>(target)) {
                // Normal passes null, which removes an earlier override; a graphic that is not an
                // Image is left alone.
                image->SetOverrideSprite(s == State::Disabled  ? sprites.disabled
                                         : s == State::Pressed ? sprites.pressed
                                                               : nullptr);
            }
            break;
    }
}

TweenTarget Selectable::tweenTarget() const {
    // The check captures its own handle rather than this, so running it does not touch the
    // control.
    return {this, [h = Handle<Selectable>(const_cast<Selectable*>(this))] {
                return static_cast<bool>(h);
            }};
}

}  // namespace platform
