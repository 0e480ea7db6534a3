#pragma once

namespace samples {

/// Registers the "WidgetGallery" scene: one screen with every interface widget (texts, images
/// and fills, buttons, toggles in a group, sliders, a scroll list, layout groups), a few tweens,
/// a bobbing badge, and a guided-step overlay with a highlight pulse that comes and goes.
void RegisterWidgetGallerySample();

}  // namespace samples
