#pragma once

#include <string>

#include "economy/item.h"
#include "platform/objects.h"
#include "platform/subscription.h"
#include "platform/ui.h"
#include "ui/equip_list_item.h"

namespace ui {

/// The equipment page: what the player owns in two lists, weapons and utilities, each with
/// the equipped row marked. A tap on another row equips it (saved at once); the lists are
/// rebuilt from the saved state whenever the inventory changes.
class EquipUI final : public platform::Component {
public:
    platform::Handle<platform::RectTransform> weaponContentHolder;
    platform::Handle<platform::RectTransform> utilityContentHolder;
    /// Row templates carrying an EquipListItem, and the utility list's empty note.
    std::string weaponTemplate = "EquipWeaponRow";
    std::string utilityTemplate = "EquipUtilityRow";
    std::string emptyStateTemplate = "EquipEmptyState";

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void RebuildLists();
    /// The rows' selection handler: equips the item; the marker moves only when that worked.
    void HandleSelection(EquipListItem& row, const economy::Item& item);

    EquipListItem* selectedWeapon() const { return selectedWeapon_.Get(); }
    EquipListItem* selectedUtility() const { return selectedUtility_.Get(); }

private:
    platform::Handle<EquipListItem> selectedWeapon_;
    platform::Handle<EquipListItem> selectedUtility_;
    platform::Subscription inventory_;
};

}  // namespace ui
