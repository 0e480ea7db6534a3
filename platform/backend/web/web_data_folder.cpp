#include <emscripten/emscripten.h>

#include <string>

#include "platform/host.h"
#include "platform/persistence.h"

namespace platform {
namespace {

// clang-format off
// Copies the data folder to IndexedDB. The page script (web_pre.js) serialises the copies, so a
// burst of writes costs at most one copy in flight and one queued after it.
EM_JS(void, tilerun_sync_data_folder, (void), {
    if (Module.tilerunSyncData) Module.tilerunSyncData();
});
// clang-format on

}  // namespace

std::string WebDataFolder() {
    static const bool hooked = [] {
        SetAfterWriteHook([](const std::string&) { tilerun_sync_data_folder(); });
        return true;
    }();
    (void)hooked;
    return "/data";
}

void FlushWebDataFolder() {
    tilerun_sync_data_folder();
}

}  // namespace platform
