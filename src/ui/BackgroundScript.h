#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Picture.h"

namespace velmora {

class Object;

/// The table's background picture (and the cover shown while the layout turns), and the touch
/// on the bare table.
class BackgroundScript : public Component {
public:
    std::vector<Picture> themes;
    Object* HiderImg = nullptr;

    void Start() override { SetTheme(); }
    /// Paints the stored background; a stored index with no picture shows background 0 (logged).
    void SetTheme();
    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
};

}  // namespace velmora
