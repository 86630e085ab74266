#pragma once

namespace velmora {

/// The kind of a move, which is also how its undo entry is taken back. The values are the
/// game's own and never change.
enum class UndoMode {
    ColumnToColumn = 1,
    ColumnToFreeCell = 2,
    FreeCellToFreeCell = 3,
    FreeCellToColumn = 4,
    ColumnToFoundation = 5,
    FreeCellToFoundation = 6,
};

/// True for the kinds of move that take their cards from a column.
constexpr bool IsFromColumn(UndoMode mode) {
    return mode == UndoMode::ColumnToColumn || mode == UndoMode::ColumnToFreeCell ||
           mode == UndoMode::ColumnToFoundation;
}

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
