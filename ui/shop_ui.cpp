/*
 * Fills the shop list and keeps it and the balances up to date. RebuildList discards the old rows,
 * groups the catalogue with Sections, then instantiates a header for each group and a row for each
 * item, which ShopListItem fills. The inventory channel triggers a rebuild and the two balance
 * channels refresh the texts, all only between OnEnable and OnDisable.
 */
#include "ui/shop_ui.h"

#include <algorithm>

#include "core/events.h"
#include "core/game_manager.h"
#include "economy/inventory_manager.h"
#include "platform/log.h"
#include "ui/shop_list_item.h"

namespace ui {

using economy::InventoryManager;

void ClearContainer(platform::RectTransform& holder) {
    for (platform::Transform* child : holder.transform().children()) {
        child->gameObject().SetActive(false);
        platform::Destroy(child->gameObject());
    }
}

void AddSpacer(platform::RectTransform& holder, float height) {
    platform::RectTransform& spacer = platform::CreateUiObject("Spacer", &holder);
    spacer.SetSizeDelta({0.0f, height});
    spacer.gameObject().AddComponent<platform::LayoutElement>().preferredHeight = height;
}

std::vector<ShopUI::Section> ShopUI::Sections(std::span<const economy::Item* const> items) {
    std::vector<Section> sections;
    for (const economy::Item* item : items) {
        // Items without a category must be dropped here, because the sort below reads
        // `category->order` without a check.
        if (item == nullptr || item->isHidden || item->category == nullptr) {
            continue;
        }
        const auto it = std::find_if(sections.begin(), sections.end(), [&](const Section& s) {
            return s.category == item->category.get();
        });
        if (it == sections.end()) {
            sections.push_back({item->category.get(), {item}});
        } else {
            it->items.push_back(item);
        }
    }
    // Stable, so equal orders keep their order of first appearance: A (2), B (1), C (2) become B,
    // A, C.
    std::stable_sort(sections.begin(), sections.end(), [](const Section& a, const Section& b) {
        return a.category->order < b.category->order;
    });
    return sections;
}

void ShopUI::Start() {
    RebuildList();
}

void ShopUI::OnEnable() {
    // The handlers hold a handle instead of `this` and do nothing once the page is gone.
    const platform::Handle<ShopUI> self(this);
    inventory_ = InventoryManager::OnInventoryUpdated.Subscribe([self] {
        if (self) {
            self->RebuildList();
        }
    });
    // The amount passed in is ignored and both balances are read from the store, so the store must
    // hold the new value before the channel fires.
    coins_ = core::Events::onTotalCoins.Subscribe([self](std::int32_t) {
        if (self) {
            self->ShowBalances();
        }
    });
    gems_ = core::Events::onTotalGems.Subscribe([self](std::int32_t) {
        if (self) {
            self->ShowBalances();
        }
    });
    // Catches up with changes made while the page was not subscribed.
    ShowBalances();
}

void ShopUI::OnDisable() {
    inventory_ = {};
    coins_ = {};
    gems_ = {};
}

void ShopUI::ShowBalances() {
    const core::StoreData& data = core::GameManager::Data();
    if (platform::Text* text = totalCoinsText.Get()) {
        text->SetText(std::to_string(data.totalCoins));
    }
    if (platform::Text* text = totalGemsText.Get()) {
        text->SetText(std::to_string(data.totalGems));
    }
}

void ShopUI::RebuildList() {
    platform::RectTransform* holder = contentHolder.Get();
    InventoryManager* inventory = InventoryManager::Instance();
    if (holder == nullptr || inventory == nullptr) {
        return;
    }
    ClearContainer(*holder);
    const std::vector<const economy::Item*> all = inventory->GetAllItems();
    for (const Section& section : Sections(all)) {
        // A missing header template costs only the header; the section's items are still added.
        if (platform::GameObject* header =
                platform::Templates::Instantiate(categoryTemplate, &holder->transform())) {
            header->SetName("Category-" + section.category->name);
            if (platform::GameObject* label = header->transform().Find("HeaderText")) {
                if (auto* text = label->GetComponent<platform::Text>()) {
                    text->SetText(section.category->name);
                }
            }
        }
        for (const economy::Item* item : section.items) {
            platform::GameObject* row = platform::Templates::Instantiate(
                item->isConsumable ? consumableTemplate : nonConsumableTemplate,
                &holder->transform());
            if (row == nullptr) {
                continue;
            }
            row->SetName("ShopItem-" + item->Id());
            if (auto* listItem = row->GetComponent<ShopListItem>()) {
                listItem->SetUI(*item);
            }
        }
    }
    // Leaves empty room after the last row, so it can be scrolled clear of the bottom edge.
    AddSpacer(*holder);
}

}  // namespace ui
