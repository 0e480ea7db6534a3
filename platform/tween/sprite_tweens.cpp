#include "platform/objects.h"
#include "platform/sprite_renderer.h"
#include "platform/tween.h"

namespace platform {

Tween Tween::Fade(SpriteRenderer& renderer, float end, float duration) {
    SpriteRenderer* r = &renderer;
    Tween tween = To([r] { return r->alpha(); }, [r](float a) { r->SetAlpha(a); }, end, duration);
    tween.SetTarget({.key = r, .alive = [h = Handle<SpriteRenderer>(r)] { return bool(h); }});
    return tween;
}

Tween Tween::ColorTo(SpriteRenderer& renderer, Color end, float duration) {
    SpriteRenderer* r = &renderer;
    Tween tween = To([r] { return r->color(); }, [r](Color c) { r->SetColor(c); }, end, duration);
    tween.SetTarget({.key = r, .alive = [h = Handle<SpriteRenderer>(r)] { return bool(h); }});
    return tween;
}

}  // namespace platform
