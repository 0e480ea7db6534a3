#include "platform/objects.h"
#include "platform/sprite_renderer.h"
#include "platform/tween.h"

namespace platform {

Tween Tween::Fade(SpriteRenderer& renderer, float end, float duration) {
    SpriteRenderer* r = &renderer;
    Tween tween = To([r] { return r->alpha(); }, [r](float a) { r->SetAlpha(a); }, end, duration);
    tween.SetTarget(Tweens::TargetOf(*r));
    return tween;
}

Tween Tween::ColorTo(SpriteRenderer& renderer, Color end, float duration) {
    SpriteRenderer* r = &renderer;
    Tween tween = To([r] { return r->color(); }, [r](Color c) { r->SetColor(c); }, end, duration);
    tween.SetTarget(Tweens::TargetOf(*r));
    return tween;
}

}  // namespace platform
