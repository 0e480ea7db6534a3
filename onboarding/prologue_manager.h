#pragma once

#include <string>

#include "core/scene_name.h"
#include "platform/objects.h"
#include "platform/subscription.h"
#include "platform/ui.h"

namespace onboarding {

/// The first launch's introduction: shows the prologue while the tutorial prepares in the
/// background, and hands over to it when the player confirms. The flag is saved at once on
/// confirmation, so a crash right after never repeats the prologue, and one closed during it
/// shows it again.
class PrologueManager final : public platform::Component {
public:
    /// Where the prologue hands over to.
    std::string nextScene{core::SceneName::Tutorial};
    /// Game-time seconds before the background load starts.
    float loadDelay = 0.2f;
    /// Under `--autoplay`, seconds the prologue stays on screen before the bot confirms.
    float autoplayDelay = 1.0f;

    platform::Handle<platform::GameObject> prologueContent;
    platform::Handle<platform::Button> confirmButton;

    /// Activates the content and starts preparing the next scene.
    void ShowPrologue();
    /// The confirm button's action: refused (with a warning) until the next scene is ready;
    /// if its background load failed, loads it directly instead.
    void LoadNextScene();

    bool isShown() const { return shown_; }
    bool isSceneReady() const { return sceneReady_; }
    bool loadFailed() const { return loadFailed_; }
    bool isLeaving() const { return leaving_; }

    void Update() override;
    void OnDestroy() override;

private:
    platform::Routine PrepareNextScene();

    platform::Subscription confirmClicked_;
    bool shown_ = false;
    bool sceneReady_ = false;
    bool loadFailed_ = false;
    bool leaving_ = false;
    float shownFor_ = 0.0f;
};

}  // namespace onboarding
