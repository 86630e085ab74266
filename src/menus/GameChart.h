#pragma once

#include <string>
#include <vector>

#include "flow/PlayedGame.h"

namespace velmora {

/// What the statistics' chart shows of the games played: for each measure, the name of the
/// chart picture the art paints (every game's value and how it ended, and the average of the
/// last wins made without help) and the words beside it.
class GameChart {
public:
    enum class Measure { time, moves };

    /// "chart/<average or ->/<value><w|h|x>,...", oldest game first.
    static std::string PictureName(const std::vector<PlayedGame>& games, Measure measure);
    /// "Average of last 10 wins: 03:25", "Last win: 88"; empty without a win made without help.
    static std::string AverageText(const std::vector<PlayedGame>& games, Measure measure);
};

}  // namespace velmora
