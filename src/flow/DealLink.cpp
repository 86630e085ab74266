/*
 * Goes through a query from left to right, one name=value parameter at a time, and turns the first
 * deal or daily parameter into a request for a game. A bad value in one of these ends the search
 * with a reason, so a good one after it is not tried. Parameters with other names, or without an
 * equals sign, are passed over.
 */
#include "flow/DealLink.h"

#include <charconv>

#include "flow/ClassicDeal.h"
#include "flow/DailyDeal.h"

namespace velmora {

namespace {

/// A whole number written in plain digits, and nothing else.
bool ParseDigits(std::string_view text, int& value) {
    // from_chars would take a leading minus, so the first character is checked here. The test of
    // end below refuses trailing text such as "12x", and a number too large for an int comes back
    // as an error.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

/// "YYYY-MM-DD" as the integer YYYYMMDD, when it is a date.
bool ParseDate(std::string_view text, int& key) {
    int year = 0, month = 0, day = 0;
    // The length is tested first, which keeps the indexing and the substr calls within the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !ParseDigits(text.substr(0, 4), year) ||
        !ParseDigits(text.substr(5, 2), month) || !ParseDigits(text.substr(8, 2), day))
        return false;
    key = year * 10000 + month * 100 + day;
    LocalDateTime noon;
    // The key is already written when this check fails, so it counts only on true: 2027-02-30
    // leaves 20270230 but is refused.
    return DailyDeal::FromDateKey(key, noon);
}

}  // namespace

std::optional<GameScript::AskedDeal> DealLink::Parse(std::string_view query, std::string& problem) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        // Without a further '&', find gives npos and the minimum takes the whole rest. The minimum
        // two lines down likewise stops the last step from removing more than is left.
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view parameter = query.substr(0, end);
        query.remove_prefix(std::min(end + 1, query.size()));
        const std::size_t equals = parameter.find('=');
        if (equals == std::string_view::npos) continue;
        if (auto deal = ParseParameter(parameter.substr(0, equals), parameter.substr(equals + 1), problem))
            return deal;
        // A bad value and an unrelated parameter both give no deal; only the reason tells them
        // apart. The caller must therefore pass `problem` empty, or the first unrelated parameter
        // would end the search.
        if (!problem.empty()) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<GameScript::AskedDeal> DealLink::ParseParameter(std::string_view name, std::string_view value,
                                                              std::string& problem) {
    int number = 0;
    if (name == "deal") {
        if (ParseDigits(value, number) && ClassicDeal::IsNumber(number))
            return GameScript::AskedDeal{.number = number};
        problem = "the link's deal \"" + std::string(value) + "\" is not a classic deal number, 1..1000000";
    } else if (name == "daily") {
        if (ParseDate(value, number)) return GameScript::AskedDeal{.daily = true, .number = number};
        problem = "the link's daily \"" + std::string(value) + "\" is not a date written YYYY-MM-DD";
    }
    return std::nullopt;
}

}  // namespace velmora
