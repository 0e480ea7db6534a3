#pragma once

#include <string_view>

#include "platform/objects.h"

namespace core {

/// Creates the objects that live as long as the application: one instance of the "Bootables"
/// template (game manager, transition manager and the other application-wide managers), kept
/// across scene loads. The app calls Execute once before it loads the first scene.
class Bootloader {
public:
    Bootloader() = delete;

    static constexpr std::string_view TemplateName = "Bootables";

    /// Instantiates "Bootables" and keeps it across loads. A second call while that instance
    /// lives returns it instead of building another. nullptr (with an error logged) when the
    /// template is not registered.
    static platform::GameObject* Execute();
};

}  // namespace core
