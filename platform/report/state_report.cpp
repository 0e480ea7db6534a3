#include "platform/state_report.h"

#include <utility>
#include <vector>

namespace platform {
namespace {

struct Entry {
    int id;
    StateReport::Contributor contributor;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

int StateReport::Add(Contributor contributor) {
    static int nextId = 1;
    Entries().push_back({nextId, std::move(contributor)});
    return nextId++;
}

void StateReport::Remove(int id) {
    std::erase_if(Entries(), [id](const Entry& e) { return e.id == id; });
}

nlohmann::ordered_json StateReport::Build() {
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    // A copy: a contributor may add or remove contributors while the report is built.
    const std::vector<Entry> entries = Entries();
    for (const auto& entry : entries)
        entry.contributor(state);
    return state;
}

}  // namespace platform
