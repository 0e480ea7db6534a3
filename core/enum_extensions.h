#pragma once

#include <algorithm>
#include <initializer_list>

namespace core {

struct EnumExtensions {
    /// True when `value` equals one of `options`.
    template <class E>
    static constexpr bool IsOneOf(E value, std::initializer_list<E> options) {
        return std::find(options.begin(), options.end(), value) != options.end();
    }
};

}  // namespace core
