#pragma once

#include <string>
#include <string_view>

#include "platform/objects.h"
#include "platform/ui.h"

namespace platform {

/// The full-screen panel a show of the local provider opens: plainly a local test
/// advertisement, never made to look like a real one. It counts down in real time (it plays
/// while the game is paused) and its close button ends the show: after the countdown the reward
/// is earned, before it the show counts as skipped.
class TestAdPanel final : public Component {
public:
    /// Object names tests and scripts tap.
    static constexpr std::string_view kObjectName = "TestAdvertisement";
    static constexpr std::string_view kCloseButtonName = "TestAdCloseButton";

    /// Builds the panel over everything else, kept across scene loads until it closes.
    static TestAdPanel& Open(std::string_view adUnitId, float seconds);

    /// The countdown has run out: closing now completes the show.
    bool finished() const { return remaining_ <= 0.0f; }
    float remaining() const { return remaining_; }

    void Update() override;

private:
    void Build(std::string_view adUnitId);
    void Refresh();

    float remaining_ = 0.0f;
    Handle<Text> countdown_;
    Handle<Text> status_;
    Handle<Text> closeLabel_;
    Handle<Image> closeFace_;
    Handle<RectTransform> progress_;
};

}  // namespace platform
