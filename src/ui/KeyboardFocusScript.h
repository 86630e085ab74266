#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "ui/FocusRing.h"

namespace velmora {

class Card;

/// Keyboard play on the table. A focus goes round the piles (an arrow to the nearest pile that way
/// on the screen, Tab and Shift+Tab through the columns, the free cells and the foundations); Enter or
/// Space takes the focused pile's top card, or from a column the longest run that may travel,
/// and a second press puts it on the focused pile through the rule operations a drop uses (a run
/// goes whole if the rules let it, else the longest part of it they take). Enter on the pile the
/// hand came from gives its deepest card back; Escape puts the whole hand back and is then not
/// the back key. F sends the focused card home; U, H and N are the bar's Undo, Hint and New.
/// The focus appears at the first key press (a walking key only shows it) and goes at the
/// first touch.
class KeyboardFocusScript : public Component {
public:
    void Awake() override;
    void Update() override;
    bool OnKey(KeyPress key) override;

    /// The focused pile's location code.
    int Focus() const { return _focus; }
    /// The cards in hand, deepest first; empty when nothing is taken.
    const std::vector<int>& Hand() const { return _hand; }
    bool Shown() const { return _shown; }
    /// Shows the focus on the pile `code` (a column, free cell or foundation), as the walking
    /// keys would bring it there: the page's screen-reader mirror moves it so. Any other code
    /// is refused and changes nothing.
    bool FocusOn(int code);

private:
    void Walk(KeyPress key);
    void Press();
    void Take();
    void Put();
    void GiveBackDeepest();
    void PutBack();
    void SendHome();
    /// Lowers the hand's cards and forgets them; the piles are not laid out again.
    void DropHand();
    bool CanTouchTable() const;
    /// The focused pile's top card, if any.
    Card* TopCard(int code) const;
    Object* PlaceOf(int code) const;
    /// Where the focus frames the pile: its top card, or the empty place.
    Vector3 FocusPoint(int code) const;
    void Draw();

    int _focus = 0;
    int _handFrom = -1;
    std::vector<int> _hand;
    bool _shown = false;
    long _seenPointerDowns = 0;
    std::unique_ptr<FocusRing> _focusRing;
    std::unique_ptr<FocusRing> _handRing;
};

}  // namespace velmora
