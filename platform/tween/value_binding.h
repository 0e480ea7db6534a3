#pragma once

#include <cmath>
#include <functional>
#include <optional>

#include "platform/math.h"

namespace platform::tween_detail {

/// The property a value tween drives: reads its start, writes interpolated values.
class ValueBinding {
public:
    virtual ~ValueBinding() = default;
    /// Captures the start value (or takes the explicit one) and resolves a relative end.
    virtual void Begin(bool relative) = 0;
    /// Writes the value at eased progress `p` (may lie outside [0, 1] for overshooting curves).
    virtual void Apply(float p) = 0;

    // Explicit start values; false when the type does not match the binding.
    virtual bool SetFrom(float) { return false; }
    virtual bool SetFrom(int) { return false; }
    virtual bool SetFrom(Vec2) { return false; }
    virtual bool SetFrom(Color) { return false; }
};

inline float Lerp(float a, float b, float p) {
    return a + (b - a) * p;
}
inline int Lerp(int a, int b, float p) {
    return a + static_cast<int>(std::lround(static_cast<float>(b - a) * p));
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float p) {
    return Vec2::Lerp(a, b, p);
}
inline Color Lerp(Color a, Color b, float p) {
    return Color::Lerp(a, b, p);
}

inline float Offset(float a, float b) {
    return a + b;
}
inline int Offset(int a, int b) {
    return a + b;
}
inline Vec2 Offset(Vec2 a, Vec2 b) {
    return a + b;
}
inline Color Offset(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

template <class T>
class GetterSetterBinding final : public ValueBinding {
public:
    GetterSetterBinding(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    void Begin(bool relative) override {
        if (from_) {
            start_ = *from_;
        } else if (getter_) {
            start_ = getter_();
        }
        if (relative) {
            end_ = Offset(start_, end_);
        }
    }
    void Apply(float p) override {
        if (setter_) {
            // The last step writes the end value itself, free of rounding in the blend.
            setter_(p == 1.0f ? end_ : Lerp(start_, end_, p));
        }
    }
    bool SetFrom(T value) override {
        from_ = value;
        return true;
    }
    using ValueBinding::SetFrom;

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_{};
    std::optional<T> from_;
};

}  // namespace platform::tween_detail
