#pragma once

#include "cards/UndoMode.h"

namespace velmora {

/// One undo entry: the kind of move, the pile it left, the pile it reached, the cards moved.
/// Piles are numbered within their kind (column 0..7, free cell or foundation 0..3).
struct UndoDataScript {
    UndoMode mode = UndoMode::ColumnToColumn;
    int x = 0;
    int y = 0;
    int count = 0;

    UndoDataScript(UndoMode m, int px, int py, int c) : mode(m), x(px), y(py), count(c) {}
    friend bool operator==(const UndoDataScript&, const UndoDataScript&) = default;
};

}  // namespace velmora
