/*
 * Fades a text's alpha through routines. StartFade replaces the running Sequence, which waits,
 * awaits FadeTo up to 1, holds, then awaits FadeTo down to 0.
 */
#include "ui/text_fader.h"

#include <algorithm>
#include <utility>

#include "platform/time.h"

namespace ui {

void TextFader::Awake() {
    if (!meshPro) {
        meshPro = platform::Handle(GetComponent<platform::Text>());
    }
}

void TextFader::SetText(std::string text) {
    if (platform::Text* label = meshPro.Get()) {
        label->SetText(std::move(text));
    }
}

void TextFader::StartFade() {
    StopRoutine(running_);
    running_ = StartRoutine(Sequence());
}

platform::Routine TextFader::Sequence() {
    co_await platform::WaitForSeconds{initDuration};
    co_await FadeTo(1.0f, fadeDuration);
    co_await platform::WaitForSeconds{haltDuration};
    co_await FadeTo(0.0f, fadeDuration);
}

platform::Routine TextFader::FadeTo(float target, float duration) {
    platform::Text* label = meshPro.Get();
    if (label == nullptr) {
        co_return;
    }
    const platform::Color start = label->color();
    platform::Color end = start;
    end.a = target;
    float elapsed = 0.0f;
    // The first step comes before any wait: going from alpha 0 to 1 over 1 s, a first frame of
    // 0.25 s shows 0.25 at once.
    while (duration > 0.0f) {
        elapsed += platform::Time::deltaTime();
        if (elapsed >= duration) {
            break;
        }
        label->SetColor(
            platform::Color::Lerp(start, end, std::clamp(elapsed / duration, 0.0f, 1.0f)));
        co_await platform::NextFrame{};
        // The text may go away while the routine waits, so the handle is read again before each
        // use.
        label = meshPro.Get();
        if (label == nullptr) {
            co_return;
        }
    }
    label->SetColor(end);
}

}  // namespace ui
