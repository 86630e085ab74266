#include "ui/PanelKeysScript.h"

#include "flow/MasterScript.h"
#include "platform/Engine.h"
#include "ui/SceneScript.h"

namespace velmora {

void PanelKeysScript::Awake() {
    _ring = std::make_unique<FocusRing>(GetEngine().Scene(), GetEngine().Scene().Root(), "PanelFocusRing");
}

Object* PanelKeysScript::TopPanel() const {
    const SceneScript& scenes = MasterScript::Instance()->Scenes();
    Object* top = nullptr;
    for (Object* panel : {scenes.SettingsPanel, scenes.StatPanel, scenes.HelpPanel, scenes.ConfirmPanel,
                          scenes.MoreGamesPanel, scenes.WinPanel, scenes.RatePanel, scenes.ExitPanel,
                          scenes.DealNumberPanel, scenes.LeaderboardPanel, scenes.AdvertPanel}) {
        if (!panel || !panel->ActiveSelf()) continue;
        // The one drawn last is on top.
        if (!top || panel->SiblingIndex() > top->SiblingIndex()) top = panel;
    }
    // The menu sheet is never open with a panel.
    if (!top && MasterScript::Instance()->Scenes().MenuSheetOpen()) top = scenes.MenuPanel;
    return top;
}

std::vector<Object*> PanelKeysScript::Buttons(Object& panel) const {
    std::vector<Object*> buttons;
    std::vector<Object*> pending{&panel};
    // Depth first in child order: the order the panel lays its buttons out in.
    while (!pending.empty()) {
        Object* object = pending.back();
        pending.pop_back();
        if (!object->ActiveSelf()) continue;
        // A panel's backdrop and its content card take touches but do nothing a key should.
        if (object != &panel && object->button && object->button->interactable && object->button->onClick)
            buttons.push_back(object);
        for (std::size_t i = object->ChildCount(); i > 0; --i) pending.push_back(object->Child(i - 1));
    }
    return buttons;
}

Object* PanelKeysScript::Focused() const {
    if (!_shown || !_panel) return nullptr;
    const std::vector<Object*> buttons = Buttons(*_panel);
    return _index < buttons.size() ? buttons[_index] : nullptr;
}

bool PanelKeysScript::Frame(std::string_view name) {
    Object* panel = TopPanel();
    if (!panel) return false;
    const std::vector<Object*> buttons = Buttons(*panel);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->Name() != name) continue;
        _panel = panel;
        _index = i;
        _shown = true;
        return true;
    }
    return false;
}

bool PanelKeysScript::OnKey(KeyPress key) {
    Object* panel = TopPanel();
    if (!panel) return false;
    if (panel != _panel) {
        _panel = panel;
        _index = 0;
    }
    // The digits and Backspace belong to the panel itself (the deal number's entry).
    if (DigitOf(key) >= 0 || key == KeyPress::Backspace) return false;
    const std::vector<Object*> buttons = Buttons(*panel);
    if (buttons.empty()) return false;
    const bool forward = key == KeyPress::Tab || key == KeyPress::Right || key == KeyPress::Down;
    const bool backward = key == KeyPress::ShiftTab || key == KeyPress::Left || key == KeyPress::Up;
    if ((forward || backward) && _shown) {
        const std::size_t step = forward ? 1 : buttons.size() - 1;
        _index = (_index % buttons.size() + step) % buttons.size();
    }
    if (forward || backward) _shown = true;
    if (key == KeyPress::Enter || key == KeyPress::Space) {
        // With no button framed, Enter is the panel's own (the deal number's Play).
        if (!_shown || _index >= buttons.size()) return false;
        // Pressed as a tap presses it: its own action, which closes or changes the panel.
        const auto action = buttons[_index]->button->onClick;
        action();
    }
    // Escape stays the back key's; the other keys stop at the panel.
    return key != KeyPress::Escape;
}

void PanelKeysScript::Update() {
    const long downs = GetEngine().PointerDownCount();
    if (downs != _seenPointerDowns) {
        _seenPointerDowns = downs;
        _shown = false;
    }
    Object* panel = TopPanel();
    if (panel != _panel) {
        // A new panel starts at its first button; the frame comes back at the first key.
        _panel = panel;
        _index = 0;
        _shown = false;
    }
    Object* focused = Focused();
    if (!focused) {
        _ring->Hide();
        return;
    }
    _ring->Show(focused->WorldRect(), FocusRing::FOCUS);
}

}  // namespace velmora
