#pragma once

#include <string>

namespace velmora {

/// One entry of the high-score list: when it was made and its score.
struct HighScoreData {
    std::string date;
    int score = 0;

    HighScoreData() = default;
    HighScoreData(int s, std::string d) : date(std::move(d)), score(s) {}
    friend bool operator==(const HighScoreData&, const HighScoreData&) = default;
};

}  // namespace velmora
