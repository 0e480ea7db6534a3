/*
 * Evaluates a keyframed curve, either straight between keys or with cubic smoothing. The
 * constructor and AddKey keep the keys sorted by time, which the binary search in Evaluate relies
 * on. Outside the keys the end values hold.
 */
#include "platform/audio_curve.h"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
    // Stable, so keys with equal times keep the order they were given in; AddKey likewise inserts
    // after its equals.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{.time = t0, .value = v0}, {.time = t1, .value = v1}},
                          CurveInterpolation::Linear);
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{.time = t0, .value = v0}, {.time = t1, .value = v1}},
                          CurveInterpolation::Smooth);
}

void AnimationCurve::AddKey(Keyframe key) {
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty())
        return 0.0f;
    if (std::isnan(time) || time <= keys_.front().time)
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;

    // First key strictly after `time`; the segment runs from the key before it.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns rule out both ends, so `next` has a predecessor and a.time <= time <
    // b.time; the span is never zero.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    if (interpolation_ == CurveInterpolation::Linear)
        return a.value + (b.value - a.value) * s;

    // Cubic Hermite weights. Tangents are slopes per unit of time, hence the factor `span`. With
    // zero tangents, going from 0 to 1, s = 0.25 gives 0.15625.
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace platform
