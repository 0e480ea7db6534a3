#pragma once

#include <string>

#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/ui_event.h"

namespace ui {

/// Turns trigger contacts with objects of one tag into the actions set up in the scene.
class TriggerEventRelay final : public platform::Component {
public:
    std::string compareTag = "Player";
    platform::UiEvent<> onTriggerEnter;
    platform::UiEvent<> onTriggerExit;

    void OnTriggerEnter2D(platform::Collider2D& other) override {
        if (other.CompareTag(compareTag)) {
            onTriggerEnter.Invoke();
        }
    }
    void OnTriggerExit2D(platform::Collider2D& other) override {
        if (other.CompareTag(compareTag)) {
            onTriggerExit.Invoke();
        }
    }
};

}  // namespace ui
