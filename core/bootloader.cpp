/*
 * Builds the application-wide object once and hands the same one back through a static handle
 * while it lives.
 */
#include "core/bootloader.h"

#include "platform/log.h"

namespace core {
namespace {

platform::Handle<platform::GameObject>& Instance() {
    static platform::Handle<platform::GameObject> instance;
    return instance;
}

}  // namespace

platform::GameObject* Bootloader::Execute() {
    if (platform::GameObject* existing = Instance().Get()) {
        return existing;
    }
    platform::GameObject* bootables = platform::Templates::Instantiate(TemplateName);
    if (bootables == nullptr) {
        platform::Logger::LogError("[Boot] The \"Bootables\" template is not registered.");
        return nullptr;
    }
    platform::DontDestroyOnLoad(*bootables);
    // Stored only after a successful build, so a failed call leaves the next one free to try
    // again.
    Instance() = bootables->handle();
    return bootables;
}

}  // namespace core
