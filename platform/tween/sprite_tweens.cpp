/*
 * Builds tweens of a sprite renderer's alpha and colour by passing its getter and setter to
 * PropertyTween, with the renderer's own target so that the tween can be killed by key and ends
 * with it.
 */
#include "platform/objects.h"
#include "platform/sprite_renderer.h"
#include "platform/tween.h"
#include "platform/tween/property_tween.h"

namespace platform {

Tween Tween::Fade(SpriteRenderer& renderer, float end, float duration) {
    return tween_detail::PropertyTween(renderer, &SpriteRenderer::alpha, &SpriteRenderer::SetAlpha,
                                       end, duration, Tweens::TargetOf(renderer));
}

Tween Tween::ColorTo(SpriteRenderer& renderer, Color end, float duration) {
    return tween_detail::PropertyTween(renderer, &SpriteRenderer::color, &SpriteRenderer::SetColor,
                                       end, duration, Tweens::TargetOf(renderer));
}

}  // namespace platform
