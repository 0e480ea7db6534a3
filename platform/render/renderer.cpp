#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/render/blitter_paths.h"
#include "platform/render/covered_clear.h"
#include "platform/render/kept_frame.h"
#include "platform/sprites.h"
#include "platform/still_frame.h"
#include "platform/time.h"

namespace platform {

namespace {

struct DrawItem {
    std::uint64_t key;
    const void* item;
    bool particles;
    // A sprite renderer's transform as the cull found it, so it is walked once a frame.
    Vec2 position;
    Vec2 scale;
};

std::vector<DrawItem>& DrawList() {
    static std::vector<DrawItem> list;
    return list;
}

// Layer, then order in layer, then creation: one integer compare per pair while sorting.
std::uint64_t SortKey(int layer, int order, std::uint32_t serial) {
    // The layer takes bits 48 to 63, the order bits 32 to 47 and the serial the low 32. Adding
    // 32768 keeps negative orders below positive ones: -1 becomes 32767 and 0 becomes 32768.
    // Without the clamps a large order would spill into the layer bits.
    const auto biasedOrder = static_cast<std::uint64_t>(std::clamp(order, -32768, 32767) + 32768);
    return (static_cast<std::uint64_t>(std::clamp(layer, 0, 0xffff)) << 48) | (biasedOrder << 32) |
           serial;
}

// One draw of the frame: a sprite, or a particle's square.
struct Command {
    const Sprite* sprite = nullptr;
    SpriteDraw draw;
    ShadeCache* cache = nullptr;
    RectInt square;
    Color32 colour;
    // What the sprite overwrites whatever lies beneath, for the clear.
    RectInt cover;
};

std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}

std::vector<RectInt>& Covers() {
    static std::vector<RectInt> covers;
    return covers;
}

render_detail::KeptFrame& Kept() {
    static render_detail::KeptFrame kept;
    return kept;
}

// Adds the renderer's draw unless it would leave every pixel of `target` alone.
void AddRenderer(std::vector<Command>& out, const Framebuffer& target,
                 const SpriteRenderer& renderer, Vec2 position, Vec2 scale, const CameraView& view,
                 float time) {
    const Sprite& sprite = *renderer.sprite();
    const float fbPerArt = view.pixelsPerUnit() / sprite.pixelsPerUnit();
    Command command{
        .sprite = &sprite,
        .draw =
            {
                .position = view.WorldToFramebufferPoint(position),
                .scale = {scale.x * fbPerArt, scale.y * fbPerArt},
                .rotation = renderer.transform().rotation(),
                .flipX = renderer.flipX(),
                .flipY = renderer.flipY(),
                .tint = renderer.color(),
            },
        .cache = &renderer.shadeCache(),
    };
    if (const auto& material = renderer.sharedMaterial()) {
        command.draw.flash = material->flashAmount();
        command.draw.waveAmplitude = material->waveAmplitude();
        command.draw.wavePhase = 2.0f * std::numbers::pi_v<float> * material->waveSpeed() * time;
    }
    const render_detail::Footprint footprint =
        render_detail::FootprintOf(target, sprite, command.draw);
    if (footprint.empty) {
        return;
    }
    command.cover = footprint.cover;
    out.push_back(command);
}

int AddParticles(std::vector<Command>& out, const ParticleBurst& burst, const CameraView& view,
                 float time) {
    const auto& def = burst.def();
    // A size of 0.1 at 32 pixels per unit is 3.2 and rounds to 3; the floor of 1 keeps tiny
    // particles visible.
    const int side = std::max(1, static_cast<int>(std::lround(def.size * view.pixelsPerUnit())));
    const Color32 base = Color32::FromColor(def.color);
    int drawn = 0;
    for (const auto& particle : burst.particles()) {
        const float alpha = burst.AlphaAt(particle, time);
        if (alpha <= 0.0f) {
            continue;
        }
        const Vec2 p = view.WorldToFramebufferPoint(burst.PositionAt(particle, time));
        // The conversions to int below need finite values within range, so a point that is NaN or
        // over a million pixels away is dropped first.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e6f ||
            std::fabs(p.y) > 1e6f) {
            continue;
        }
        Color32 colour = base;
        // The alpha from AlphaAt already includes the definition's own, so it replaces the base
        // alpha and is not multiplied by it. Adding 0.5 rounds: 0.5 becomes 128.
        colour.a = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
        const int x = static_cast<int>(std::lround(p.x - side * 0.5f));
        const int y = static_cast<int>(std::lround(p.y - side * 0.5f));
        out.push_back(
            {.square = {.x = x, .y = y, .width = side, .height = side}, .colour = colour});
        ++drawn;
    }
    return drawn;
}

// Everything one sprite draw reads, with no padding, so that equal draws are equal bytes.
struct DrawRecord {
    std::uint64_t sprite = 0;
    // A sprite's address may be reused by another; its id is not.
    std::uint64_t id = 0;
    float numbers[13] = {};
    std::uint32_t flips = 0;
};
static_assert(sizeof(DrawRecord) == 2 * sizeof(std::uint64_t) + 14 * sizeof(float));

// A particle's square, led by a null sprite as no sprite draw is.
struct SquareRecord {
    std::uint64_t none = 0;
    RectInt square;
    Color32 colour;
    std::uint32_t unused = 0;
};
static_assert(sizeof(SquareRecord) == sizeof(std::uint64_t) + 6 * sizeof(std::uint32_t));

// Describes the frame to `kept`: everything a draw reads, one record a command.
void Describe(render_detail::KeptFrame& kept, const Framebuffer& target, Color32 clear,
              const std::vector<Command>& commands) {
    kept.Begin();
    kept.Add(target.Width());
    kept.Add(target.Height());
    kept.Add(clear);
    for (const Command& c : commands) {
        if (c.sprite == nullptr) {
            kept.Add(SquareRecord{.square = c.square, .colour = c.colour});
            continue;
        }
        const SpriteDraw& d = c.draw;
        kept.Add(DrawRecord{.sprite = reinterpret_cast<std::uintptr_t>(c.sprite),
                            .id = c.sprite->id(),
                            .numbers = {d.position.x, d.position.y, d.scale.x, d.scale.y,
                                        d.rotation, d.tint.r, d.tint.g, d.tint.b, d.tint.a, d.alpha,
                                        d.flash, d.waveAmplitude, d.wavePhase},
                            .flips = (d.flipX ? 1u : 0u) | (d.flipY ? 2u : 0u)});
    }
}

}  // namespace

RenderStats Renderer::Render(Framebuffer& target, const CameraView& requested, Color background,
                             float time) {
    const Color32 clear = Color32::FromColor(background);
    RenderStats stats;
    // Whatever size the view assumed, pixels land on the framebuffer actually drawn into.
    CameraView view = requested;
    view.targetWidth = target.Width();
    view.targetHeight = target.Height();
    if (!(view.orthographicSize > 0.0f) || view.targetHeight < 1 || view.targetWidth < 1) {
        StillFrame::WorldDrawn(target);
        target.Clear(clear);
        return stats;
    }
    // Culling uses the view's world rectangle grown by a margin for rotated art.
    const Rect visible = view.WorldRect();
    auto& list = DrawList();
    list.clear();
    for (const SpriteRenderer* renderer : detail::ActiveSpriteRenderers()) {
        const Sprite* sprite = renderer->sprite();
        if (!sprite || sprite->width() == 0 || renderer->color().a <= 0.0f) {
            continue;
        }
        const Transform& transform = renderer->transform();
        const Vec2 position = transform.position();
        const Vec2 scale = transform.lossyScale();
        const Rect b = renderer->BoundsAt(position, scale);
        const float margin = std::max(b.width, b.height);
        if (b.x > visible.x + visible.width + margin || b.x + b.width < visible.x - margin ||
            b.y > visible.y + visible.height + margin || b.y + b.height < visible.y - margin) {
            continue;
        }
        list.push_back(
            {SortKey(renderer->sortingLayerIndex(), renderer->sortingOrder(), renderer->serial()),
             renderer, false, position, scale});
    }
    for (const ParticleBurst* burst : detail::ActiveParticleBursts()) {
        if (burst->particles().empty()) {
            continue;
        }
        const int layer = SortingLayers::DrawIndexOf(burst->def().sortingLayer);
        list.push_back(
            {SortKey(layer, burst->def().sortingOrder, burst->serial()), burst, true, {}, {}});
    }
    std::sort(list.begin(), list.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
    auto& commands = Commands();
    commands.clear();
    for (const DrawItem& item : list) {
        if (item.particles) {
            stats.particles +=
                AddParticles(commands, *static_cast<const ParticleBurst*>(item.item), view, time);
        } else {
            // Counted even when it lands wholly off the framebuffer and so is left out.
            AddRenderer(commands, target, *static_cast<const SpriteRenderer*>(item.item),
                        item.position, item.scale, view, time);
            ++stats.sprites;
        }
    }
    // A frame that draws what the last one drew is copied back from it, or not even that while
    // the framebuffer still holds the whole last frame: the interface may find it unchanged.
    render_detail::KeptFrame& kept = Kept();
    Describe(kept, target, clear, commands);
    if (kept.Repeats(target)) {
        if (!StillFrame::LeaveWorld(target, kept.Pixels())) {
            std::memcpy(static_cast<void*>(target.Pixels().data()), kept.Pixels().data(),
                        kept.Pixels().size() * sizeof(Color32));
        }
        return stats;
    }
    StillFrame::WorldDrawn(target);
    // Opaque art overwrites whatever lies beneath it, so the clear leaves those pixels alone:
    // the ground alone is nearly half the screen.
    auto& covers = Covers();
    covers.clear();
    for (const Command& c : commands) {
        if (c.sprite != nullptr && c.cover.width > 0) {
            covers.push_back(c.cover);
        }
    }
    render_detail::ClearUncovered(target, clear, covers);
    for (const Command& c : commands) {
        if (c.sprite != nullptr) {
            DrawSprite(target, *c.sprite, c.draw, c.cache);
        } else {
            FillRect(target, c.square, c.colour);
        }
    }
    kept.Drawn(target);
    return stats;
}

RenderStats Renderer::Render(Framebuffer& target, const Camera* camera) {
    // Done before the null check, so the size is passed on even in a frame without a camera.
    Camera::SetTargetSize(target.Width(), target.Height());
    if (!camera) {
        StillFrame::WorldDrawn(target);
        target.Clear({0, 0, 0, 255});
        return {};
    }
    return Render(target, camera->view(), camera->backgroundColor(), Time::time());
}

}  // namespace platform
