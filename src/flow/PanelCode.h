#pragma once

namespace velmora {

/// The panels a bottom-bar command opens (`GameScript::BottomBtnListener`).
enum class OpenPanel {
    MoreGames = 0,
    Confirm = 1,
    Settings = 2,
    Statistics = 3,
    Help = 4,
    Rate = 5,
};

/// The panels the back key and the darkened backdrops close (`AndroidBackGame::BtnListener`).
/// Its numbers are its own: 4 closes the more-games panel here but opens help above.
enum class ClosePanel {
    Help = 0,
    Confirm = 1,
    Settings = 2,
    MoreGames = 4,
    Win = 5,
    Rate = 6,
    Statistics = 7,
    DealNumber = 8,
};

}  // namespace velmora
