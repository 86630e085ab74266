#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace velmora {

/// A test component that writes every hook it receives, as "<object name>.<hook>", into the
/// journal that the running test set; `onStart` and `onUpdate` let a test act inside a frame.
class HookRecorder : public Component {
public:
    static inline std::vector<std::string>* journal = nullptr;

    std::function<void()> onStart;
    std::function<void()> onUpdate;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart();
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    void Note(std::string_view hook) {
        if (journal) journal->push_back(GameObject().Name() + "." + std::string(hook));
    }
};

}  // namespace velmora
