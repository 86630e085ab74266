#include "platform/TweenManager.h"

#include <algorithm>

#include "platform/Object.h"
#include "platform/SceneTree.h"

namespace velmora {

namespace {

/// As for timed routines: a tween whose end is this close to the clock has ended, so that a
/// 0.3 s tween at 60 fps lands in its 18th frame despite rounding in the summed frame times.
constexpr double END_TOLERANCE = 1e-9;

Vector3& PropertyOf(Object& object, TweenProperty property) {
    return property == TweenProperty::LocalPosition ? object.localPosition : object.localScale;
}

}  // namespace

void TweenManager::Start(ObjectId object, TweenProperty property, Vector3 target, double duration,
                         double now) {
    Object* moving = _scene.Find(object);
    if (!moving || moving->IsDestroyPending()) return;
    std::erase_if(_tweens,
                  [&](const Tween& tween) { return tween.object == object && tween.property == property; });
    Vector3& value = PropertyOf(*moving, property);
    if (duration <= 0) {
        value = target;
        return;
    }
    _tweens.push_back({.object = object,
                       .property = property,
                       .from = value,
                       .to = target,
                       .start = now,
                       .duration = duration});
}

void TweenManager::Advance(double now) {
    // Setting a value runs no hook, so nothing can start or kill tweens during this pass.
    std::erase_if(_tweens, [this, now](const Tween& tween) {
        Object* moving = _scene.Find(tween.object);
        if (!moving || moving->IsDestroyPending()) return true;
        Vector3& value = PropertyOf(*moving, tween.property);
        if (now >= tween.start + tween.duration - END_TOLERANCE) {
            value = tween.to;
            return true;
        }
        const float t = static_cast<float>(std::clamp((now - tween.start) / tween.duration, 0.0, 1.0));
        value = tween.from + (tween.to - tween.from) * Ease(t);
        return false;
    });
}

void TweenManager::KillAllOf(ObjectId object) {
    std::erase_if(_tweens, [object](const Tween& tween) { return tween.object == object; });
}

void TweenManager::FinishAllOf(ObjectId object) {
    Object* moving = _scene.Find(object);
    std::erase_if(_tweens, [&](const Tween& tween) {
        if (tween.object != object) return false;
        if (moving) PropertyOf(*moving, tween.property) = tween.to;
        return true;
    });
}

bool TweenManager::IsRunning(ObjectId object, TweenProperty property) const {
    return std::any_of(_tweens.begin(), _tweens.end(), [&](const Tween& tween) {
        return tween.object == object && tween.property == property;
    });
}

}  // namespace velmora
