/*
 * Drives a platform from rest to removal. The player's first contact frees the loose pieces and
 * starts `Shake`, which waits, jitters the platform and finally makes its body dynamic so that
 * physics pulls it down. `Update` watches the height throughout and removes the object once it is
 * low enough.
 */
#include "hazards/trap_falling.h"

#include "audio/sound_manager.h"
#include "core/screen_helper.h"
#include "platform/random.h"
#include "platform/time.h"

namespace hazards {

void TrapFalling::Awake() {
    rb_ = platform::Handle<platform::Rigidbody2D>(GetComponent<platform::Rigidbody2D>());
    animator_ = platform::Handle<platform::Animator>(GetComponent<platform::Animator>());
    const auto& children = transform().children();
    if (!children.empty()) {
        // Only the first child is taken as the loose pieces, so the order of children matters.
        fallingPiecesRb_ = platform::Handle<platform::Rigidbody2D>(
            children.front()->gameObject().GetComponent<platform::Rigidbody2D>());
    }
}

void TrapFalling::Update() {
    // With a screen 10 units high, removal comes at y = -20 or lower.
    if (transform().position().y <=
        -OffScreenMultiplier * core::ScreenHelper::ScreenHeightInUnit()) {
        platform::Destroy(gameObject());
    }
}

void TrapFalling::OnCollisionEnter2D(platform::Collider2D& other) {
    if (triggered_ || !other.CompareTag("Player")) {
        return;
    }
    triggered_ = true;
    if (platform::Rigidbody2D* pieces = fallingPiecesRb_.Get()) {
        pieces->SetBodyType(platform::BodyType::Dynamic);
    }
    StartRoutine(Shake());
}

platform::Routine TrapFalling::Shake() {
    co_await platform::WaitForSeconds{shakeDelay};
    if (platform::Animator* animator = animator_.Get()) {
        animator->SetTrigger("Shake");
    }
    const platform::Vec2 rest = transform().position();
    float elapsed = 0.0f;
    while (elapsed < shakeDuration) {
        // Each offset is taken from `rest`, not from the last position, so the jitter stays within
        // `shakeMagnitude` and never drifts.
        const float offset = platform::Random::Range(-1.0f, 1.0f) * shakeMagnitude;
        transform().SetPosition({rest.x + offset, rest.y});
        co_await platform::NextFrame{};
        elapsed += platform::Time::deltaTime();
    }
    // Undoes the last offset so the fall starts from the resting place.
    transform().SetPosition(rest);
    if (platform::Animator* animator = animator_.Get()) {
        animator->SetTrigger("Crumble");
    }
    audio::PlaySound("TrapCrumble");
    if (platform::Rigidbody2D* rb = rb_.Get()) {
        rb->SetBodyType(platform::BodyType::Dynamic);
    }
    falling_ = true;
}

}  // namespace hazards
