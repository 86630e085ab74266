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

}  // namespace velmora
