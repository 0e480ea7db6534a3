/*
 * Builds popups from named templates and keeps a handle to each, so that the open ones can be
 * listed. Both show methods go through `Create` and configure the popup before showing it, so its
 * texts and callbacks are in place when the animation starts.
 */
#include "ui/popup_factory.h"

#include <algorithm>

#include "platform/log.h"

namespace ui {

template <class T>
T* PopupFactory::Create(const std::string& templateName) {
    // Without a canvas the popup goes under the factory's own object.
    platform::RectTransform* parent = canvasTransform.Get();
    platform::GameObject* object = platform::Templates::Instantiate(
        templateName, parent != nullptr ? &parent->transform() : &transform());
    if (object == nullptr) {
        return nullptr;
    }
    object->SetName("Popup");
    T* popup = object->GetComponent<T>();
    if (popup == nullptr) {
        platform::Logger::LogError("[Popup] template \"" + templateName + "\" has no popup");
        // The instance already exists here, so it is destroyed rather than left in the scene.
        platform::Destroy(*object);
        return nullptr;
    }
    // Pruned on each creation, so the list does not grow with every popup ever shown.
    std::erase_if(created_, [](const platform::Handle<Popup>& p) { return !p; });
    created_.push_back(platform::Handle<Popup>(popup));
    return popup;
}

DialogPopup* PopupFactory::ShowDialogPopup(const PopupConfig& config) {
    DialogPopup* popup = Create<DialogPopup>(dialogPopupTemplate);
    if (popup != nullptr) {
        popup->Configure(config);
        popup->Show();
    }
    return popup;
}

PurchasePopup* PopupFactory::ShowPurchasePopup(const PopupConfig& config,
                                               const platform::Sprite* currencySprite) {
    PurchasePopup* popup = Create<PurchasePopup>(purchasePopupTemplate);
    if (popup != nullptr) {
        popup->ConfigurePurchase(config, currencySprite);
        popup->Show();
    }
    return popup;
}

std::vector<Popup*> PopupFactory::OpenPopups() const {
    std::vector<Popup*> open;
    for (const auto& handle : created_) {
        Popup* popup = handle.Get();
        // A hiding popup keeps a live handle until its animation ends, so the handle alone does
        // not prove it open.
        if (popup != nullptr && !popup->isHiding() && !popup->gameObject().isDestroying()) {
            open.push_back(popup);
        }
    }
    return open;
}

bool PopupFactory::AnyOpen() {
    const PopupFactory* factory = Instance();
    return factory != nullptr && !factory->OpenPopups().empty();
}

}  // namespace ui
