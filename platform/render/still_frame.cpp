#include "platform/still_frame.h"

#include <cstring>

namespace platform {

namespace {

struct State {
    // The framebuffer that holds the last finished frame, untouched since.
    const Framebuffer* finished = nullptr;
    // The framebuffer that holds this frame's world (drawn, copied, or left out), not yet
    // finished by the interface.
    const Framebuffer* world = nullptr;
    // The framebuffer this frame's world was left out of, and the pixels it would have had.
    const Framebuffer* left = nullptr;
    std::span<const Color32> pixels;
    bool unchanged = false;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

bool StillFrame::LeaveWorld(const Framebuffer& target, std::span<const Color32> world) {
    State& s = Current();
    const bool leave = s.finished == &target && world.size() == target.Pixels().size();
    s = {.world = &target,
         .left = leave ? &target : nullptr,
         .pixels = leave ? world : std::span<const Color32>{}};
    return leave;
}

void StillFrame::WorldDrawn(const Framebuffer& target) {
    Current() = {.world = &target};
}

bool StillFrame::WorldLeft(const Framebuffer& target) {
    return Current().left == &target;
}

void StillFrame::PutBackWorld(Framebuffer& target) {
    State& s = Current();
    if (s.left == &target) {
        std::memcpy(static_cast<void*>(target.Pixels().data()), s.pixels.data(),
                    s.pixels.size() * sizeof(Color32));
    }
    s.left = nullptr;
    s.pixels = {};
}

void StillFrame::Finished(const Framebuffer& target, bool unchanged) {
    // Only a frame drawn whole, world then interface, is known to be in the framebuffer; an
    // interface drawn again over it is not.
    State& s = Current();
    s = {.finished = s.world == &target ? &target : nullptr, .unchanged = unchanged};
}

bool StillFrame::Unchanged() {
    return Current().unchanged;
}

void StillFrame::Forget() {
    Current() = {};
}

}  // namespace platform
