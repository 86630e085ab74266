#include "flow/HighScoreList.h"

#include <nlohmann/json.hpp>

#include "platform/JsonReader.h"

namespace velmora {

std::string HighScoreList::ToJson() const {
    // Built by hand so the member order is date, then score, whatever the JSON library prefers.
    std::string out = "{\"list\":[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"date\":" +
               nlohmann::json(list[i].date).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
               ",\"score\":" + std::to_string(list[i].score) + "}";
    }
    out += "]}";
    return out;
}

namespace {

// The document, its list and the entries are kept; anything nested in an entry is not.
constexpr int LIST_KEEP_DEPTH = 3;

/// Why `item` is not an entry, or empty when it is one (then put in `entry`).
std::string ReadEntry(const JsonValue& item, HighScoreData& entry) {
    if (item.kind != JsonValue::Kind::Object) return item.Describe() + " is not an entry";
    const JsonValue* date = item.Find("date");
    const JsonValue* score = item.Find("score");
    if (date == nullptr || score == nullptr) return "it has no date or no score";
    if (date->kind != JsonValue::Kind::String) return "its date is " + date->Describe() + ", not text";
    int value = 0;
    // The range is checked on the literal itself: 2^64-1 must not turn into -1 on the way.
    if (!score->ReadInt32(value))
        return "its score is " + score->Describe() + ", not a whole number within 32 bits";
    entry = HighScoreData(value, date->text);
    return {};
}

}  // namespace

std::optional<HighScoreList> HighScoreList::FromJson(std::string_view json,
                                                     std::vector<std::string>& problems) {
    std::string error;
    const auto document = JsonReader::Read(json, LIST_KEEP_DEPTH, error);
    if (!document) {
        problems.push_back("the text is not JSON: " + error);
        return std::nullopt;
    }
    const JsonValue* entries = document->kind == JsonValue::Kind::Object ? document->Find("list") : nullptr;
    if (entries == nullptr || entries->kind != JsonValue::Kind::Array) {
        problems.push_back("the text is not an object with a list");
        return std::nullopt;
    }
    HighScoreList result;
    for (std::size_t i = 0; i < entries->items.size(); ++i) {
        HighScoreData entry;
        if (std::string why = ReadEntry(entries->items[i], entry); !why.empty()) {
            problems.push_back("entry " + std::to_string(i + 1) + " was left out: " + why);
        } else {
            result.list.push_back(std::move(entry));
        }
    }
    return result;
}

}  // namespace velmora
