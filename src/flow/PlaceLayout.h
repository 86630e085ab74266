#pragma once

namespace velmora {

/// A place of the table that lays its pile's cards out on it. The controller asks every place
/// through this hook; the places themselves (a column's fan, a top place's stack) stand above it.
class PlaceLayout {
public:
    /// Moves the cards of this place's pile to where the layout puts them.
    virtual void AlignCardsHere() = 0;

protected:
    ~PlaceLayout() = default;
};

}  // namespace velmora
