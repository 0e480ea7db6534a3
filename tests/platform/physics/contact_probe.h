#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/objects.h"
#include "platform/physics.h"

namespace physics_test {

/// Every contact callback of every probe, as "receiver Kind other", in call order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// Records each physics callback it receives under its object's name (or `label`), and runs
/// `onEnter` on any enter, for tests that act from inside a callback.
class ContactProbe : public platform::Component {
public:
    explicit ContactProbe(std::string label = "") : label_(std::move(label)) {}

    void OnTriggerEnter2D(platform::Collider2D& other) override { Record("TriggerEnter", other); }
    void OnTriggerExit2D(platform::Collider2D& other) override { Record("TriggerExit", other); }
    void OnCollisionEnter2D(platform::Collider2D& other) override {
        Record("CollisionEnter", other);
    }
    void OnCollisionExit2D(platform::Collider2D& other) override { Record("CollisionExit", other); }

    std::function<void(platform::Collider2D& other)> onEnter;

private:
    void Record(const char* kind, platform::Collider2D& other) {
        const std::string& self = label_.empty() ? gameObject().name() : label_;
        Journal().push_back(self + " " + kind + " " + other.gameObject().name());
        if (onEnter && std::string_view(kind).ends_with("Enter")) {
            onEnter(other);
        }
    }
    std::string label_;
};

}  // namespace physics_test
