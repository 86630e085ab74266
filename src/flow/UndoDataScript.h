#pragma once

namespace velmora {

/// One undo entry: the kind of move (1..6), the pile it left, the pile it reached, the cards moved.
struct UndoDataScript {
    int mode = 0;
    int x = 0;
    int y = 0;
    int count = 0;

    UndoDataScript(int m, int px, int py, int c) : mode(m), x(px), y(py), count(c) {}
    friend bool operator==(const UndoDataScript&, const UndoDataScript&) = default;
};

}  // namespace velmora
