/*
 * Puts camera components into small scenes, runs the frame loop by hand and compares the resulting
 * positions with exact values. In the rig tests, virtual cameras compete by priority, the brain on
 * the main camera takes up the winner's position, and other components pin or copy that result.
 * Position checks there come after a frame, because the result has to pass through this chain
 * first. The shake tests watch a local position instead and require it to return exactly to where
 * it began.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_settings.h"
#include "platform/cameras.h"
#include "platform/frame.h"
#include "platform/objects.h"
#include "platform/random.h"
#include "platform/virtual_cameras.h"
#include "world/camera_axis_locker.h"
#include "world/camera_blender.h"
#include "world/camera_control.h"
#include "world/camera_shake.h"
#include "world/camera_sync.h"

namespace world {
namespace {

using platform::GameObject;
using platform::Vec2;

// Runs n frames of fixed length, so a duration in seconds becomes a known frame count: 60 frames
// at the default dt make one second.
void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) {
        platform::FrameLoop::Frame(dt);
    }
}

TEST(CameraControlTest, FollowsXAlwaysAndYOnlyWhenTracking) {
    platform::ScopedRuntime runtime;
    GameObject& player = GameObject::Create("Player");
    GameObject& camera = GameObject::Create("Camera");
    camera.transform().SetPosition({0.0f, 7.0f});
    auto& control = camera.AddComponent<CameraControl>();
    control.player = player.handle();
    control.offset = {2.0f, 1.5f};
    player.transform().SetPosition({10.0f, 3.0f});
    Frames(1);
    // x is 10 + 2 = 12, while y keeps the camera's own 7. The offset's 1.5 counts only once trackY
    // is set, which then gives 3 + 1.5 = 4.5.
    EXPECT_EQ(camera.transform().position(), (Vec2{12.0f, 7.0f}));
    control.trackY = true;
    Frames(1);
    EXPECT_EQ(camera.transform().position(), (Vec2{12.0f, 4.5f}));
}

class CameraRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::CameraImpulses::Clear();
        GameObject& main = GameObject::Create("Main Camera");
        main.AddComponent<platform::Camera>();
        brain = &main.AddComponent<platform::CameraBrain>();
        // With a blend time of 0 a new view takes over within one frame, which the checks after
        // Frames(1) depend on.
        brain->SetDefaultBlend(0.0f);
        mainCamera = &main;
    }
    platform::VirtualCamera& MakeVcam(const char* name, Vec2 at, int priority) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(at);
        auto& vcam = object.AddComponent<platform::VirtualCamera>();
        vcam.SetPriority(priority);
        return vcam;
    }

    // Declared before the stage, so it is built first and destroyed last. The raw pointers below
    // are borrowed from objects made in SetUp.
    platform::ScopedRuntime runtime;
    platform::VirtualCameraStage stage;
    platform::CameraBrain* brain = nullptr;
    GameObject* mainCamera = nullptr;
};

TEST_F(CameraRigTest, TogglePriorityHandsTheViewOverAndBack) {
    auto& normal = MakeVcam("Normal", {0, 0}, 10);
    auto& chase = MakeVcam("Chase", {5, 0}, 3);
    auto& blender = GameObject::Create("Troll").AddComponent<CameraBlender>();
    blender.vCam1 = platform::Handle<platform::VirtualCamera>(&normal);
    blender.vCam2 = platform::Handle<platform::VirtualCamera>(&chase);
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &normal);

    // Switching on lifts Chase to 11, one above Normal's 10. Switching off sets it to 9, one
    // below, and does not bring back the 3 it was created with.
    blender.TogglePriority();
    EXPECT_TRUE(blender.isOn());
    EXPECT_EQ(chase.priority(), 11);
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &chase);

    blender.TogglePriority();
    EXPECT_FALSE(blender.isOn());
    EXPECT_EQ(chase.priority(), 9);
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &normal);
}

TEST_F(CameraRigTest, AxisLockerPinsOnlyTheLockedAxis) {
    GameObject& target = GameObject::Create("Target");
    target.transform().SetPosition({4.0f, 9.0f});
    auto& vcam = MakeVcam("Follow", {0, 0}, 10);
    vcam.SetFollow(&target.transform());
    auto& locker = vcam.gameObject().AddComponent<CameraAxisLocker>();
    locker.lockYAxis = true;
    locker.positionY = -1.0f;
    Frames(1);
    EXPECT_EQ(mainCamera->transform().position(), (Vec2{4.0f, -1.0f}));

    // The pin lasts only while the locker is enabled: one frame later y is the target's 9 again,
    // not the -1 it was held at.
    locker.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(mainCamera->transform().position(), (Vec2{4.0f, 9.0f}));
}

TEST_F(CameraRigTest, SyncMovesTheSecondCameraToTheMainOne) {
    MakeVcam("Follow", {3, 2}, 10);
    GameObject& second = GameObject::Create("Overlay Camera");
    auto& sync = GameObject::Create("Sync").AddComponent<CameraSync>();
    sync.mainCamera = mainCamera->handle();
    sync.secondCamera = second.handle();
    Frames(1);
    EXPECT_EQ(second.transform().position(), (Vec2{3.0f, 2.0f}));
    sync.SetEnabled(false);
    // Priority 20 beats 10, so the main camera leaves for (8, 8). The second camera staying at (3,
    // 2) shows that a disabled sync copies nothing.
    MakeVcam("Other", {8, 8}, 20);
    Frames(1);
    EXPECT_EQ(second.transform().position(), (Vec2{3.0f, 2.0f}));
}

class CameraShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Random::SetSeed(11);
        GameObject& rig = GameObject::Create("Rig");
        // The parent stands away from the origin and the pivot has a local position other than
        // zero, so restoring a world position or plain zero would fail the tests.
        rig.transform().SetPosition({50.0f, 5.0f});
        GameObject& pivot = GameObject::Create("Shake Pivot", &rig.transform());
        pivot.transform().SetLocalPosition({0.25f, -0.5f});
        shake = &pivot.AddComponent<CameraShake>();
        object = &pivot;
    }
    platform::ScopedRuntime runtime;
    CameraShake* shake = nullptr;
    GameObject* object = nullptr;
};

TEST_F(CameraShakeTest, StaysWithinItsMagnitudeAndRestoresThePosition) {
    shake->Shake(0.5f, 0.3f, 0.1f, 2);
    bool moved = false;
    // 40 frames last about 0.67 seconds, longer than the 0.5 second shake; the cap makes an
    // endless shake fail rather than hang.
    for (int i = 0; i < 40 && shake->isShaking(); ++i) {
        const Vec2 local = object->transform().localPosition();
        EXPECT_LE(std::fabs(local.x), 0.3f);
        // The first sample is taken before a frame has run. The resting y of -0.5 would break this
        // limit, so Shake itself must already have moved the object, and the limits are measured
        // from the local origin, not from the resting place.
        EXPECT_LE(std::fabs(local.y), 0.1f);
        moved = moved || local != Vec2{0.25f, -0.5f};
        Frames(1);
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_EQ(object->transform().localPosition(), (Vec2{0.25f, -0.5f}));
}

TEST_F(CameraShakeTest, FrequencyIsHeldToOneToTwelveSoTheShakeStillEnds) {
    // Two values lie below the permitted range and one above it. One second of frames is ample for
    // a 0.2 second shake.
    for (int frequency : {0, -3, 40}) {
        shake->Shake(0.2f, 0.2f, 0.2f, frequency);
        Frames(60);
        EXPECT_FALSE(shake->isShaking()) << frequency;
        EXPECT_EQ(object->transform().localPosition(), (Vec2{0.25f, -0.5f})) << frequency;
    }
}

TEST_F(CameraShakeTest, DisablingMidShakePutsTheObjectBack) {
    shake->Shake(2.0f, 0.5f, 0.5f, 1);
    Frames(3);
    // Only 3 frames of a 2 second shake have passed, and no frame follows, so the position must be
    // restored within this call.
    shake->SetEnabled(false);
    EXPECT_EQ(object->transform().localPosition(), (Vec2{0.25f, -0.5f}));
}

}  // namespace
}  // namespace world
