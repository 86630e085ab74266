// Any text as the stored high-score list: reading never crashes, and the entries it keeps are
// written and read back exactly, with nothing more to complain about.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "flow/HighScoreList.h"
#include "platform/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::fuzz::Require;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const auto list = velmora::HighScoreList::FromJson(text, problems);
    Require(list.has_value() || !problems.empty(), "a list that cannot be read says why");
    if (!list) return 0;
    for (const auto& entry : list->list) Require(velmora::Utf8::IsValid(entry.date), "kept dates are UTF-8");

    std::vector<std::string> again;
    const auto reread = velmora::HighScoreList::FromJson(list->ToJson(), again);
    Require(reread.has_value() && again.empty(), "a written list reads back clean");
    Require(reread->list == list->list, "a written list reads back exactly");
    return 0;
}
