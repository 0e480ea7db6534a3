#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/ui.h"
#include "ui/popup.h"
#include "ui/purchase_popup.h"

namespace ui {

/// Creates popups: each call builds a fresh popup from its template under `canvasTransform`,
/// names it "Popup", configures it and shows it. Nothing limits how many are open at once.
/// A scene singleton; `BuildPopupLayer` puts one on its own top-most canvas.
class PopupFactory final : public core::Singleton<PopupFactory> {
public:
    platform::Handle<platform::RectTransform> canvasTransform;
    std::string dialogPopupTemplate = "DialogPopup";
    std::string purchasePopupTemplate = "PurchasePopup";

    /// The new popup, or nullptr when its template is missing (logged).
    DialogPopup* ShowDialogPopup(const PopupConfig& config);
    PurchasePopup* ShowPurchasePopup(const PopupConfig& config,
                                     const platform::Sprite* currencySprite);

    /// The popups shown and not yet hiding, oldest first.
    std::vector<Popup*> OpenPopups() const;
    /// True while some popup is shown and not hiding (the menu's back input waits for it).
    static bool AnyOpen();

private:
    template <class T>
    T* Create(const std::string& templateName);

    std::vector<platform::Handle<Popup>> created_;
};

/// A full-screen canvas drawn above the scene's other interface, holding the scene's
/// `PopupFactory`. Returns the factory.
PopupFactory& BuildPopupLayer();

/// Registers the "DialogPopup" and "PurchasePopup" templates.
void RegisterPopupTemplates();

}  // namespace ui
