#pragma once

#include <string>

#include "core/runtime_test_env.h"
#include "platform/application.h"
#include "platform/sprites.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace ui::testing {

/// A fresh runtime with tweens, the assets folder of the source tree, and a phone screen.
class MenuEnv : public core::testing::RuntimeEnv {
public:
    MenuEnv() {
        platform::Sprites::SetRoot(TILERUN_SOURCE_DIR "/assets");
        platform::Screen::SetSize(1080, 1920);
        platform::UiScreen::SetFramebufferSize({360, 640});
        platform::Time::SetTimeScale(1.0f);
    }
    ~MenuEnv() { platform::Time::SetTimeScale(1.0f); }

    /// Runs enough frames for any menu or popup animation to finish (two seconds).
    void Settle() { Frames(120); }
};

/// The object at `path` below `root` ("Container/Title"), or nullptr.
inline platform::GameObject* Child(platform::GameObject& root, const std::string& path) {
    return root.transform().Find(path);
}

}  // namespace ui::testing
