#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/store_data.h"

namespace core {

/// The save record as JSON, keys in declared order.
nlohmann::ordered_json ToJson(const StoreData& data);

/// Compact JSON text of the whole record (no spaces, no line breaks), as the save file holds.
std::string SerializeStoreData(const StoreData& data);

/// Reads a save file's text. Returns nothing when the text is not JSON, not a JSON object, or
/// nested deeper than platform::kMaxJsonDepth. Otherwise every key that is missing, null or of
/// the wrong type keeps the default of a new record, list entries that cannot be read are
/// dropped (a purchased item without an `Id`, a shard entry without a `biomeId`, a phase that
/// is not a string), and the rest loads; keys this build does not know are kept in the
/// records' `unknownFields`. `error` (if given) receives the reason when nothing is returned;
/// `dropped` (if given) receives the path of every field or entry that was present but not
/// taken ("highScore", "purchasedItems[2]", "launchTracking.lastAppVersion").
std::optional<StoreData> ParseStoreData(std::string_view text, std::string* error = nullptr,
                                        std::vector<std::string>* dropped = nullptr);

}  // namespace core
