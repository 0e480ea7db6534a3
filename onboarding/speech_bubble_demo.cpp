/*
 * Picks a random line for each bubble and hands it to the bubble manager, on a biome event while
 * enabled or on a key press read in `Update`. Both ways end in `ShowRandomLines`, which checks
 * `demoMode` itself because the event reaches it directly.
 */
#include "onboarding/speech_bubble_demo.h"

#include "core/events.h"
#include "platform/input.h"
#include "platform/random.h"

namespace onboarding {

std::optional<std::string> SpeechBubbleDemo::PickLine(std::span<const std::string> lines) {
    // Checked first, because an empty list has no index to draw.
    if (lines.empty()) {
        return std::nullopt;
    }
    return lines[static_cast<std::size_t>(
        platform::Random::Range(0, static_cast<int>(lines.size())))];
}

void SpeechBubbleDemo::ShowRandomLines() {
    SpeechBubbleManager* manager = speechBubbleManager.Get();
    if (!demoMode || manager == nullptr) {
        return;
    }
    if (std::optional<std::string> line = PickLine(miniBubbleTexts)) {
        manager->ShowMiniBubble(std::move(*line));
    }
    if (std::optional<std::string> line = PickLine(monoBubbleTexts)) {
        manager->ShowMonoBubble(std::move(*line));
    }
}

void SpeechBubbleDemo::OnEnable() {
    onStepIntoBiome_ =
        core::Events::onStepIntoBiome.Subscribe(*this, &SpeechBubbleDemo::ShowRandomLines);
}

void SpeechBubbleDemo::OnDisable() {
    onStepIntoBiome_.Reset();
}

void SpeechBubbleDemo::Update() {
    if (demoMode && platform::Input::KeyPressed(platform::Key::K)) {
        ShowRandomLines();
    }
}

}  // namespace onboarding
