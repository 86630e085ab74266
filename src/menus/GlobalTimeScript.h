#pragma once

#include "platform/Component.h"

namespace velmora {

/// Counts the seconds the application runs in the foreground into "GlobalTime".
class GlobalTimeScript : public Component {
public:
    void Start() override;
    Routine UpdateTime();
};

}  // namespace velmora
