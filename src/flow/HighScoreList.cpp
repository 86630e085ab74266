#include "flow/HighScoreList.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace velmora {

std::string HighScoreList::ToJson() const {
    // Built by hand so the member order is date, then score, whatever the JSON library prefers.
    std::string out = "{\"list\":[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"date\":" + nlohmann::json(list[i].date).dump() +
               ",\"score\":" + std::to_string(list[i].score) + "}";
    }
    out += "]}";
    return out;
}

namespace {

bool ReadEntry(const nlohmann::json& item, HighScoreData& entry, std::string& error) {
    if (!item.is_object() || !item.contains("date") || !item.contains("score")) {
        error = "an entry is not an object with date and score";
        return false;
    }
    const auto& date = item["date"];
    const auto& score = item["score"];
    if (!date.is_string() || !score.is_number_integer()) {
        error = "an entry's date is not text or its score is not a whole number";
        return false;
    }
    const auto value = score.get<long long>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        error = "an entry's score is out of range";
        return false;
    }
    entry = HighScoreData(static_cast<int>(value), date.get<std::string>());
    return true;
}

}  // namespace

std::optional<HighScoreList> HighScoreList::FromJson(std::string_view json, std::string& error) {
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded()) {
        error = "the text is not JSON";
        return std::nullopt;
    }
    if (!parsed.is_object() || !parsed.contains("list") || !parsed["list"].is_array()) {
        error = "the text is not an object with a list";
        return std::nullopt;
    }
    HighScoreList result;
    for (const auto& item : parsed["list"]) {
        HighScoreData entry;
        if (!ReadEntry(item, entry, error)) return std::nullopt;
        result.list.push_back(std::move(entry));
    }
    return result;
}

}  // namespace velmora
