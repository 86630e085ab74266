#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "flow/GameScript.h"

namespace velmora {

/// The deal an address names in its query: `?deal=N` classic deal N (1..1,000,000), or
/// `?daily=YYYY-MM-DD` the deal of the day of that date. Other parameters are no concern of it.
class DealLink {
public:
    /// The deal asked for; none when the query names none. A deal parameter that names no deal
    /// gives none too, with the reason in `problem`.
    static std::optional<GameScript::AskedDeal> Parse(std::string_view query, std::string& problem);

private:
    static std::optional<GameScript::AskedDeal> ParseParameter(std::string_view name, std::string_view value,
                                                               std::string& problem);
};

}  // namespace velmora
