#pragma once

#include "platform/objects.h"
#include "platform/subscription.h"
#include "ui/text_fader.h"

namespace ui {

/// Fades the biome's name in and out each time play enters a biome.
class BiomeTitleHandler final : public platform::Component {
public:
    platform::Handle<TextFader> textFader;

    void DisplayTitle();

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Subscription onStepIntoBiome_;
};

}  // namespace ui
