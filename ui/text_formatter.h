#pragma once

#include <string>

#include "platform/log.h"
#include "platform/objects.h"
#include "platform/subscription.h"
#include "platform/ui_graphics.h"
#include "ui/text_format.h"

namespace ui {

/// A text that shows one value of the run through a composite format ("{0}", "x{0}"). The
/// format comes from scene data and is checked when the component is created: a bad one is
/// reported and replaced by "{0}". Derived counters say where the value comes from and which
/// channel carries its changes.
template <class T>
class TextFormatter : public platform::Component {
public:
    std::string textFormat = "{0}";
    /// The text written; the Text on the same object when not set.
    platform::Handle<platform::Text> meshPro;

    /// Shows `value` through the format.
    virtual void UpdateText(T value) {
        if (platform::Text* text = meshPro.Get()) {
            text->SetText(TextFormat::Apply(textFormat, std::to_string(value)));
        }
    }

    void Awake() override {
        if (!TextFormat::IsValid(textFormat)) {
            platform::Logger::LogWarning("[HUD] '" + textFormat + "' on " + gameObject().name() +
                                         " is not a format with one argument; using {0}.");
            textFormat = "{0}";
        }
        if (!meshPro) {
            meshPro = platform::Handle<platform::Text>(GetComponent<platform::Text>());
        }
    }
    void OnEnable() override {
        changes_ = Subscribe();
        UpdateText(Current());
    }
    /// Shown again on the first frame: a scene's counters are enabled while it is built, before
    /// the game manager renews the run's counters for it, so the first show may be the previous
    /// scene's (the tutorial's last step at the start of the first run).
    void Start() override { UpdateText(Current()); }
    void OnDisable() override { changes_.Reset(); }

protected:
    /// The value now (for the first show and after being re-enabled).
    virtual T Current() const = 0;
    /// Subscribes `UpdateText` to the channel that carries the value's changes.
    virtual platform::Subscription Subscribe() = 0;

private:
    platform::Subscription changes_;
};

}  // namespace ui
