#pragma once

#include <string>

#include "platform/objects.h"
#include "platform/routines.h"
#include "platform/ui_graphics.h"

namespace ui {

/// Fades a title in and out on game time: wait, fade in, hold, fade out.
class TextFader final : public platform::Component {
public:
    /// The text faded; the Text on the same object when not set.
    platform::Handle<platform::Text> meshPro;
    float initDuration = 1.0f;
    float fadeDuration = 1.0f;
    float haltDuration = 1.0f;

    void SetText(std::string text);
    /// Starts the sequence again from the start (a running one stops).
    void StartFade();
    bool IsFading() const { return IsRoutineRunning(running_); }

    /// Moves the text's alpha from what it is now to `target` over `duration` seconds of game
    /// time, keeping red, green and blue; a duration of 0 or below sets it at once.
    platform::Routine FadeTo(float target, float duration);

    void Awake() override;

private:
    platform::Routine Sequence();

    platform::RoutineHandle running_;
};

}  // namespace ui
