/*
 * Shows the current biome's display name through a text fader on each onStepIntoBiome event,
 * listening only between OnEnable and OnDisable.
 */
#include "ui/biome_title_handler.h"

#include "core/events.h"
#include "world/ld.h"

namespace ui {

void BiomeTitleHandler::OnEnable() {
    onStepIntoBiome_ =
        core::Events::onStepIntoBiome.Subscribe(*this, &BiomeTitleHandler::DisplayTitle);
}

void BiomeTitleHandler::OnDisable() {
    onStepIntoBiome_.Reset();
}

void BiomeTitleHandler::DisplayTitle() {
    TextFader* fader = textFader.Get();
    if (fader == nullptr) {
        return;
    }
    // Without a biome the fader keeps its earlier text, and the fade still starts.
    if (world::LD::biome) {
        fader->SetText(world::LD::biome->displayName);
    }
    fader->StartFade();
}

}  // namespace ui
