#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/HighScoreData.h"

namespace velmora {

/// The high-score list, best first, as kept under "HighestData".
/// Stored form, exactly: {"list":[{"date":"...","score":N},...]} with no blanks.
struct HighScoreList {
    std::vector<HighScoreData> list;

    std::string ToJson() const;
    /// The list in `json`, or nothing when the text is not that shape (the reason goes to `error`).
    static std::optional<HighScoreList> FromJson(std::string_view json, std::string& error);
};

}  // namespace velmora
