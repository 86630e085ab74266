#pragma once

#include "platform/Component.h"
#include "platform/Engine.h"

namespace velmora::SingleInstance {

/// The rule of the game's two singletons: the first component becomes the instance; a later one
/// removes its own object (and everything on it) and leaves the first in charge.
/// Returns whether `self` is the instance.
template <class T>
bool Claim(T*& instance, T* self) {
    if (instance && instance != self) {
        self->GetEngine().Scene().Destroy(self->GameObject());
        return false;
    }
    instance = self;
    return true;
}

/// Forgets the instance when it goes.
template <class T>
void Release(T*& instance, const T* self) {
    if (instance == self) instance = nullptr;
}

}  // namespace velmora::SingleInstance
