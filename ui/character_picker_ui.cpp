/*
 * Ties the character slider to the texts, the select button and the saved choice. Each slider move
 * arrives in OnItemSwitched, which finds the sheet by the item's key, fills the texts and
 * refreshes the button. A press of the button goes to OnSelect, which stores the key, saves, and
 * refreshes the button again. OnEnable has to subscribe before Start positions the slider, because
 * the first fill of the texts comes through that same event.
 */
#include "ui/character_picker_ui.h"

#include <cmath>
#include <cstdlib>

#include "core/game_manager.h"
#include "platform/log.h"

namespace ui {
namespace {

// Two decimals at most, trailing zeros dropped ("1.1", "2.5", "12"), whatever the locale.
std::string Number(float value) {
    // Rounds to whole hundredths first, so the rest is integer work: 1.1 becomes 110, then "1" and
    // a fraction of 10, giving "1.1". The sign is written apart because -0.5 is -50 hundredths,
    // and -50 / 100 would lose it.
    const long hundredths = std::lround(static_cast<double>(value) * 100.0);
    std::string text = (hundredths < 0 ? "-" : "") + std::to_string(std::labs(hundredths) / 100);
    const long fraction = std::labs(hundredths) % 100;
    if (fraction != 0) {
        text += '.';
        // The tenths digit is written even when it is 0, as in 1.05 (fraction 5, so '0' then '5');
        // only a zero hundredths digit is dropped.
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) {
            text += static_cast<char>('0' + fraction % 10);
        }
    }
    return text;
}

}  // namespace

// The chances are printed as stored, without scaling: a critChance of 5 reads "5%", and 0.05 would
// read "0.05%".
std::string CharacterPickerUI::StatsLine(const player::CharacterSheet& sheet) {
    return "HEARTS " + Number(sheet.maxHealth) + "   SPEED " + Number(sheet.movementSpeed) +
           "\nDAMAGE " + Number(sheet.attackDamage) + "   RATE " + Number(sheet.attackRate) +
           "/s\nCRIT " + Number(sheet.critChance) + "%   DODGE " + Number(sheet.evasionChance) +
           "%";
}

void CharacterPickerUI::OnEnable() {
    if (CharacterSlider* s = slider.Get()) {
        // The callback holds a handle and tests it, so a call that comes after this component is
        // gone does nothing.
        switched_ = s->OnItemSwitched.Subscribe(
            [self = platform::Handle<CharacterPickerUI>(this)](int index) {
                if (self) {
                    self->OnItemSwitched(index);
                }
            });
    }
    if (platform::Button* button = selectButton.Get()) {
        selected_ = button->onClick.Subscribe([self = platform::Handle<CharacterPickerUI>(this)] {
            if (self) {
                self->OnSelect();
            }
        });
    }
}

void CharacterPickerUI::OnDisable() {
    switched_.Reset();
    selected_.Reset();
}

void CharacterPickerUI::Start() {
    // The label and displacer are looked up before the slider is positioned, since that already
    // leads to UpdateButton, which uses both.
    if (platform::Button* button = selectButton.Get()) {
        if (platform::GameObject* label = button->gameObject().transform().Find("Label")) {
            selectButtonText_ =
                platform::Handle<platform::Text>(label->GetComponent<platform::Text>());
        }
        selectButtonDisplacer_ = platform::Handle<Displacer>(
            button->gameObject().GetComponentInChildren<Displacer>(true));
    }
    CharacterSlider* s = slider.Get();
    if (s == nullptr) {
        return;
    }
    const int saved = core::GameManager::Data().selectedCharacter;
    const int index = s->IndexOfKey(saved);
    if (index < 0) {
        platform::Logger::LogWarning("[Picker] Saved character " + std::to_string(saved) +
                                     " is not one the picker shows; showing item " +
                                     std::to_string(s->CurrentIndex()));
        // Selecting the index the slider already has moves nothing but still raises
        // OnItemSwitched, which fills the texts and sets the button.
        s->SetSelectedItem(s->CurrentIndex());
    } else {
        s->SetSelectedItem(index);
    }
}

// Matches on the class and not on the place in the list, so characterSheets may be in any order
// and hold null entries. The first match wins; no slider or no match gives nullptr.
const player::CharacterSheet* CharacterPickerUI::SheetAt(int index) const {
    const CharacterSlider* s = slider.Get();
    if (s == nullptr) {
        return nullptr;
    }
    const auto wanted = static_cast<player::PlayableClass>(s->KeyAt(index));
    for (const auto& sheet : characterSheets) {
        if (sheet != nullptr && sheet->playableClass == wanted) {
            return sheet.get();
        }
    }
    return nullptr;
}

void CharacterPickerUI::OnItemSwitched(int index) {
    // An item without a sheet leaves the previous texts standing, but the button is still brought
    // up to date below.
    if (const player::CharacterSheet* sheet = SheetAt(index)) {
        if (platform::Text* text = characterNameText.Get()) {
            text->SetText(sheet->name);
        }
        if (platform::Text* text = characterTraitText.Get()) {
            text->SetText(sheet->description);
        }
        if (platform::Text* text = characterStatsText.Get()) {
            text->SetText(StatsLine(*sheet));
        }
    }
    UpdateButton(index);
}

// Compares the shown item's key with the stored choice, so it must run after either of them
// changes. For the chosen character the button is made non-interactable, and the aura and the
// pressed look come on.
void CharacterPickerUI::UpdateButton(int index) {
    const CharacterSlider* s = slider.Get();
    const bool selected =
        s != nullptr && s->KeyAt(index) == core::GameManager::Data().selectedCharacter;
    if (platform::Button* button = selectButton.Get()) {
        button->SetInteractable(!selected);
    }
    if (platform::Text* label = selectButtonText_.Get()) {
        label->SetText(selected ? selectedText : selectText);
    }
    if (platform::GameObject* aura = selectedAura.Get()) {
        aura->SetActive(selected);
    }
    if (Displacer* displacer = selectButtonDisplacer_.Get()) {
        displacer->ToggleState(selected);
    }
}

void CharacterPickerUI::OnSelect() {
    const CharacterSlider* s = slider.Get();
    // KeyAt returns the index itself when it is out of range, so an empty slider would otherwise
    // store 0 as the chosen class.
    if (s == nullptr || s->ItemCount() == 0) {
        return;
    }
    // The class of the character on show, not its place in the row: a dropped item shifts
    // the places.
    core::GameManager::Data().selectedCharacter = s->KeyAt(s->CurrentIndex());
    // Without a manager the choice still stands in the data; only the save is skipped.
    if (core::GameManager* manager = core::GameManager::Instance()) {
        manager->SaveData();
    }
    UpdateButton(s->CurrentIndex());
}

}  // namespace ui
