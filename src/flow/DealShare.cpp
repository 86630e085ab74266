/*
 * Builds the message a player shares from the state of their game. The deal's name and its link
 * are chosen by the same tests on kind and date, so the two must change together. A daily deal
 * without a date is worded and linked like a deal with no public name.
 */
#include "flow/DealShare.h"

#include <cstdio>

#include "flow/GameScript.h"

namespace velmora {

std::string DealShare::DateText(int date) {
    char text[16];
    // The remainders hold the fields to four, two and two digits, so the text fits the buffer;
    // 20270104 becomes 2027-01-04.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000 % 10000, date / 100 % 100, date % 100);
    return text;
}

// The query is simply appended, so `pageAddress` must not carry a query or fragment of its own.
std::string DealShare::Link(std::string_view pageAddress, const Game& game) {
    std::string link(pageAddress);
    if (game.deal.kind == DealKind::classic) return link + "?deal=" + std::to_string(game.deal.seed);
    if (game.deal.kind == DealKind::daily && game.dailyDate > 0)
        return link + "?daily=" + DateText(game.dailyDate);
    return link;
}

std::string DealShare::DealName(const Game& game) {
    if (game.deal.kind == DealKind::classic) return "deal " + std::to_string(game.deal.seed);
    if (game.deal.kind == DealKind::daily && game.dailyDate > 0)
        return "the deal of the day of " + DateText(game.dailyDate);
    return "a deal";
}

std::string DealShare::Text(std::string_view title, std::string_view pageAddress, const Game& game) {
    const std::string moves = std::to_string(game.moves) + (game.moves == 1 ? " move" : " moves");
    const std::string time = GameScript::SetTime(game.seconds);
    const std::string link = Link(pageAddress, game);
    if (game.won)
        return "I won " + DealName(game) + " of " + std::string(title) + " in " + moves + " and " + time +
               ". Can you? " + link;
    return "I am playing " + DealName(game) + " of " + std::string(title) + ": " + moves + " in " + time +
           " so far. Try it: " + link;
}

}  // namespace velmora
