#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/HighScoreData.h"

namespace velmora {

/// The high-score list, best first, as kept under "HighestData".
/// Stored form, exactly: {"list":[{"date":"...","score":N},...]} with no blanks.
struct HighScoreList {
    /// How many entries the list keeps.
    static constexpr int MAX_ENTRIES = 6;

    std::vector<HighScoreData> list;

    std::string ToJson() const;
    /// The list in `json`, in stored order. An entry that cannot be read (not an object, a date
    /// that is not text, a score that is not a whole number within 32 bits) is left out with a
    /// line in `problems`. Nothing at all when the text is not an object with a list, the reason
    /// in `problems`.
    static std::optional<HighScoreList> FromJson(std::string_view json, std::vector<std::string>& problems);
};

}  // namespace velmora
