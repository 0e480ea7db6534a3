// Feeds arbitrary bytes to the save-record reader, then checks that whatever it accepts
// serialises and reads back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/store_data_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto record = core::ParseStoreData(text);
    if (!record) {
        return 0;
    }
    const auto again = core::ParseStoreData(core::SerializeStoreData(*record));
    if (!again || !(*again == *record)) {
        std::abort();
    }
    return 0;
}
