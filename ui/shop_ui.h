#pragma once

#include <span>
#include <string>
#include <vector>

#include "economy/item.h"
#include "platform/objects.h"
#include "platform/subscription.h"
#include "platform/ui.h"

namespace ui {

/// The shop page's list: every visible catalogue item under its category's header, sections
/// in category order, rebuilt from the saved state whenever the inventory changes; and the
/// page's balances, which follow the balance channels while the list is enabled.
class ShopUI final : public platform::Component {
public:
    /// One section of the list: a category and its items in catalogue order.
    struct Section {
        const economy::ItemCategory* category = nullptr;
        std::vector<const economy::Item*> items;
    };

    platform::Handle<platform::Text> totalCoinsText;
    platform::Handle<platform::Text> totalGemsText;
    platform::Handle<platform::RectTransform> contentHolder;
    /// Templates: a header with a "HeaderText" text, and item rows carrying a ShopListItem.
    std::string categoryTemplate = "ShopCategoryRow";
    std::string nonConsumableTemplate = "ShopWeaponRow";
    std::string consumableTemplate = "ShopConsumableRow";

    /// The visible items grouped by category, groups in order of first appearance and then
    /// sorted (stably) by the category's `order`. Items without a category are left out.
    static std::vector<Section> Sections(std::span<const economy::Item* const> items);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void RebuildList();
    void ShowBalances();

private:
    platform::Subscription inventory_;
    platform::Subscription coins_;
    platform::Subscription gems_;
};

/// Destroys every child of `holder` (hidden at once so the layout skips them).
void ClearContainer(platform::RectTransform& holder);
/// Appends an empty element `height` tall.
void AddSpacer(platform::RectTransform& holder, float height = 50.0f);

}  // namespace ui
