#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "contact_probe.h"
#include "platform/frame.h"
#include "platform/objects.h"
#include "platform/physics.h"

namespace physics_test {

using platform::BodyType;
using platform::BoxCollider2D;
using platform::CircleCollider2D;
using platform::GameObject;
using platform::Physics2D;
using platform::Rigidbody2D;
using platform::Vec2;

/// A fresh runtime and physics world per test, and helpers that build small scenes.
class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Physics2D::ResetForTests();
        Journal().clear();
    }
    void TearDown() override {
        platform::ResetRuntime();
        Physics2D::ResetForTests();
    }

    /// An object with a probe, a box collider and, unless `type` is null, a rigidbody.
    static GameObject& Box(const std::string& name, Vec2 position, Vec2 size,
                           std::optional<BodyType> type, bool trigger = false,
                           float gravityScale = 1.0f, int layer = 0) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        object.AddComponent<ContactProbe>();
        if (type) {
            object.AddComponent<Rigidbody2D>(
                platform::RigidbodyDef{.type = *type, .gravityScale = gravityScale});
        }
        object.AddComponent<BoxCollider2D>(
            platform::BoxColliderDef{.size = size, .isTrigger = trigger});
        return object;
    }

    /// One fixed step and its delivery, as the frame loop runs it.
    static void Step() { Physics2D::FixedStep(); }

    /// Ends the frame, so that pending destroys are swept.
    static void EndFrame() { platform::FrameLoop::Frame(0.0f); }

    static std::vector<std::string> TakeJournal() {
        std::vector<std::string> out;
        out.swap(Journal());
        return out;
    }

    platform::ScopedRuntime runtime_;
};

}  // namespace physics_test
