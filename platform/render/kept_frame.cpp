/*
 * Decides from byte-for-byte equal descriptions whether the last frame's pixels can stand in for
 * drawing this one.
 */
#include "platform/render/kept_frame.h"

namespace platform::render_detail {

bool KeptFrame::Repeats(const Framebuffer& target) {
    repeated_ = next_ == last_;
    if (!repeated_) {
        // The swap leaves the older bytes in next_, so Begin has to run before the next
        // description.
        last_.swap(next_);
        kept_ = false;
        return false;
    }
    return kept_ && pixels_.size() == target.Pixels().size();
}

void KeptFrame::Drawn(const Framebuffer& target) {
    if (!repeated_ || kept_) {
        return;
    }
    pixels_.assign(target.Pixels().begin(), target.Pixels().end());
    kept_ = true;
}

}  // namespace platform::render_detail
