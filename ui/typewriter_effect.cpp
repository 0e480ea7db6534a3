#include "ui/typewriter_effect.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/time.h"

namespace ui {
namespace {

// Byte offsets where each UTF-8 character ends, so that a character is never cut in half.
std::vector<std::size_t> CharacterEnds(const std::string& text) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continues =
            i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0u) == 0x80u;
        if (!continues) {
            ends.push_back(i + 1);
        }
    }
    return ends;
}

}  // namespace

void TypewriterEffect::Awake() {
    if (!textComponent) {
        textComponent = platform::Handle(GetComponent<platform::Text>());
    }
}

void TypewriterEffect::Type(std::string fullText) {
    StopRoutine(running_);
    running_ = {};
    if (!(charactersPerSecond > 0.0f)) {
        // A rate of 0 would never type the second character.
        Show(std::move(fullText));
        return;
    }
    running_ = StartRoutine(Typing(std::move(fullText)));
}

void TypewriterEffect::SkipToEnd(const std::string& fullText) {
    StopRoutine(running_);
    running_ = {};
    Show(fullText);
}

void TypewriterEffect::Show(std::string text) {
    if (platform::Text* label = textComponent.Get()) {
        label->SetText(std::move(text));
    }
}

platform::Routine TypewriterEffect::Typing(std::string fullText) {
    const std::vector<std::size_t> ends = CharacterEnds(fullText);
    if (ends.empty()) {
        Show({});
        co_return;
    }
    float elapsed = 0.0f;
    std::size_t shown = 0;
    while (true) {
        // Character k (from 0) is due k / rate seconds after the start; the small allowance
        // keeps a sum of frame times from landing a hair short of a due time.
        const double due = std::floor(static_cast<double>(elapsed) * charactersPerSecond + 1e-4);
        const std::size_t count =
            std::min(ends.size(), static_cast<std::size_t>(std::max(0.0, due)) + 1);
        if (count != shown) {
            shown = count;
            Show(fullText.substr(0, ends[shown - 1]));
        }
        if (shown == ends.size()) {
            co_return;
        }
        co_await platform::NextFrame{};
        elapsed += platform::Time::deltaTime();
    }
}

}  // namespace ui
