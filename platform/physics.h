#pragma once

// 2D physics over Box2D: `Rigidbody2D`, `BoxCollider2D`, `CircleCollider2D` components, layer
// masks, and the `Physics2D` facade (stepping, contact delivery, queries, settings).
//
// One world unit is one metre. Box2D makes no contacts between a kinematic body and a static
// one (nor between two kinematic ones): a body that must sense static colliders (an eraser that
// sweeps behind the player, a probe) is Dynamic with a gravity scale of 0.

#include <limits>
#include <optional>
#include <vector>

#include "platform/frame.h"
#include "platform/math.h"
#include "platform/physics_collider.h"
#include "platform/physics_layer_mask.h"
#include "platform/physics_rigidbody.h"
#include "platform/physics_world.h"

namespace platform {

/// Whether a query sees trigger colliders.
enum class QueryTriggers {
    UseGlobal,  ///< as `Physics2D::queriesHitTriggers()` says (true by default)
    Include,
    Ignore,
};

/// The nearest collider along a ray. The pointers are valid for the current call; keep a
/// `Handle` to hold on to them.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the collider's attached rigidbody, if any
    Vec2 point;
    /// Unit surface normal at `point`; against the ray for a ray that starts inside a collider.
    Vec2 normal;
    float distance = 0.0f;
    /// `distance` over the ray's length (0 for an unbounded ray).
    float fraction = 0.0f;
};

/// The physics service. Everything runs on the game thread; nothing is called back during a
/// Box2D step.
///
/// Stepping: the frame loop runs `FixedStep()` once per 50 Hz fixed step (through a
/// `PhysicsStage` in the `FrameSlot::FixedStep` slot): the transforms moved by game code are
/// pushed into Box2D, the world advances by `Time::fixedDeltaTime()`, dynamic and kinematic
/// bodies are written back into their transforms, and the contacts that began or ended are
/// delivered to components (see `Collider2D`).
///
/// Queries see the transforms as they are now (they push pending moves first, unless
/// `SetAutoSyncTransforms(false)`), include triggers unless told otherwise, and return results
/// in a fixed order so that runs repeat.
class Physics2D {
public:
    static constexpr float kUnbounded = std::numeric_limits<float>::infinity();

    /// One fixed step of `Time::fixedDeltaTime()` and the delivery of its contacts.
    static void FixedStep();
    /// Pushes transforms, advances the world by `dt` seconds, writes bodies back and collects the
    /// contact changes (not delivered yet). `dt` of 0 or less only synchronises.
    static void Step(float dt);
    /// Calls the contact callbacks collected so far, oldest first. Callbacks may create,
    /// disable and destroy objects; contacts that this causes are delivered next time.
    static void DeliverContacts();
    /// Pushes transforms, layers and collider sizes moved by game code into Box2D now.
    static void SyncTransforms();

    static Vec2 gravity();
    /// Default (0, -9.81).
    static void SetGravity(Vec2 gravity);

    /// Which layers meet; all pairs do by default. Symmetric. Existing contacts between layers
    /// that no longer meet end during the next step.
    static void SetLayerCollision(int layerA, int layerB, bool collide);
    static bool GetLayerCollision(int layerA, int layerB);
    /// `SetLayerCollision` with the flag the other way round.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
        SetLayerCollision(layerA, layerB, !ignore);
    }

    /// Whether ray casts and overlap queries see trigger colliders when a query asks for
    /// `QueryTriggers::UseGlobal`; true by default.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// Whether every query first pushes transforms moved by game code into the world (as
    /// `SyncTransforms` does); true by default.
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool sync);

    /// The nearest collider on `layers` hit by the ray from `origin` along `direction`
    /// (normalised here) within `distance`. A ray starting inside a collider hits it at distance
    /// 0. A zero direction or a negative distance hits nothing.
    static std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction,
                                               float distance = kUnbounded,
                                               LayerMask layers = LayerMask::All(),
                                               QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// The collider on `layers` overlapping the circle that is nearest to `center` (0 for those
    /// holding it; ties go to the older collider), or nullptr.
    static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask layers = LayerMask::All(),
                                     QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Every collider on `layers` overlapping the circle, nearest first, ties oldest first.
    static std::vector<Collider2D*> OverlapCircleAll(
        Vec2 center, float radius, LayerMask layers = LayerMask::All(),
        QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// The oldest collider on `layers` holding `point`, or nullptr.
    static Collider2D* OverlapPoint(Vec2 point, LayerMask layers = LayerMask::All(),
                                    QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Every collider on `layers` holding `point`, oldest first.
    static std::vector<Collider2D*> OverlapPointAll(
        Vec2 point, LayerMask layers = LayerMask::All(),
        QueryTriggers triggers = QueryTriggers::UseGlobal);

    /// Registers the engine's physics stage in `FrameSlot::FixedStep` (again after a runtime
    /// reset). The app can instead keep its own `PhysicsStage`.
    static void InstallFrameStage();

    /// A fresh world: default gravity, every layer pair meeting, triggers hit by queries, no
    /// pending contacts, layer names back to "Default" only. Colliders and rigidbodies that
    /// still exist are rebuilt in the new world.
    static void ResetForTests();

    /// The world underneath, for engine code and tests.
    static PhysicsWorld& world();
};

/// The frame stage that runs `Physics2D::FixedStep()`; joins `FrameSlot::FixedStep` while it
/// exists.
class PhysicsStage final : public FrameStage {
public:
    PhysicsStage() : FrameStage(FrameSlot::FixedStep) {}
    void Run() override { Physics2D::FixedStep(); }
};

}  // namespace platform
