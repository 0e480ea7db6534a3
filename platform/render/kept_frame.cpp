#include "platform/render/kept_frame.h"

namespace platform::render_detail {

bool KeptFrame::Restore(Framebuffer& target) {
    repeated_ = next_ == last_;
    if (!repeated_) {
        last_.swap(next_);
        kept_ = false;
        return false;
    }
    if (!kept_ || pixels_.size() != target.Pixels().size()) {
        return false;
    }
    std::memcpy(static_cast<void*>(target.Pixels().data()), pixels_.data(),
                pixels_.size() * sizeof(Color32));
    return true;
}

void KeptFrame::Drawn(const Framebuffer& target) {
    if (!repeated_ || kept_) {
        return;
    }
    pixels_.assign(target.Pixels().begin(), target.Pixels().end());
    kept_ = true;
}

}  // namespace platform::render_detail
