/*
 * Assembles effect objects for the player from plain sprites. The wisp is a registered template
 * whose builder starts its own endless motion, while the summoning light is a small hierarchy
 * placed under the character at once. Its parts start invisible, collapsed in one axis, and are
 * then handed over as handles to a `SummoningLight` component on their common root.
 */
#include "scenes/player_effects.h"

#include "platform/sprites.h"
#include "platform/tween.h"
#include "player/summoning_light.h"

namespace scenes {
namespace {

// Above the character (5) and the tiles, under nothing of the world.
constexpr int kEffectOrder = 8;

void BuildWisp(platform::GameObject& root) {
    auto& renderer = root.AddComponent<platform::SpriteRenderer>(platform::Sprites::Load("wisp"));
    renderer.SetSortingOrder(kEffectOrder);
    renderer.SetAlpha(0.85f);
    // A slow bob, so that it reads as a spirit and not as a pickup.
    platform::Tween::MoveY(root.transform(), 0.25f, 0.9f)
        .SetRelative()
        .SetEase(platform::Ease::InOutSine)
        .SetLoops(-1, platform::LoopType::Yoyo);
}

platform::SpriteRenderer& Glow(platform::GameObject& parent, const char* name) {
    platform::GameObject& glow = platform::GameObject::Create(name, &parent.transform());
    // Zero width and, below, zero alpha keep the glow unseen until both are raised.
    glow.transform().SetLocalScale({0.0f, 1.0f});
    auto& renderer =
        glow.AddComponent<platform::SpriteRenderer>(platform::Sprites::Load("summon_glow"));
    renderer.SetSortingOrder(kEffectOrder);
    renderer.SetAlpha(0.0f);
    return renderer;
}

}  // namespace

void RegisterPlayerEffectTemplates() {
    platform::Templates::Register("Wisp", BuildWisp);
}

void AddSummoningLight(platform::GameObject& character) {
    platform::GameObject& root =
        platform::GameObject::Create("Summoning Light", &character.transform());
    root.transform().SetLocalPosition({0.0f, 0.0f});

    platform::GameObject& ray = platform::GameObject::Create("Ray", &root.transform());
    // The beam is hidden by its zero height alone, as its alpha is set to 0.8 from the start.
    ray.transform().SetLocalScale({1.0f, 0.0f});
    auto& beam = ray.AddComponent<platform::SpriteRenderer>(platform::Sprites::Load("summon_ray"));
    // At 8 - 1 = 7 the beam lies behind the glows yet still in front of the character at 5.
    beam.SetSortingOrder(kEffectOrder - 1);
    beam.SetAlpha(0.8f);

    platform::SpriteRenderer& glow1 = Glow(root, "Glow 1");
    platform::SpriteRenderer& glow2 = Glow(root, "Glow 2");
    glow2.gameObject().transform().SetLocalPosition({0.0f, 0.2f});

    auto& light = root.AddComponent<player::SummoningLight>();
    light.Ray = ray.handle();
    light.Sprite1 = glow1.gameObject().handle();
    light.Sprite2 = glow2.gameObject().handle();
    light.Sprite1Renderer = platform::Handle<platform::SpriteRenderer>(glow1);
    light.Sprite2Renderer = platform::Handle<platform::SpriteRenderer>(glow2);
}

}  // namespace scenes
