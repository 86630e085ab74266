#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/HookRecorder.h"

namespace velmora {

/// A headless engine on a 720 x 1280 screen (one pixel per canvas unit), stepped at 60 fps,
/// with a journal for HookRecorder and for the routines of a test (public, for those routines).
class EngineFixture : public ::testing::Test {
public:
    static constexpr double FRAME = 1.0 / 60;

    EngineFixture() : engine(EngineConfig{}) { HookRecorder::journal = &journal; }
    ~EngineFixture() override { HookRecorder::journal = nullptr; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(FRAME);
    }
    int FrameCount() const { return static_cast<int>(engine.Clock().FrameCount()); }
    Object& Make(const ObjectSpec& spec, Object* parent = nullptr) {
        return engine.Scene().Create(spec, parent);
    }
    /// Writes `entry` to the journal tagged with the frame it happened in, as "entry@frame".
    void NoteAtFrame(const std::string& entry) {
        journal.push_back(entry + "@" + std::to_string(FrameCount()));
    }

    /// The journal without the entries that contain `fragment`.
    std::vector<std::string> JournalWithout(const std::string& fragment) const {
        std::vector<std::string> kept;
        for (const auto& entry : journal) {
            if (entry.find(fragment) == std::string::npos) kept.push_back(entry);
        }
        return kept;
    }

    std::vector<std::string> journal;
    Engine engine;
};

}  // namespace velmora
