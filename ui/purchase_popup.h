#pragma once

#include "platform/sprite_sheet.h"
#include "ui/popup.h"

namespace ui {

/// A purchase confirmation: the item's picture, tilted, and the currency's icon beside the
/// price on the primary button.
class PurchasePopup final : public Popup {
public:
    platform::Handle<platform::Image> currencyIcon;

    void ConfigurePurchase(const PopupConfig& config, const platform::Sprite* currencySprite);
};

}  // namespace ui
