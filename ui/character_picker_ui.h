#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/objects.h"
#include "platform/ui.h"
#include "player/character_sheet.h"
#include "ui/character_slider.h"
#include "ui/displacer.h"

namespace ui {

/// Browses the playable characters (their names, trait texts and base stats) with the
/// slider's arrows and saves the chosen one the moment the select button is pressed. Browsing
/// alone changes nothing.
class CharacterPickerUI : public platform::Component {
public:
    platform::Handle<CharacterSlider> slider;
    platform::Handle<platform::Text> characterNameText;
    platform::Handle<platform::Text> characterTraitText;
    platform::Handle<platform::Text> characterStatsText;
    /// The sheets of the characters; the slider's item keys are their classes.
    std::vector<std::shared_ptr<const player::CharacterSheet>> characterSheets;
    /// Shown around the chosen character.
    platform::Handle<platform::GameObject> selectedAura;
    /// Its label is its child "Label"; a `Displacer` below it, if any, shows it pressed down
    /// while the shown character is the chosen one.
    platform::Handle<platform::Button> selectButton;
    std::string selectText = "SELECT";
    std::string selectedText = "SELECTED";

    /// Puts the slider on the saved character (or, for a saved value the picker does not show,
    /// leaves it where it is, with a warning) and fills the texts.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The slider moved to `index`.
    void OnItemSwitched(int index);
    /// Saves the shown character's class as the selected one.
    void OnSelect();

    /// "HP 3  SPEED 1.1 ..." for a sheet.
    static std::string StatsLine(const player::CharacterSheet& sheet);

private:
    const player::CharacterSheet* SheetAt(int index) const;
    void UpdateButton(int index);

    platform::Handle<platform::Text> selectButtonText_;
    platform::Handle<Displacer> selectButtonDisplacer_;
    platform::Subscription switched_;
    platform::Subscription selected_;
};

}  // namespace ui
