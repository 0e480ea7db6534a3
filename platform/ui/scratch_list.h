#pragma once

// Reusable vectors for the toolkit's per-frame walks. Private to the toolkit.

#include <cstddef>
#include <deque>
#include <vector>

namespace platform::ui_detail {

/// A cleared vector borrowed for the life of this object and kept, with its capacity, for the
/// next borrower, so a walk run every frame stops allocating once warmed up. Borrowers nest
/// (a hook that lays out or dispatches again gets a vector of its own) and must be local
/// variables, released in reverse order of borrowing.
template <class T>
class ScratchList {
public:
    ScratchList() : list_(Borrow()) {}
    ~ScratchList() {
        list_.clear();
        --State().depth;
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& get() { return list_; }

private:
    struct Pool {
        std::deque<std::vector<T>> lists;  // a deque: growing it moves no list in use
        std::size_t depth = 0;
    };
    static Pool& State() {
        static Pool pool;
        return pool;
    }
    static std::vector<T>& Borrow() {
        Pool& pool = State();
        if (pool.depth == pool.lists.size()) {
            pool.lists.emplace_back();
        }
        return pool.lists[pool.depth++];
    }

    std::vector<T>& list_;
};

}  // namespace platform::ui_detail
