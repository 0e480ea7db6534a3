/*
 * Adds the picture's tilt and the currency icon to the shared popup configuration.
 */
#include "ui/purchase_popup.h"

namespace ui {

void PurchasePopup::ConfigurePurchase(const PopupConfig& config,
                                      const platform::Sprite* currencySprite) {
    Configure(config);
    if (platform::Image* image = topImage.Get()) {
        const bool tilt = config.topImage != nullptr && config.applyTilt;
        // Written without a tilt too, so the picture then stands upright.
        image->transform().SetLocalRotation(tilt ? config.tiltAngle : 0.0f);
    }
    if (platform::Image* icon = currencyIcon.Get()) {
        icon->SetSprite(currencySprite);
    }
}

}  // namespace ui
