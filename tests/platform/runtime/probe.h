#pragma once

#include <string>
#include <vector>

#include "platform/objects.h"

namespace probe {

/// Every callback of every probe, as "label:Callback", in call order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// A component that records each lifecycle callback it receives.
class Probe : public platform::Component {
public:
    explicit Probe(std::string label = "probe") : label_(std::move(label)) {}

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        ++updates;
        Record("Update");
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

    int updates = 0;

private:
    void Record(const char* callback) { Journal().push_back(label_ + ":" + callback); }
    std::string label_;
};

}  // namespace probe
