#pragma once

#include <functional>

#include "platform/objects.h"

namespace ui {

/// A small strip at the top of the screen reading "Progress can't be saved", shown in every
/// scene while the player's progress is not reaching the disk (a save failed, or the save file
/// could not be read or kept aside) and hidden again once a save succeeds. Lives on the
/// start-up objects, so it outlives scene loads. Reported in the state file as "saveNotice".
class SaveNotice final : public platform::Component {
public:
    static constexpr const char* kMessage = "Progress can't be saved";

    /// The strip to show and hide (a child, so that this component keeps running).
    platform::Handle<platform::GameObject> strip;
    /// Whether saving fails now; the save file's state unless replaced (tests).
    std::function<bool()> savingFails;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool shown() const { return shown_; }

private:
    void Show(bool show);

    bool shown_ = false;
    int stateReportId_ = -1;
};

/// Creates the notice as an object of its own that survives scene loads: its own canvas above
/// every scene's, the strip (hidden), and the SaveNotice component.
SaveNotice& BuildSaveNotice();

}  // namespace ui
