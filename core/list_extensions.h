#pragma once

#include <span>
#include <utility>
#include <vector>

#include "platform/random.h"

namespace core {

struct ListExtensions {
    /// Shuffles in place (Fisher-Yates from the end backwards) with `random`: while n > 1, draw
    /// k in [0, n), decrement n and swap items k and n. Fewer than two items draw nothing.
    template <class T>
    static void Shuffle(std::span<T> list, platform::SystemRandom& random) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = random.Next(n);
            n -= 1;
            std::swap(list[k], list[n]);
        }
    }

    /// Shuffles with a new clock-seeded generator (derived from the seed under `--seed`).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        if (list.size() < 2) {
            return;
        }
        platform::SystemRandom random;
        Shuffle(std::span<T>(list), random);
    }

    /// True when the list is missing or has no items.
    template <class T>
    static bool NullOrEmpty(const std::vector<T>* list) {
        return list == nullptr || list->empty();
    }
    template <class T>
    static bool NullOrEmpty(const std::vector<T>& list) {
        return list.empty();
    }
};

}  // namespace core
