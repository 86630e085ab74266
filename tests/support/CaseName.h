#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace velmora {

/// A case's description as a test name, which may hold only letters, digits and underscores:
/// its words capitalised and joined ("a card moved far: apart" gives "ACardMovedFarApart").
inline std::string CaseName(std::string_view what) {
    std::string name;
    bool wordStart = true;
    for (const char c : what) {
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(byte)) : c;
        wordStart = false;
    }
    return name.empty() ? "Unnamed" : name;
}

/// Names each case of INSTANTIATE_TEST_SUITE_P after its `what`. A case type also prints as its
/// `what` (a friend PrintTo), so that ctest lists it by its description, not its raw bytes.
struct NameFromWhat {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.what);
    }
};

}  // namespace velmora
