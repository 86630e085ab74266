#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Vector.h"

namespace velmora {

class SceneTree;
using ObjectId = std::uint64_t;

enum class TweenProperty { LocalPosition, LocalScale };

/// Moves and scales of objects over time with ease-out quadratic easing and no snapping.
/// - A new tween of the same property of the same object replaces the running one.
/// - A tween of zero (or negative) duration applies at once.
/// - A tween whose object is gone is dropped.
class TweenManager {
public:
    explicit TweenManager(SceneTree& scene) : _scene(scene) {}

    void Start(ObjectId object, TweenProperty property, Vector3 target, double duration, double now);
    /// Applies every tween for game time `now`; finished tweens land exactly on their target.
    void Advance(double now);
    void KillAllOf(ObjectId object);
    /// Ends every tween of `object` now, on its target.
    void FinishAllOf(ObjectId object);
    bool IsRunning(ObjectId object, TweenProperty property) const;
    std::size_t Count() const { return _tweens.size(); }

    /// The easing curve shared by every tween: ease-out quadratic, t in [0, 1].
    static float Ease(float t) { return t * (2.0f - t); }

private:
    struct Tween {
        ObjectId object = 0;
        TweenProperty property = TweenProperty::LocalPosition;
        Vector3 from;
        Vector3 to;
        double start = 0;
        double duration = 0;
    };

    SceneTree& _scene;
    std::vector<Tween> _tweens;
};

}  // namespace velmora
