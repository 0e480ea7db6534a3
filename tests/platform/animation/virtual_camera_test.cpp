/*
 * Checks how a camera brain picks among virtual cameras and how the chosen view reaches the real
 * camera. Each test creates virtual cameras with a position, priority and size, advances whole
 * frames, and reads the result from the main camera. The tests cover choice by priority, blending,
 * following with damping, stage hooks, impulses and the update notification. Impulses are shared
 * by all tests, so the fixture clears them before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cameras.h"
#include "platform/frame.h"
#include "platform/objects.h"
#include "platform/virtual_cameras.h"

namespace platform {
namespace {

class VirtualCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        CameraImpulses::Clear();
        GameObject& main = GameObject::Create("Main Camera");
        camera_ = &main.AddComponent<Camera>();
        brain_ = &main.AddComponent<CameraBrain>();
        // With no blend time a change of camera shows in full after one frame. Tests about
        // blending set their own time.
        brain_->SetDefaultBlend(0.0f);
    }
    void TearDown() override { CameraImpulses::Clear(); }

    // The order of calls matters when priorities are equal, since the camera enabled last wins.
    // The component belongs to its game object, so the returned reference is valid only until that
    // object is destroyed.
    VirtualCamera& MakeVcam(const char* name, Vec2 at, int priority, float size = 10.0f) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        auto& vcam = go.AddComponent<VirtualCamera>();
        vcam.SetPriority(priority);
        vcam.SetOrthographicSize(size);
        return vcam;
    }
    Vec2 CameraPosition() const { return camera_->transform().position(); }
    // The default step is 0.1 s, so ten frames make one second.
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) {
            FrameLoop::Frame(dt);
        }
    }

    ScopedRuntime runtime_;
    VirtualCameraStage stage_;
    Camera* camera_ = nullptr;
    CameraBrain* brain_ = nullptr;
};

TEST_F(VirtualCameraTest, HighestPriorityLiveCameraDrivesTheMainCamera) {
    VirtualCamera& normal = MakeVcam("normal", {0, 0}, 10, 10.0f);
    VirtualCamera& chase = MakeVcam("chase", {20, 5}, 9, 6.0f);
    Frames(1);
    EXPECT_EQ(brain_->activeVirtualCamera(), &normal);
    EXPECT_EQ(CameraPosition(), (Vec2{0, 0}));
    EXPECT_TRUE(normal.IsLive());
    EXPECT_FALSE(chase.IsLive());

    // Raises the priority from 9 to 11, above the 10 of the normal camera.
    chase.SetPriority(normal.priority() + 1);
    Frames(1);
    EXPECT_EQ(brain_->activeVirtualCamera(), &chase);
    EXPECT_EQ(CameraPosition(), (Vec2{20, 5}));
    EXPECT_FLOAT_EQ(camera_->orthographicSize(), 6.0f);

    chase.gameObject().SetActive(false);  // a disabled camera is never chosen
    Frames(1);
    EXPECT_EQ(brain_->activeVirtualCamera(), &normal);
}

TEST_F(VirtualCameraTest, EqualPrioritiesFavourTheCameraEnabledLast) {
    MakeVcam("first", {1, 0}, 10);
    VirtualCamera& second = MakeVcam("second", {2, 0}, 10);
    Frames(1);
    EXPECT_EQ(brain_->activeVirtualCamera(), &second);
}

TEST_F(VirtualCameraTest, BlendIsHalfwayAtHalfTheBlendTime) {
    brain_->SetDefaultBlend(1.0f);
    VirtualCamera& a = MakeVcam("a", {0, 0}, 10, 10.0f);
    VirtualCamera& b = MakeVcam("b", {10, -4}, 5, 6.0f);
    Frames(1);
    EXPECT_EQ(CameraPosition(), (Vec2{0, 0})) << "the first choice cuts";
    b.SetPriority(a.priority() + 1);
    // Halfway, each value is the mean of both views: x (0 + 10) / 2 = 5, y (0 - 4) / 2 = -2, size
    // (10 + 6) / 2 = 8.
    Frames(5);  // 0.5 s into the blend
    EXPECT_TRUE(brain_->isBlending());
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(CameraPosition().y, -2.0f, 1e-3f);
    EXPECT_NEAR(camera_->orthographicSize(), 8.0f, 1e-3f);
    Frames(2);  // eased: past halfway it speeds up, then slows into the target
    // A linear blend would be at exactly 7 after 0.7 s, so a larger value shows the easing.
    EXPECT_GT(CameraPosition().x, 7.0f);
    Frames(3);
    EXPECT_FALSE(brain_->isBlending());
    EXPECT_EQ(CameraPosition(), (Vec2{10, -4}));
}

TEST_F(VirtualCameraTest, BlendFromACameraThatWentAwayStartsFromTheLastView) {
    brain_->SetDefaultBlend(1.0f);
    VirtualCamera& a = MakeVcam("a", {4, 0}, 20);
    MakeVcam("b", {0, 0}, 10);
    Frames(1);
    // Destruction waits for the end of the next frame, so that frame still shows this camera and
    // the blend starts in the one after it.
    Destroy(a.gameObject());
    Frames(1);  // destroyed at the end of this frame
    // Half of the one-second blend from the last view at x = 4 to the new camera at x = 0 gives 2.
    Frames(5);
    EXPECT_NEAR(CameraPosition().x, 2.0f, 1e-3f);
}

TEST_F(VirtualCameraTest, FollowWithOffsetSnapsFirstThenDamps) {
    GameObject& player = GameObject::Create("player");
    player.transform().SetPosition({3, 1});
    VirtualCamera& vcam = MakeVcam("follow", {0, 0}, 10);
    vcam.SetFollow(&player.transform());
    vcam.SetFollowOffset({2, 0});
    vcam.SetDamping({0.5f, 0.0f});
    // The first frame ignores damping and goes straight to the target plus offset: (3 + 2, 1).
    Frames(1);
    EXPECT_EQ(CameraPosition(), (Vec2{5, 1}));
    player.transform().SetPosition({4, 2});
    // The wanted x is now 4 + 2 = 6, a gap of 1 from the current 5. Damping closes about 0.18 of
    // it in this frame, while y jumps to 2 at once.
    Frames(1);
    // x closes 1 - e^(-0.1/0.5) of the gap; y has no damping.
    EXPECT_NEAR(CameraPosition().x, 5.0f + 1.0f * (1.0f - std::exp(-0.2f)), 1e-4f);
    EXPECT_EQ(CameraPosition().y, 2.0f);
    // The camera must drop its target when the followed object is gone, and report null instead of
    // a stale pointer.
    Destroy(player);
    Frames(2);
    EXPECT_EQ(vcam.follow(), nullptr);
}

TEST_F(VirtualCameraTest, StageHooksRunInOrderAndCanPinAnAxis) {
    VirtualCamera& vcam = MakeVcam("locked", {3, 7}, 10);
    std::vector<CameraStage> stages;
    ListenerId logger = vcam.AddStageHook(
        [&](VirtualCamera&, CameraStage stage, CameraState&, float) { stages.push_back(stage); });
    vcam.AddStageHook([](VirtualCamera&, CameraStage stage, CameraState& state, float) {
        // Finalize comes after Noise, so a value written here is not shaken any more. Pinning y in
        // an earlier stage would let the impulse move it.
        if (stage == CameraStage::Finalize) {
            state.position.y = 1.5f;
        }
    });
    // Lasts far longer than the test, so a shake is active while the axis is pinned.
    CameraImpulses::Generate({.amplitude = 1.0f, .duration = 5.0f});
    Frames(1);
    EXPECT_EQ(stages, (std::vector<CameraStage>{CameraStage::Body, CameraStage::Aim,
                                                CameraStage::Noise, CameraStage::Finalize}));
    EXPECT_EQ(static_cast<int>(CameraStage::Finalize), 3);
    EXPECT_EQ(CameraPosition().y, 1.5f) << "pinned after the shake";
    vcam.RemoveStageHook(logger);
    Frames(1);
    // Still the four entries of the first frame: the removed logger is not called in the second.
    EXPECT_EQ(stages.size(), 4u);
}

TEST_F(VirtualCameraTest, HookMayRemoveItselfWhileRunning) {
    VirtualCamera& vcam = MakeVcam("v", {0, 0}, 10);
    int runs = 0;
    ListenerId self = 0;
    // Captured by reference, because the id is known only after AddStageHook returns; the hook
    // first runs later, during a frame. Three frames of four stages would call it twelve times if
    // the removal did not take effect at once.
    self = vcam.AddStageHook([&](VirtualCamera& camera, CameraStage, CameraState&, float) {
        ++runs;
        camera.RemoveStageHook(self);
    });
    Frames(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(VirtualCameraTest, ImpulseShakesOnTopAndDiesOut) {
    MakeVcam("v", {10, 10}, 10);
    Frames(1);
    CameraImpulses::Generate(
        {.amplitude = 0.5f, .frequency = 3.0f, .decay = 1.0f, .duration = 0.5f});
    float maxOffset = 0.0f;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        maxOffset = std::max(maxOffset, Vec2::Distance(CameraPosition(), {10, 10}));
        // The distance may not exceed the amplitude of 0.5, with a tenth of margin, in any frame.
        EXPECT_LE(Vec2::Distance(CameraPosition(), {10, 10}), 0.5f * 1.1f);
    }
    EXPECT_GT(maxOffset, 0.05f);
    // Brings the time to 0.7 s, past the 0.5 s duration. The camera must be back exactly at its
    // place, so shakes leave no offset behind.
    Frames(2);
    EXPECT_EQ(CameraImpulses::activeCount(), 0);
    EXPECT_EQ(CameraPosition(), (Vec2{10, 10}));
}

TEST_F(VirtualCameraTest, CameraUpdatedNotificationNamesTheBrain) {
    MakeVcam("v", {1, 2}, 10);
    int updates = 0;
    ListenerId id = CameraBrain::cameraUpdated().Add([&](CameraBrain& brain) {
        ++updates;
        EXPECT_EQ(brain.outputCamera(), camera_);
    });
    Frames(2);
    // The notification is static and outlives this test, while the listener holds references to
    // its locals, so it has to be removed here.
    CameraBrain::cameraUpdated().Remove(id);
    EXPECT_EQ(updates, 2);
}

}  // namespace
}  // namespace platform
