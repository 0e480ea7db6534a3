#pragma once

#include "platform/ui.h"

namespace ui {

class ShopUI;
class EquipUI;

/// Registers the row templates of the shop and equipment lists.
void RegisterShopTemplates();

/// Fills a page body with the shop: the balances, the advertisement banner (with its local
/// test advertisement control) and the scrolling list. Returns the list.
ShopUI& BuildShopScreen(platform::RectTransform& body);
/// Fills a page body with the equipment lists. Returns the page component.
EquipUI& BuildEquipScreen(platform::RectTransform& body);

}  // namespace ui
