/*
 * Builds the save warning and keeps its strip in step with whether saving fails. The component
 * sits on the canvas root and switches only the strip below it, so hiding the strip does not stop
 * the polling. Its state report lasts from enable to disable.
 */
#include "ui/save_notice.h"

#include "core/data_persister.h"
#include "platform/state_report.h"
#include "platform/ui.h"

namespace ui {

void SaveNotice::OnEnable() {
    // The callback captures `this`, so `OnDisable` must remove it before the component is gone.
    stateReportId_ = platform::StateReport::Add(
        [this](nlohmann::ordered_json& state) { state["saveNotice"] = shown_; });
    // Starts hidden; the next `Update` shows the strip again if saving still fails.
    Show(false);
}

void SaveNotice::OnDisable() {
    platform::StateReport::Remove(stateReportId_);
    stateReportId_ = -1;
}

void SaveNotice::Update() {
    // Polled: a save can fail from any component, and the check is one flag read.
    const bool fails = savingFails ? savingFails() : core::DataPersister::SavingFails();
    if (fails != shown_) {
        Show(fails);
    }
}

void SaveNotice::Show(bool show) {
    shown_ = show;
    if (platform::GameObject* object = strip.Get()) {
        object->SetActive(show);
    }
}

SaveNotice& BuildSaveNotice() {
    platform::RectTransform& root = platform::CreateUiObject("Save Notice", nullptr);
    platform::DontDestroyOnLoad(root.gameObject());
    auto& canvas = root.gameObject().AddComponent<platform::Canvas>();
    // Above the scenes' canvases, the popups and the transition curtain.
    canvas.SetSortingOrder(1100);

    platform::RectTransform& strip = platform::CreateUiObject("Save Notice Strip", &root);
    strip.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    strip.SetPivot({0.5f, 1.0f});
    // The anchors span the canvas's width, so -120 leaves 60 units free on either side.
    strip.SetSizeDelta({-120.0f, 90.0f});
    strip.SetAnchoredPosition({0.0f, -200.0f});
    auto& background = strip.gameObject().AddComponent<platform::Image>();
    background.SetColor(platform::Color{0.55f, 0.10f, 0.12f, 0.92f});
    // Information only: taps go through to the game below.
    background.SetRaycastTarget(false);

    platform::RectTransform& label = platform::CreateUiObject("Save Notice Text", &strip);
    label.Stretch();
    auto& text = label.gameObject().AddComponent<platform::Text>();
    text.SetText(SaveNotice::kMessage);
    text.fontSize = 48.0f;
    text.horizontalAlign = platform::HorizontalAlign::Center;
    text.verticalAlign = platform::VerticalAlign::Middle;
    text.SetColor(platform::Color{1.0f, 0.95f, 0.90f, 1.0f});
    text.wrap = false;
    text.SetRaycastTarget(false);

    auto& notice = root.gameObject().AddComponent<SaveNotice>();
    notice.strip = strip.gameObject().handle();
    // Hidden directly, because `strip` was still unset while the component was being added, and
    // `Show` skips an unset handle.
    strip.gameObject().SetActive(false);
    return notice;
}

}  // namespace ui
