// One fixed physics step (0.02 s) of 200 awake dynamic boxes stacked on a ground (20 stacks of
// 10, 200 touching pairs). Goal: median at most 0.4 ms on one core, release build.
//
// Measured 2026-12-23, release build pinned to one core of a 15-core AMD EPYC virtual machine,
// Box2D 2.4.1 from Debian, 8 velocity and 3 position iterations:
//   BM_WorldStep200Boxes        median 172 us (the Box2D world alone)
//   BM_FixedStep200BoxObjects   median 184 us (game objects: sync in, step, write back, deliver)
#include <benchmark/benchmark.h>

#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/physics_world.h"

namespace {

using platform::BodyType;
using platform::PhysicsWorld;

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr float kStep = 0.02f;

void BuildStacks(PhysicsWorld& world) {
    const auto ground = world.CreateBody({.type = BodyType::Static, .position = {0, -0.5f}});
    world.CreateShape(ground, {.size = {kColumns * 2.0f + 4.0f, 1.0f}});
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const float x = (column - kColumns / 2) * 2.0f;
            const auto body = world.CreateBody({.type = BodyType::Dynamic,
                                                .position = {x, 0.5f + row * 1.02f},
                                                .allowSleep = false});
            world.CreateShape(body, {.size = {1.0f, 1.0f}});
        }
    }
    // Let the stacks settle so that the timed steps measure resting contact, not the fall.
    for (int i = 0; i < 100; ++i) {
        world.Step(kStep);
    }
}

void BM_WorldStep200Boxes(benchmark::State& state) {
    PhysicsWorld world;
    BuildStacks(world);
    std::vector<platform::ContactEvent> events;
    for (auto _ : state) {
        world.Step(kStep);
        world.TakeContacts(events);
        events.clear();
    }
    state.counters["touching"] = static_cast<double>(world.TouchingCount());
}
BENCHMARK(BM_WorldStep200Boxes)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same scene as game objects: each step also pushes moved transforms into Box2D, writes the
// 200 bodies back into their transforms and delivers contacts.
void BM_FixedStep200BoxObjects(benchmark::State& state) {
    using namespace platform;
    ResetRuntime();
    Physics2D::ResetForTests();
    GameObject& ground = GameObject::Create("ground");
    ground.transform().SetPosition({0, -0.5f});
    ground.AddComponent<BoxCollider2D>(BoxColliderDef{.size = {kColumns * 2.0f + 4.0f, 1.0f}});
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            GameObject& box = GameObject::Create("box");
            box.transform().SetPosition({(column - kColumns / 2) * 2.0f, 0.5f + row * 1.02f});
            box.AddComponent<Rigidbody2D>(RigidbodyDef{.allowSleep = false});
            box.AddComponent<BoxCollider2D>();
        }
    }
    for (int i = 0; i < 100; ++i) {
        Physics2D::Step(kStep);
        Physics2D::DeliverContacts();
    }
    for (auto _ : state) {
        Physics2D::Step(kStep);
        Physics2D::DeliverContacts();
    }
    state.counters["touching"] = static_cast<double>(Physics2D::world().TouchingCount());
    ResetRuntime();
    Physics2D::ResetForTests();
}
BENCHMARK(BM_FixedStep200BoxObjects)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
