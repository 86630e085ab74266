#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "ui/FocusRing.h"

namespace velmora {

class Object;

/// The keyboard on the panels: while a panel (or the menu sheet) is open, Tab, Shift+Tab and the
/// arrows go round its buttons and Enter or Space presses the one framed, as a tap would. The
/// back key still closes the panel.
class PanelKeysScript : public Component {
public:
    void Awake() override;
    void Update() override;
    bool OnKey(KeyPress key) override;

    /// The framed button, or nullptr.
    Object* Focused() const;
    /// Frames the button named `name` of the panel on top, as Tab would bring the frame there;
    /// false (and nothing changes) when that panel has no such button to press.
    bool Frame(std::string_view name);

    /// The panel on top, or nullptr when none is open.
    Object* TopPanel() const;
    /// The buttons of `panel` a player can press, in the panel's order.
    std::vector<Object*> Buttons(Object& panel) const;

private:
    Object* _panel = nullptr;
    std::size_t _index = 0;
    bool _shown = false;
    long _seenPointerDowns = 0;
    std::unique_ptr<FocusRing> _ring;
};

}  // namespace velmora
