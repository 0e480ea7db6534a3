#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform::animation_detail {

/// The enabled components of one kind, in the order they were enabled. Safe against
/// components enabled or disabled while `ForEach` runs: a removed one is skipped from then
/// on, an added one is first visited by the next pass.
template <class T>
class ComponentRegistry {
public:
    void Add(T& item) {
        if (std::find(items_.begin(), items_.end(), &item) == items_.end()) {
            items_.push_back(&item);
        }
    }

    void Remove(T& item) {
        auto it = std::find(items_.begin(), items_.end(), &item);
        if (it == items_.end()) {
            return;
        }
        if (depth_ > 0) {
            *it = nullptr;
            holes_ = true;
        } else {
            items_.erase(it);
        }
    }

    template <class F>
    void ForEach(F&& visit) {
        ++depth_;
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (T* item = items_[i]) {
                visit(*item);
            }
        }
        if (--depth_ == 0 && holes_) {
            items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
            holes_ = false;
        }
    }

    int count() const {
        return static_cast<int>(std::count_if(items_.begin(), items_.end(),
                                              [](const T* item) { return item != nullptr; }));
    }

private:
    std::vector<T*> items_;
    int depth_ = 0;
    bool holes_ = false;
};

}  // namespace platform::animation_detail
