/*
 * Plays one rise and fade, then destroys its own object. `SetText` alters the fields from which
 * `Start` builds both tweens, so it has to run before `Start`.
 */
#include "ui/floating_text.h"

namespace ui {

void FloatingText::SetText(const std::string& message, bool isCritical) {
    platform::Text* label = text.Get();
    if (label == nullptr) {
        return;
    }
    if (isCritical) {
        label->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
        // Size and duration are scaled from their present values, so the default 2 seconds become
        // 3, while the movement is replaced outright.
        label->fontSize *= 1.5f;
        movement = {0.0f, 1.5f};
        duration *= 1.5f;
        label->SetText("<b>" + message + "</b>");
    } else {
        label->SetText(message);
    }
}

void FloatingText::Start() {
    platform::Transform& moved = transform();
    moved.SetPosition(moved.position() + offset);
    // Measured from the shifted position: with the defaults, a text made at y 1 starts at 1.25 and
    // ends at 2.25.
    const platform::Vec2 end = moved.position() + movement;
    const platform::Handle<platform::GameObject> self = gameObject().handle();
    platform::Tween::Move(moved, end, duration).SetEase(easeType).OnComplete([self] {
        if (platform::GameObject* object = self.Get()) {
            platform::Destroy(*object);
        }
    });
    if (platform::Text* label = text.Get()) {
        platform::Tween::Fade([handle = text] { return handle ? handle->color().a : 0.0f; },
                              [handle = text](float alpha) {
                                  if (platform::Text* t = handle.Get()) {
                                      t->SetAlpha(alpha);
                                  }
                              },
                              0.0f, duration, platform::Tweens::TargetOf(*label))
            .SetEase(easeType);
    }
}

}  // namespace ui
