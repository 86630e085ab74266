#include "menus/WinsByDate.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

namespace velmora {

namespace {

/// A win's report and its high-score entry are stamped in the same frame: a second apart at most.
constexpr long long SAME_WIN_SECONDS = 2;

/// A "yyyy/MM/dd HH:mm:ss" stamp; none for anything else (a hand-edited store).
std::optional<LocalDateTime> ReadStamp(std::string text) {
    std::replace(text.begin(), text.end(), '/', '-');
    LocalDateTime at;
    if (!LocalDateTime::Parse(text, at)) return std::nullopt;
    return at;
}

bool SameDay(const LocalDateTime& a, const LocalDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

std::string WinsByDate::WinsText(std::int64_t wins) {
    return std::to_string(wins) + (wins == 1 ? " win" : " wins");
}

std::vector<LocalDateTime> WinsByDate::DatedWins(const std::vector<LocalGamesService::Entry>& history,
                                                 const std::vector<HighScoreData>& highScores) {
    std::vector<LocalDateTime> wins;
    std::int64_t before = 0;
    for (const LocalGamesService::Entry& entry : history) {
        // The game reports after every win, so a report one win up dates that win; a report at a
        // sign-in, or one that counts several wins at once, counts wins won before it.
        const auto at = ReadStamp(entry.date);
        if (at && !entry.atSignIn && entry.score == before + 1) wins.push_back(*at);
        before = entry.score;
    }
    const auto reported = static_cast<std::ptrdiff_t>(wins.size());
    for (const HighScoreData& entry : highScores) {
        const auto at = ReadStamp(entry.date);
        if (!at) continue;
        const bool known = std::any_of(wins.begin(), wins.begin() + reported, [&](const LocalDateTime& win) {
            return std::llabs(win.SecondsSince(*at)) <= SAME_WIN_SECONDS;
        });
        if (!known) wins.push_back(*at);
    }
    return wins;
}

std::vector<std::string> WinsByDate::Rows(const std::vector<LocalGamesService::Entry>& history,
                                          const std::vector<HighScoreData>& highScores, std::int64_t total,
                                          std::size_t rowCount) {
    std::vector<LocalDateTime> wins = DatedWins(history, highScores);
    std::sort(wins.begin(), wins.end(), std::greater<>());
    const auto counted = static_cast<std::size_t>(std::max<std::int64_t>(total, 0));
    if (wins.size() > counted) wins.resize(counted);
    const std::int64_t undated = static_cast<std::int64_t>(counted - wins.size());

    std::vector<std::string> rows;
    const std::size_t dayRows = undated > 0 && rowCount > 0 ? rowCount - 1 : rowCount;
    for (std::size_t first = 0; first < wins.size() && rows.size() < dayRows;) {
        std::size_t next = first;
        while (next < wins.size() && SameDay(wins[next], wins[first])) ++next;
        rows.push_back(wins[first].Format('/').substr(0, 10) + "   " +
                       WinsText(static_cast<std::int64_t>(next - first)));
        first = next;
    }
    if (undated > 0 && rowCount > 0) rows.push_back(WinsText(undated) + NO_DATE);
    rows.resize(rowCount, EMPTY_ROW);
    return rows;
}

}  // namespace velmora
