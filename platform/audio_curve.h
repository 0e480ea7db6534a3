#pragma once

#include <span>
#include <vector>

namespace platform {

/// One point of an AnimationCurve. Tangents are slopes (value per unit of time) on either side
/// of the point; they shape Smooth curves only.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// How a curve runs between two keyframes.
enum class CurveInterpolation {
    /// Straight lines between the points; tangents are ignored.
    Linear,
    /// Cubic Hermite through the points, leaving each with its outTangent and reaching the next
    /// with that one's inTangent.
    Smooth,
};

/// A value over time given by keyframes, for volume fades and the like. Before the first key the
/// curve holds the first key's value, after the last key the last one's (clamped ends). An empty
/// curve is 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys are sorted by time (keys with equal times keep their order, making a step).
    explicit AnimationCurve(std::vector<Keyframe> keys,
                            CurveInterpolation interpolation = CurveInterpolation::Smooth);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// An S-shaped ease from (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    /// The curve's value at `time`; a time that is not a number reads as the start.
    float Evaluate(float time) const;

    /// Adds a key in time order.
    void AddKey(Keyframe key);
    std::span<const Keyframe> keys() const { return keys_; }
    CurveInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(CurveInterpolation interpolation) { interpolation_ = interpolation; }

private:
    std::vector<Keyframe> keys_;
    CurveInterpolation interpolation_ = CurveInterpolation::Smooth;
};

}  // namespace platform
