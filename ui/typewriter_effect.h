#pragma once

#include <string>

#include "platform/objects.h"
#include "platform/routines.h"
#include "platform/ui_graphics.h"

namespace ui {

/// Types a text out character by character on game time.
class TypewriterEffect final : public platform::Component {
public:
    /// Characters a second; 0 or below shows the whole text at once.
    float charactersPerSecond = 30.0f;
    /// The text typed into; the Text on the same object when not set.
    platform::Handle<platform::Text> textComponent;

    /// Stops a typing in progress and types `fullText` from an empty text: the first character
    /// at once, then one every 1 / `charactersPerSecond` seconds (several in one frame if the
    /// frame is long).
    void Type(std::string fullText);
    /// Stops the typing and shows `fullText` whole.
    void SkipToEnd(const std::string& fullText);
    bool IsTyping() const { return IsRoutineRunning(running_); }

    void Awake() override;

private:
    platform::Routine Typing(std::string fullText);
    void Show(std::string text);

    platform::RoutineHandle running_;
};

}  // namespace ui
